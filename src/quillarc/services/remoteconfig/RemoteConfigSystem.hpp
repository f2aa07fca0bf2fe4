#pragma once
// Gathers the remote configuration services of every provider behind one cache. The cache
// fills by itself once a service is available; a refresh that leaves it empty is tried
// again after a growing pause, not every frame.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/remoteconfig/IRemoteConfigService.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

using Services::RemoteConfig::IRemoteConfigService;
using Services::RemoteConfig::RemoteConfigGetEntryOperationCancellable;

class RemoteConfigSystem final : public SystemWithListenerBase<IRemoteConfigSystemListener>,
                                 public IRemoteConfigSystem,
                                 public Authentication::IAuthenticationSystemListener,
                                 public Services::RemoteConfig::IRemoteConfigServiceListener {
 public:
  // The pause before an empty cache is asked for again grows from the first to the last.
  static constexpr double kFirstEmptyRetrySeconds = 1.0;
  static constexpr double kLastEmptyRetrySeconds = 60.0;

  RemoteConfigSystem() = default;
  ~RemoteConfigSystem() override;

  std::string Name() const override { return "RemoteConfigSystem"; }
  SystemType Type() const override { return SystemType::RemoteConfig; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override;

  void RefreshAsync() override;
  RemoteConfigEntry TryGetEntryCached(const std::string& key) override;
  RemoteConfigEntries TryGetEntryCached(const std::vector<std::string>& keys) override;
  void GetEntryAsync(const void* context, const std::string& key) override;
  void GetEntryAsync(const void* context, const std::vector<std::string>& keys) override;
  void GetEntriesByLabelsAsync(const void* context, const std::string& label) override;
  void GetEntriesByLabelsAsync(const void* context, const std::vector<std::string>& labels) override;

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnRemoteConfigUpdatedFromHost(IRemoteConfigService* service, const RemoteConfigEntries& entries) override;

 private:
  void StartRead(const void* context, std::optional<std::vector<std::string>> keys,
                 std::optional<std::vector<std::string>> labels);
  void Merge(const RemoteConfigEntries& entries);
  void CancelAll();
  void FinishRefreshes();
  void FinishReads();
  bool MayRefreshEmptyCache() const;

  SystemStatus m_status = SystemStatus::Unavailable;
  std::vector<std::shared_ptr<IRemoteConfigService>> m_services;
  std::vector<std::shared_ptr<RemoteConfigGetEntryOperationCancellable>> m_refreshes;
  std::vector<std::shared_ptr<RemoteConfigGetEntryOperationCancellable>> m_reads;
  std::map<std::string, RemoteConfigEntry, std::less<>> m_cache;
  std::shared_ptr<Authentication::IAuthenticationSystem> m_auth;
  // When an automatic refresh of the empty cache may run again, and the pause after it.
  double m_nextEmptyRefreshAt = 0.0;
  double m_emptyRetrySeconds = kFirstEmptyRetrySeconds;
};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
