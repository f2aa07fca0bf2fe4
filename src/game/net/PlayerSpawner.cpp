#include "game/net/PlayerSpawner.hpp"

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace SKV {

void PlayerSpawner::Awake() {
  _networkManager = GameManager::Get<Managers::NetworkManager>();
  _stateManager = GameManager::StateManager();
  _profileManager = GameManager::Get<Managers::ProfileManager>();
  if (playerPrefab.empty())
    if (GameManager* root = GameManager::Instance()) playerPrefab = root->Config().ShipManagerConfig.ShipPrefab;
  m_runner = GetComponent<Platform::Realtime::NetworkRunner>();
  if (Platform::Realtime::NetworkRunner* runner = m_runner.Get())
    m_joined = runner->Events().PlayerJoined.Add(
        [this](Platform::Realtime::NetworkRunner&, Platform::Realtime::PlayerRef player) { PlayerJoined(player); });
}

void PlayerSpawner::OnDestroy() {
  if (Platform::Realtime::NetworkRunner* runner = m_runner.Get()) runner->Events().PlayerJoined.Remove(m_joined);
}

void PlayerSpawner::PlayerJoined(Platform::Realtime::PlayerRef player) {
  Platform::Realtime::NetworkRunner* runner = m_runner.Get();
  if (!runner) return;
  const bool local = player == runner->LocalPlayer();
  if (!_networkManager || !_networkManager->IsNetworked()) {
    Platform::Console::Log("NOT IN GAME: SHUTDOWN");
    if (local && _networkManager) _networkManager->DisconnectAnyNetworkedStatus();
    return;
  }
  if (!local) return;

  const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(playerPrefab);
  if (!prefab) {
    Platform::Console::LogError("[Runner] No racer template named \"" + playerPrefab + "\"");
    return;
  }
  Platform::Realtime::NetworkObject* object =
      runner->Spawn(*prefab, Platform::Vector3(0.0f, 1.0f, 0.0f), Platform::Quaternion::identity);
  NetworkedShip* ship = object ? object->GetComponent<NetworkedShip>() : nullptr;
  if (ship) {
    ship->playerAuthorityID = player.PlayerId();
    if (_profileManager) {
      ship->SessionCode = _profileManager->UserIdSimpleHash();
      ship->raceRank = Platform::Mathf::RoundToInt(_profileManager->GetStats().Private.Rank);
    }
    // The racer's published state reads Play until its owner first writes one, and the owner
    // writes only once its own state follows, after the screen is covered: till then the
    // others would take the new player for one already racing and go to watch a race that
    // is not running. The player is on the way to the race set-up, so that is what it says.
    ship->SetState(EGameplayState::NotStarted);
  }
  Platform::Console::Log("[Runner] Transition to not began");
  if (_stateManager) _stateManager->TransitionState(EGameplayState::NotStarted);
}

}  // namespace SKV
