#pragma once
// The remote configuration system, as far as its listeners are concerned.

#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

class IRemoteConfigSystemListener {
 public:
  virtual ~IRemoteConfigSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
};

class IRemoteConfigSystem : public virtual ISystemWithListeners<IRemoteConfigSystemListener> {};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
