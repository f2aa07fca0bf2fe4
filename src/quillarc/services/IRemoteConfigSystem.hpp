#pragma once
// The remote configuration system, as far as its listeners and the systems that look entries
// up are concerned.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

// One remote configuration entry.
class IRemoteConfigEntry {
 public:
  virtual ~IRemoteConfigEntry() = default;
  virtual const std::string& Key() const = 0;
  // False when the entry holds no text.
  virtual bool TryGetString(std::string& value) const = 0;
};

using RemoteConfigEntries = std::vector<std::shared_ptr<const IRemoteConfigEntry>>;

class IRemoteConfigSystemListener {
 public:
  virtual ~IRemoteConfigSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
  // A refresh of every entry has ended.
  virtual void OnRemoteConfigRefreshed(bool successful) {}
  // The end of a lookup of any caller: each listener checks the context is its own. Values
  // null when the lookup failed.
  virtual void OnGetEntry(const void* context, bool successful, const RemoteConfigEntries* values) {}
};

class IRemoteConfigSystem : public virtual ISystemWithListeners<IRemoteConfigSystemListener> {
 public:
  // Looks the entry up; the answer reaches every listener as OnGetEntry with the context, at
  // once with failure while the system is not available, later otherwise.
  virtual void GetEntryAsync(const void* context, const std::string& key) = 0;
};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
