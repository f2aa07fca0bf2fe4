#pragma once
// NetworkCallbacks: on the runner's object, hands the runner's events to the network
// manager and its sessions handler: the session list, the connection (recording the
// engine's region when none was fixed, and sharing the session with the party), players
// joining and leaving, and the shutdown.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

class NetworkCallbacks : public Platform::Behaviour {
 public:
  using NetworkRunner = Platform::Realtime::NetworkRunner;
  using PlayerRef = Platform::Realtime::PlayerRef;

  void SessionListUpdated(NetworkRunner& runner, const std::vector<Platform::Realtime::SessionInfo>& sessionList);
  void OnConnectedToServer(NetworkRunner& runner);
  void OnPlayerJoined(NetworkRunner& runner, PlayerRef player);
  void OnPlayerLeft(NetworkRunner& runner, PlayerRef player);
  void OnShutdown(NetworkRunner& runner, Platform::Realtime::ShutdownReason reason);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Platform::Ref<NetworkRunner> m_runner;
  Platform::EventHandle m_handles[5];
};

}  // namespace SKV
