#pragma once
// PlayerSpawner: on the runner's object, spawns the local player's networked racer when the
// runner reports the local player joined, and takes the game flow into the race lobby.
// Remote players' devices spawn their own racers.

#include <string>

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

namespace Managers {
class NetworkManager;
class ProfileManager;
class StateManager;
}  // namespace Managers

class PlayerSpawner : public Platform::Behaviour {
 public:
  void PlayerJoined(Platform::Realtime::PlayerRef player);

  // The networked racer's template, by its registered name (the ship manager's ShipPrefab
  // unless set).
  std::string playerPrefab;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ManagerRef<Managers::NetworkManager> _networkManager;
  ManagerRef<Managers::StateManager> _stateManager;
  ManagerRef<Managers::ProfileManager> _profileManager;
  Platform::Ref<Platform::Realtime::NetworkRunner> m_runner;
  Platform::EventHandle m_joined;
};

}  // namespace SKV
