#pragma once
// The ship manager as the race simulation sees it so far: the local player's racer, every
// racer loaded in the race (players and bots, in load order), the bots, and the game-speed
// multiplier of every ship's time step. The race flow builds the rest of it on this class.

#include <vector>

#include "game/core/GameSystem.hpp"
#include "game/track/IShipManager.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

class IShipManagerListener {
 public:
  virtual ~IShipManagerListener() = default;
};

class ShipManager : public GameSystem<IShipManagerListener>, public IShipManager {
 public:
  INetworkedShip* PlayerShip() const override;

  // Sets each racer's MySimulationIndex to its index in LoadedShips.
  void RegisterSimulationFrames();

  // The local player's racer; null before it spawns and outside a race.
  Platform::Ref<NetworkedShip> m_playerShip;
  // Read by index; a racer that has gone reads as null.
  std::vector<Platform::Ref<NetworkedShip>> LoadedShips;
  std::vector<Platform::Ref<NetworkedShip>> BotShips;
  float GameSpeed = 1.0f;
};

}  // namespace SKV::Managers
