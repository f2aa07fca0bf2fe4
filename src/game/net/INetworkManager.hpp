#pragma once
// What the rest of the game asks of the networked race and matchmaking.

#include "game/net/NetworkManagerEnums.hpp"

namespace SKV::Managers {

class INetworkManager {
 public:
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

  // What the race states ask.
  // A new level each race instead of the next in the list.
  virtual bool RandomTracks() const { return false; }
  // Looks for a session again.
  virtual void EnterMatchmaking(CONNECT goal) {}
  virtual void SetSessionStarted(bool started) {}
  virtual void ChangeGameStatus(SESSION_STATUS status) {}
};

}  // namespace SKV::Managers
