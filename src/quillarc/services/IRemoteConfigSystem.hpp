#pragma once
// The remote configuration system, as far as its listeners are concerned.

#include "quillarc/framework/ISystemWithListeners.hpp"
#include "quillarc/framework/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::RemoteConfig {

class IRemoteConfigSystemListener {
 public:
  virtual ~IRemoteConfigSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
};

class IRemoteConfigSystem : public virtual ISystemWithListeners<IRemoteConfigSystemListener> {};

}  // namespace Quillarc::Framework::Systems::RemoteConfig
