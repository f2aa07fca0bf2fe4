#pragma once
// What the rest of the game asks of the networked race and matchmaking.

namespace SKV::Managers {

class INetworkManager {
 public:
  virtual ~INetworkManager() = default;
  // Connecting to, in, or leaving a networked lobby or session.
  virtual bool IsNetworked() const = 0;
  // Leaves whatever lobby or session is joined and goes back to the menus.
  virtual void DisconnectAnyNetworkedStatus() = 0;
  // Offline: ends the race and goes back to the menus.
  virtual void ReturnToMainMenu() = 0;
};

}  // namespace SKV::Managers
