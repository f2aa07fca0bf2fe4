#include "game/track/ShipManager.hpp"

#include <algorithm>

#include "game/net/NetworkedShip.hpp"
#include "game/track/SpawnPoint.hpp"

namespace SKV::Managers {

INetworkedShip* ShipManager::PlayerShip() const { return m_playerShip.Get(); }

void ShipManager::RegisterSimulationFrames() {
  for (std::size_t i = 0; i < LoadedShips.size(); ++i)
    if (NetworkedShip* ship = LoadedShips[i].Get()) ship->MySimulationIndex = static_cast<int>(i);
}

void ShipManager::RegisterNetworkedShip(NetworkedShip* ship) {
  if (!ship) return;
  if (std::find(LoadedShips.begin(), LoadedShips.end(), ship) == LoadedShips.end()) LoadedShips.emplace_back(ship);
  RegisterSimulationFrames();
}

void ShipManager::UnregisterNetworkedShip(NetworkedShip* ship) {
  if (!ship) return;
  std::erase_if(LoadedShips, [&](const Platform::Ref<NetworkedShip>& loaded) { return loaded == ship; });
  if (ship->IsBot)
    std::erase_if(BotShips, [&](const Platform::Ref<NetworkedShip>& bot) { return bot == ship; });
  RegisterSimulationFrames();
}

void ShipManager::AddBotShip(NetworkedShip* ship) {
  if (ship) BotShips.emplace_back(ship);
}

void ShipManager::RemoveBotShipAt(int index) {
  if (index >= 0 && index < static_cast<int>(BotShips.size())) BotShips.erase(BotShips.begin() + index);
}

NetworkedShip* ShipManager::GetShipWithID(int id) const {
  for (const auto& loaded : LoadedShips)
    if (NetworkedShip* ship = loaded.Get(); ship && ship->networkID == id) return ship;
  return nullptr;
}

void ShipManager::UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) {
  m_spawnPoints.clear();
  for (SpawnPoint* point : spawnPoints) {
    if (!point) continue;
    auto after = std::find_if(m_spawnPoints.begin(), m_spawnPoints.end(), [&](const Platform::Ref<SpawnPoint>& p) {
      return p && p->spawnIndex > point->spawnIndex;
    });
    m_spawnPoints.emplace(after, point);
  }
}

SpawnPoint* ShipManager::GetSpawnPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(m_spawnPoints.size())) return nullptr;
  return m_spawnPoints[static_cast<std::size_t>(index)].Get();
}

}  // namespace SKV::Managers
