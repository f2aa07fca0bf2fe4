#include "quillarc/services/remoteconfig/RemoteConfigGetEntryAggregateOperation.hpp"

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

using Services::RemoteConfig::RemoteConfigGetEntryError;
using Services::RemoteConfig::RemoteConfigGetEntryResult;

namespace {
constexpr const char* kCancelled = "Operation cancelled by SDK";
}

RemoteConfigGetEntryAggregateOperationCancellable::RemoteConfigGetEntryAggregateOperationCancellable(
    std::vector<std::shared_ptr<Services::RemoteConfig::IRemoteConfigService>> services,
    std::optional<std::vector<std::string>> keys, std::optional<std::vector<std::string>> labels, const void* context)
    : m_services(std::move(services)), m_keys(std::move(keys)), m_labels(std::move(labels)) {
  SetContext(context);
}

void RemoteConfigGetEntryAggregateOperationCancellable::Cancel() {
  RemoteConfigGetEntryOperationCancellable::Cancel();
  std::shared_ptr<RemoteConfigGetEntryOperationCancellable> current;
  {
    std::lock_guard lock(m_currentLock);
    current = m_current;
  }
  if (current) current->Cancel();
}

Framework::Task<RemoteConfigGetEntryAggregateOperationCancellable::ResultPtr>
RemoteConfigGetEntryAggregateOperationCancellable::ExecuteAsync() {
  for (const auto& service : m_services) {
    std::shared_ptr<RemoteConfigGetEntryOperationCancellable> operation = service->GetEntries(m_keys, m_labels);
    if (!operation) continue;
    if (IsCancelRequested())
      co_return std::make_shared<const RemoteConfigGetEntryResult>(RemoteConfigGetEntryError::Cancelled, kCancelled);
    {
      std::lock_guard lock(m_currentLock);
      m_current = operation;
    }
    operation->Start();
    ResultPtr result = co_await operation->GetTask();
    {
      std::lock_guard lock(m_currentLock);
      m_current.reset();
    }
    if (operation->Status() == AsyncOperationStatus::Success && result) co_return result;
  }
  if (IsCancelRequested())
    co_return std::make_shared<const RemoteConfigGetEntryResult>(RemoteConfigGetEntryError::Cancelled, kCancelled);
  co_return std::make_shared<const RemoteConfigGetEntryResult>(RemoteConfigGetEntryError::Error,
                                                               "No cached flags fetched");
}

RemoteConfigGetEntryAggregateOperationCancellable::ResultPtr
RemoteConfigGetEntryAggregateOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  const std::string message = ExceptionMessage(exception);
  Log::Error(this, "[Remote Config] GetEntry failed due to exception: {0}", message);
  return std::make_shared<const RemoteConfigGetEntryResult>(RemoteConfigGetEntryError::Error, message);
}

}  // namespace Quillarc::Framework::Systems::RemoteConfig
