#pragma once
// A read by keys or labels that asks the services in turn until one answers.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/remoteconfig/IRemoteConfigService.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

class RemoteConfigGetEntryAggregateOperationCancellable final
    : public Services::RemoteConfig::RemoteConfigGetEntryOperationCancellable {
 public:
  using Services::RemoteConfig::RemoteConfigGetEntryOperationCancellable::ResultPtr;

  RemoteConfigGetEntryAggregateOperationCancellable(
      std::vector<std::shared_ptr<Services::RemoteConfig::IRemoteConfigService>> services,
      std::optional<std::vector<std::string>> keys, std::optional<std::vector<std::string>> labels,
      const void* context);

  // A running service operation is cancelled with this one.
  void Cancel() override;

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::vector<std::shared_ptr<Services::RemoteConfig::IRemoteConfigService>> m_services;
  std::optional<std::vector<std::string>> m_keys;
  std::optional<std::vector<std::string>> m_labels;
  std::mutex m_currentLock;
  std::shared_ptr<Services::RemoteConfig::RemoteConfigGetEntryOperationCancellable> m_current;
};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
