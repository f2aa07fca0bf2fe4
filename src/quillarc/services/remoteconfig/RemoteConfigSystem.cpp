#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"

#include <algorithm>

#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigGetEntryAggregateOperation.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

using Authentication::AuthenticationState;
using Authentication::IAuthenticationSystem;

RemoteConfigSystem::~RemoteConfigSystem() { CancelAll(); }

bool RemoteConfigSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry,
                                    SystemRegistry& systemRegistry) {
  m_auth = systemRegistry.GetSystemWithInterface<IAuthenticationSystem>();
  if (!m_auth) {
    Log::Error(this, "AuthenticationSystem is not available");
    return false;
  }
  m_auth->AddListener(this);
  for (const auto& provider : providerRegistry.GetProvidersFor<IRemoteConfigService>(false)) {
    std::shared_ptr<IRemoteConfigService> service = provider->GetService<IRemoteConfigService>();
    if (!service) continue;
    service->AddListener(this);
    m_services.push_back(std::move(service));
  }
  if (m_services.empty()) {
    Log::Error(this, "Remote Config System has no remote config service provider");
    m_auth->RemoveListener(this);
    m_auth.reset();
    return false;
  }
  return true;
}

void RemoteConfigSystem::Shutdown() {
  for (const auto& service : m_services) service->RemoveListener(this);
  if (m_auth) m_auth->RemoveListener(this);
  CancelAll();
}

void RemoteConfigSystem::Update() {
  const bool anyAvailable = std::any_of(m_services.begin(), m_services.end(), [](const auto& service) {
    return service->Status() == Services::ServiceStatus::Available;
  });
  const SystemStatus status = anyAvailable ? SystemStatus::Available : SystemStatus::Unavailable;
  if (status == SystemStatus::Available && m_cache.empty() && m_refreshes.empty() && MayRefreshEmptyCache())
    RefreshAsync();
  if (status != m_status) {
    m_status = status;
    Listeners().Dispatch<&IRemoteConfigSystemListener::OnStatusChanged>(status);
  }
  FinishRefreshes();
  FinishReads();
}

bool RemoteConfigSystem::MayRefreshEmptyCache() const {
  return Platform::Time::realtimeSinceStartupAsDouble() >= m_nextEmptyRefreshAt;
}

void RemoteConfigSystem::FinishRefreshes() {
  bool anyFinished = false;
  // By index: a listener may start another refresh, which lands behind the walk.
  const std::size_t walked = m_refreshes.size();
  for (std::size_t i = 0; i < walked; ++i) {
    auto operation = m_refreshes[i];
    const AsyncOperationStatus status = operation->Status();
    if (status == AsyncOperationStatus::InProgress) continue;
    anyFinished = true;
    if (auto result = operation->Result(); result && result->IsSuccess()) Merge(result->Value());
    Listeners().Dispatch<&IRemoteConfigSystemListener::OnRemoteConfigRefreshed>(status == AsyncOperationStatus::Success);
  }
  std::erase_if(m_refreshes, [](const auto& operation) { return operation->Status() != AsyncOperationStatus::InProgress; });
  if (!anyFinished) return;
  // An empty answer is asked again after a pause that doubles each time it stays empty.
  if (m_cache.empty()) {
    m_nextEmptyRefreshAt = Platform::Time::realtimeSinceStartupAsDouble() + m_emptyRetrySeconds;
    m_emptyRetrySeconds = std::min(m_emptyRetrySeconds * 2.0, kLastEmptyRetrySeconds);
  } else {
    m_emptyRetrySeconds = kFirstEmptyRetrySeconds;
  }
}

