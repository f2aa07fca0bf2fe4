#pragma once
// The services layer's one access point to remote configuration: a cache of entries by key
// that refreshes by itself, synchronous reads from it, and reads by key or label whose
// answers reach every listener, each picking its own by context.

#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/framework/remoteconfig/RemoteConfigEntry.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

using Services::RemoteConfig::IRemoteConfigEntry;
using Services::RemoteConfig::RemoteConfigEntries;
using Services::RemoteConfig::RemoteConfigEntry;

class IRemoteConfigSystemListener {
 public:
  virtual ~IRemoteConfigSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  // Once per finished refresh, that is once per service that ran one.
  virtual void OnRemoteConfigRefreshed(bool successful) {}
  // Every answer reaches every listener; values is none after a failure.
  virtual void OnGetEntry(const void* context, bool successful, const std::optional<RemoteConfigEntries>& values) {}
};

class IRemoteConfigSystem : public virtual ISystemWithListeners<IRemoteConfigSystemListener> {
 public:
  virtual void RefreshAsync() = 0;
  // Never fails: an entry without a value when the key is unknown or the system unavailable.
  virtual RemoteConfigEntry TryGetEntryCached(const std::string& key) = 0;
  virtual RemoteConfigEntries TryGetEntryCached(const std::vector<std::string>& keys) = 0;
  virtual void GetEntryAsync(const void* context, const std::string& key) = 0;
  virtual void GetEntryAsync(const void* context, const std::vector<std::string>& keys) = 0;
  virtual void GetEntriesByLabelsAsync(const void* context, const std::string& label) = 0;
  virtual void GetEntriesByLabelsAsync(const void* context, const std::vector<std::string>& labels) = 0;
};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
