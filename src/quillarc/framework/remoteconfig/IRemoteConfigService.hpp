#pragma once
// What the remote configuration system asks of a provider's remote configuration service:
// operations that fetch every entry of the host (a refresh) or the named keys and labels,
// and the entries the host pushes by itself.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"
#include "quillarc/framework/remoteconfig/RemoteConfigEntry.hpp"

namespace Quillarc::Framework::Services::RemoteConfig {

AERORIG_ENUM(RemoteConfigGetEntryError, std::int32_t, (Error, 0), (Cancelled, 1), (Unauthorised, 2));

using RemoteConfigGetEntryResult = OperationResultWithValue<RemoteConfigGetEntryError, RemoteConfigEntries>;

// A fetch of entries; its creator may tag it with a context of its own.
class RemoteConfigGetEntryOperationCancellable
    : public AsyncOperationWithValueCancellable<RemoteConfigEntries, RemoteConfigGetEntryError> {
 public:
  const void* Context() const noexcept { return m_context; }
  void SetContext(const void* context) noexcept { m_context = context; }

 private:
  const void* m_context = nullptr;
};

class IRemoteConfigService;

class IRemoteConfigServiceListener {
 public:
  virtual ~IRemoteConfigServiceListener() = default;
  virtual void OnRemoteConfigUpdatedFromHost(IRemoteConfigService* service, const RemoteConfigEntries& entries) {}
};

class IRemoteConfigService : public virtual IServiceWithListeners<IRemoteConfigServiceListener> {
 public:
  // A new operation, not started; none when the service cannot run one now.
  virtual std::shared_ptr<RemoteConfigGetEntryOperationCancellable> RefreshAsync() = 0;
  virtual std::shared_ptr<RemoteConfigGetEntryOperationCancellable> GetEntries(
      const std::optional<std::vector<std::string>>& keys, const std::optional<std::vector<std::string>>& labels) = 0;
};

}  // namespace Quillarc::Framework::Services::RemoteConfig
