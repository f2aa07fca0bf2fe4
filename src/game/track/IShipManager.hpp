#pragma once
// What the game core asks of the ships of a race.

#include "game/net/INetworkedShip.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

class IShipManager {
 public:
  virtual ~IShipManager() = default;
  // The local player's racer; null before it spawns and outside a race.
  virtual INetworkedShip* PlayerShip() const = 0;
  // Back to the menu: the loaded and bot lists are emptied.
  virtual void DestroyLoadedShips() {}
  // The racer's player left the session: keeps the racer's results entry when it raced.
  virtual void SaveLeftShip(NetworkedShip* ship) {}
};

}  // namespace SKV::Managers
