#pragma once
// What the game core asks of the ships of a race.

#include "game/net/INetworkedShip.hpp"

namespace SKV::Managers {

class IShipManager {
 public:
  virtual ~IShipManager() = default;
  // The local player's racer; null before it spawns and outside a race.
  virtual INetworkedShip* PlayerShip() const = 0;
};

}  // namespace SKV::Managers
