#include "game/track/ShipManager.hpp"

#include "game/net/NetworkedShip.hpp"

namespace SKV::Managers {

INetworkedShip* ShipManager::PlayerShip() const { return m_playerShip.Get(); }

void ShipManager::RegisterSimulationFrames() {
  for (std::size_t i = 0; i < LoadedShips.size(); ++i)
    if (NetworkedShip* ship = LoadedShips[i].Get()) ship->MySimulationIndex = static_cast<int>(i);
}

}  // namespace SKV::Managers
