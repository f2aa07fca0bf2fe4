// The loaded racers as the race states and the race see them.

#include <algorithm>

#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"

namespace SKV::Managers {

// Gives the race code access to the loaded racers, the bots and the player's racer through
// interface pointers, which are borrowed from the lists and carry no ownership. A null answer to
// an index query means either an index outside the list or an entry whose racer has gone, so
// callers check each pointer even when the index came from the count.
INetworkedShip* ShipManager::LoadedShipAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(LoadedShips.size())) return nullptr;
  return LoadedShips[static_cast<std::size_t>(index)].Get();
}

IRacer* ShipManager::PlayerRacer() const { return m_playerShip.Get(); }

IRacer* ShipManager::LoadedRacerAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(LoadedShips.size())) return nullptr;
  return LoadedShips[static_cast<std::size_t>(index)].Get();
}

// Overwrites whatever the caller's vector held. Position i matches index i of the loaded list,
// because a racer that has gone leaves a null entry instead of being skipped.
void ShipManager::LoadedRacers(std::vector<IRacer*>& racers) const {
  racers.resize(LoadedShips.size());
  std::transform(LoadedShips.begin(), LoadedShips.end(), racers.begin(),
                 [](const Platform::Ref<NetworkedShip>& ship) -> IRacer* { return ship.Get(); });
}

IRacer* ShipManager::BotRacerAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(BotShips.size())) return nullptr;
  return BotShips[static_cast<std::size_t>(index)].Get();
}

INetworkedShip* ShipManager::BossRacer() const { return GetBossShip(); }

Platform::Event<std::int32_t>* ShipManager::PlayerDespawnedEvent() const { return &NetworkedShip::onPlayerDespawned(); }

}  // namespace SKV::Managers
