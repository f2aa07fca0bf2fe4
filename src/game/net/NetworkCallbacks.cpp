/*
 * Connects one runner's events to the network manager. Awake subscribes to the runner on the same
 * object and OnDestroy takes the subscriptions back. Each handler looks the manager up afresh and
 * does nothing with it when there is none. Player and shutdown events are passed straight on,
 * while a connection also settles the region and informs the party.
 */
#include "game/net/NetworkCallbacks.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/core/managers/IPartyManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

namespace {

Managers::NetworkManager* Manager() { return GameManager::Get<Managers::NetworkManager>(); }

}  // namespace

void NetworkCallbacks::Awake() {
  // Without a runner on this object nothing is subscribed, and OnDestroy then has nothing to
  // remove.
  m_runner = GetComponent<NetworkRunner>();
  NetworkRunner* runner = m_runner.Get();
  if (!runner) return;
  auto& events = runner->Events();
  // The handlers capture this, so none may outlive the component. Each index in m_handles belongs
  // to one event, and OnDestroy must use the same pairing.
  m_handles[0] = events.SessionListUpdated.Add(
      [this](NetworkRunner& r, const std::vector<Platform::Realtime::SessionInfo>& list) { SessionListUpdated(r, list); });
  m_handles[1] = events.ConnectedToServer.Add([this](NetworkRunner& r) { OnConnectedToServer(r); });
  m_handles[2] = events.PlayerJoined.Add([this](NetworkRunner& r, PlayerRef p) { OnPlayerJoined(r, p); });
  m_handles[3] = events.PlayerLeft.Add([this](NetworkRunner& r, PlayerRef p) { OnPlayerLeft(r, p); });
  m_handles[4] = events.Shutdown.Add([this](NetworkRunner& r, Platform::Realtime::ShutdownReason reason) {
    OnShutdown(r, reason);
  });
}

void NetworkCallbacks::OnDestroy() {
  // The runner can be gone before this component; its events are then not touched.
  NetworkRunner* runner = m_runner.Get();
  if (!runner) return;
  auto& events = runner->Events();
  events.SessionListUpdated.Remove(m_handles[0]);
  events.ConnectedToServer.Remove(m_handles[1]);
  events.PlayerJoined.Remove(m_handles[2]);
  events.PlayerLeft.Remove(m_handles[3]);
  events.Shutdown.Remove(m_handles[4]);
}

void NetworkCallbacks::SessionListUpdated(NetworkRunner&, const std::vector<Platform::Realtime::SessionInfo>& sessionList) {
  Platform::Console::Log("Session List Updated with " + std::to_string(sessionList.size()) + " session(s)");
  Managers::NetworkManager* manager = Manager();
  if (manager && manager->Sessions()) manager->Sessions()->UpdateSessionList(sessionList);
}

void NetworkCallbacks::OnConnectedToServer(NetworkRunner& runner) {
  Managers::NetworkManager* manager = Manager();
  if (!manager) return;
  const std::string& region = runner.SessionInfo().region;
  // A missing region leaves the best region and its stored value as they are.
  if (manager->UsedRegion().empty() && !region.empty()) {
    Platform::Console::Log("[Runner] Set best region: " + region);
    manager->SetBestRegion(region);
    manager->SetUsedRegion(region);
    // Saving comes after both setters so that the stored data includes the new region.
    if (auto* saves = GameManager::Get<Managers::SaveManager>()) saves->Save(*manager);
  }
  // Runs on every connection, even when the region was left alone. Without a session list the
  // party gets an empty session name.
  if (auto* party = GameManager::Get<Managers::IPartyManager>())
    party->SetAndSendRoomData(manager->Sessions() ? manager->Sessions()->ChosenSession() : std::string(),
                              manager->Region());
}

void NetworkCallbacks::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
  if (Managers::NetworkManager* manager = Manager()) manager->OnPlayerJoined(runner, player);
}

void NetworkCallbacks::OnPlayerLeft(NetworkRunner& runner, PlayerRef player) {
  if (Managers::NetworkManager* manager = Manager()) manager->OnPlayerLeft(runner, player);
}

void NetworkCallbacks::OnShutdown(NetworkRunner& runner, Platform::Realtime::ShutdownReason reason) {
  if (Managers::NetworkManager* manager = Manager()) manager->OnShutdown(runner, reason);
}

}  // namespace SKV
