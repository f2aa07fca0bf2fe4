#pragma once
// A feature the game and the screens use (authentication, friends, season pass ...). It finds
// its services through the provider registry and the systems it needs through the system
// registry. Feature interfaces (IAuthenticationSystem ...) derive from ISystem virtually.

#include <string>

#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/framework/registries/SystemType.hpp"

namespace Quillarc::Framework::Services {
class ServiceProviderRegistry;
}

namespace Quillarc::Framework::Systems {

class SystemRegistry;

class ISystem {
 public:
  virtual ~ISystem() = default;

  virtual std::string Name() const = 0;
  virtual SystemType Type() const = 0;
  virtual SystemStatus Status() const = 0;
  // False when a service or system it needs is missing.
  virtual bool Initialise(Services::ServiceProviderRegistry& providerRegistry,
                          SystemRegistry& systemRegistry) = 0;
  virtual void Shutdown() = 0;
  virtual void Update() = 0;
  virtual void PostUpdate() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace Quillarc::Framework::Systems
