// The loaded racers as the race states see them.

#include "game/net/NetworkedShip.hpp"
#include "game/track/race/ShipManager.hpp"

namespace SKV::Managers {

INetworkedShip* ShipManager::LoadedShipAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(LoadedShips.size())) return nullptr;
  return LoadedShips[static_cast<std::size_t>(index)].Get();
}

INetworkedShip* ShipManager::BossRacer() const { return GetBossShip(); }

}  // namespace SKV::Managers