void RemoteConfigSystem::FinishReads() {
  const std::size_t walked = m_reads.size();
  for (std::size_t i = 0; i < walked; ++i) {
    auto operation = m_reads[i];
    const AsyncOperationStatus status = operation->Status();
    if (status == AsyncOperationStatus::InProgress) continue;
    auto result = operation->Result();
    if (result && result->IsSuccess()) {
      Merge(result->Value());
      Listeners().Dispatch<&IRemoteConfigSystemListener::OnGetEntry>(operation->Context(), status == AsyncOperationStatus::Success,
                                                                      std::optional<RemoteConfigEntries>(result->Value()));
    } else {
      Listeners().Dispatch<&IRemoteConfigSystemListener::OnGetEntry>(operation->Context(), false,
                                                                      std::optional<RemoteConfigEntries>());
    }
  }
  std::erase_if(m_reads, [](const auto& operation) { return operation->Status() != AsyncOperationStatus::InProgress; });
}

void RemoteConfigSystem::Resume() {
  if (m_status == SystemStatus::Available) RefreshAsync();
}

void RemoteConfigSystem::RefreshAsync() {
  for (const auto& service : m_services) {
    std::shared_ptr<RemoteConfigGetEntryOperationCancellable> operation = service->RefreshAsync();
    if (!operation) continue;
    operation->Start();
    m_refreshes.push_back(std::move(operation));
  }
}

RemoteConfigEntry RemoteConfigSystem::TryGetEntryCached(const std::string& key) {
  if (!m_services.empty() && m_status == SystemStatus::Available) {
    if (auto found = m_cache.find(key); found != m_cache.end()) return found->second;
  }
  return RemoteConfigEntry(key, std::nullopt);
}

RemoteConfigEntries RemoteConfigSystem::TryGetEntryCached(const std::vector<std::string>& keys) {
  RemoteConfigEntries entries;
  entries.reserve(keys.size());
  for (const auto& key : keys) entries.push_back(TryGetEntryCached(key));
  return entries;
}

void RemoteConfigSystem::GetEntryAsync(const void* context, const std::string& key) {
  GetEntryAsync(context, std::vector<std::string>{key});
}

void RemoteConfigSystem::GetEntryAsync(const void* context, const std::vector<std::string>& keys) {
  StartRead(context, keys, std::nullopt);
}

void RemoteConfigSystem::GetEntriesByLabelsAsync(const void* context, const std::string& label) {
  GetEntriesByLabelsAsync(context, std::vector<std::string>{label});
}

void RemoteConfigSystem::GetEntriesByLabelsAsync(const void* context, const std::vector<std::string>& labels) {
  StartRead(context, std::nullopt, labels);
}

void RemoteConfigSystem::StartRead(const void* context, std::optional<std::vector<std::string>> keys,
                                   std::optional<std::vector<std::string>> labels) {
  if (m_services.empty() || m_status == SystemStatus::Unavailable) {
    Listeners().Dispatch<&IRemoteConfigSystemListener::OnGetEntry>(context, false,
                                                                    std::optional<RemoteConfigEntries>());
    return;
  }
  auto operation = std::make_shared<RemoteConfigGetEntryAggregateOperationCancellable>(m_services, std::move(keys),
                                                                                       std::move(labels), context);
  operation->Start();
  m_reads.push_back(std::move(operation));
}

void RemoteConfigSystem::Merge(const RemoteConfigEntries& entries) {
  for (const auto& entry : entries) m_cache.insert_or_assign(entry.Key(), entry);
}

void RemoteConfigSystem::OnStateChanged(AuthenticationState state,
                                        std::shared_ptr<const Authentication::AccountView> account) {
  if (state == AuthenticationState::SigningOut) CancelAll();
}

void RemoteConfigSystem::OnRemoteConfigUpdatedFromHost(IRemoteConfigService*, const RemoteConfigEntries& entries) {
  Merge(entries);
}

void RemoteConfigSystem::CancelAll() {
  auto refreshes = std::move(m_refreshes);
  auto reads = std::move(m_reads);
  m_refreshes.clear();
  m_reads.clear();
  for (const auto& operation : refreshes) operation->Cancel();
  for (const auto& operation : reads) operation->Cancel();
}

}  // namespace Quillarc::Framework::Systems::RemoteConfig
