#pragma once
// What the rest of the game asks of the networked race and matchmaking.

#include <cstdint>
#include <string>

#include "game/core/managers/NetworkManagerEnums.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

class INetworkManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::NetworkManager;
  virtual ~INetworkManager() = default;
  // Connecting to, in, or leaving a networked lobby or session.
  virtual bool IsNetworked() const = 0;
  // The game flow entered matchmaking: join the lobby.
  virtual void ConnectToPhotonLobby() {}
  // Seconds matchmaking may last.
  virtual float TimeoutTime() const { return 30.0f; }

  // What the networked racer asks; the answers here are those of a device with no session.
  // A session joined or made by its code, for a party only.
  virtual bool IsPrivateSession() const { return false; }
  // The racers a session seats.
  virtual int MaxPlayerCount() const { return 6; }
  // The session's rank, recalculated from the racers' ranks.
  virtual void CalculateGameRank() {}
  // Publishes the session properties again (only the boss's device writes them).
  virtual void ResubmitProperties() {}
  // The session's published race time.
  virtual void ChangeGameTime(float raceTime) {}
  virtual bool HasStartedGame() const { return false; }
  // The frame counter of the seven-frame publishing cycle, 0 to 6.
  virtual int SimulationTimer() const { return 0; }
  // Leaves whatever lobby or session is joined and goes back to the menus.
  virtual void DisconnectAnyNetworkedStatus() {}
  // Offline: ends the race and goes back to the menus.
  virtual void ReturnToMainMenu() {}

  // What the session boss and the racers' remote calls ask.
  // The "play" session property, and setting it (republishes the properties).
  virtual SESSION_STATUS SessionStatus() const { return SESSION_STATUS::NOT_STARTED; }
  virtual void ChangeGameStatus(SESSION_STATUS status) {}
  // Asks for the racer's state authority for this device.
  virtual void TransferOwnership(NetworkedShip* ship) {}
  // Leaves the session and matchmakes again towards `goal`.
  virtual void EnterMatchmaking(CONNECT goal) {}
  // The level index the session was made with.
  virtual std::int32_t ChosenLevel() const { return 0; }
  // A finished race moves on to another track.
  virtual bool RandomTracks() const { return true; }
  // The code of the session this device is in or is joining (the sessions handler's); empty
  // before matchmaking ever chose one.
  virtual std::string SessionCode() const { return {}; }
  // Whether the session's race has started (the race states clear it for the results).
  virtual void SetSessionStarted(bool started) {}
};

}  // namespace SKV::Managers
