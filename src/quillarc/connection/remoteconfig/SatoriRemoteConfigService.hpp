#pragma once
// The live-operations service's remote configuration, "SatoriRemoteConfig": flags read
// through the signed-in player's live-operations system (a refresh reads those labelled
// "global"), and every change of that system's flag list passed on whole to the listeners.
// Available while the player's meta-game systems hold a live-operations system and there is
// a live-operations session (one present when the service is made included). Operations are
// handed out unstarted; main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/metagame/LiveOpsSystem.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/connection/sessions/SatoriSessionManager.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/remoteconfig/IRemoteConfigService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::RemoteConfig {

using namespace Framework::Services::RemoteConfig;

class SatoriRemoteConfigGetEntryOperationCancellable final : public RemoteConfigGetEntryOperationCancellable {
 public:
  SatoriRemoteConfigGetEntryOperationCancellable(std::shared_ptr<Platform::MetaGame::LiveOpsSystem> system,
                                                 std::shared_ptr<SatoriSessionManager> sessions,
                                                 std::optional<std::vector<std::string>> keys,
                                                 std::optional<std::vector<std::string>> labels)
      : _satoriSystem(std::move(system)),
        _satoriSessionManager(std::move(sessions)),
        _keys(std::move(keys)),
        _labels(std::move(labels)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<Platform::MetaGame::LiveOpsSystem> _satoriSystem;
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  std::optional<std::vector<std::string>> _keys;
  std::optional<std::vector<std::string>> _labels;
};

class SatoriRemoteConfigService final : public Framework::Services::ServiceWithListenerBase<IRemoteConfigServiceListener>,
                                        public IRemoteConfigService {
 public:
  static constexpr const char* GlobalRemoteConfigLabel = "global";

  SatoriRemoteConfigService(HeroicLabsServiceProvider* provider, std::shared_ptr<SatoriSessionManager> sessions);
  ~SatoriRemoteConfigService() override;

  std::string Name() const override { return "SatoriRemoteConfig"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::RemoteConfig; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<RemoteConfigGetEntryOperationCancellable> RefreshAsync() override;
  std::shared_ptr<RemoteConfigGetEntryOperationCancellable> GetEntries(
      const std::optional<std::vector<std::string>>& keys, const std::optional<std::vector<std::string>>& labels) override;

 private:
  void Bind();
  void Unbind();
  void OnRemoteConfigUpdatedFromNakama(Platform::MetaGame::LiveOpsSystem& system);

  HeroicLabsServiceProvider* _provider;
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  std::shared_ptr<Platform::MetaGame::LiveOpsSystem> _satoriSystem;
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  std::optional<Platform::MetaGame::Subscription> _systemObserver;
  Platform::EventHandle m_sessionHandle, m_initialisedHandle, m_shutdownHandle;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::RemoteConfig
