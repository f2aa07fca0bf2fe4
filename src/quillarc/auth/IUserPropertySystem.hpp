#pragma once
// The signed-in player's named text properties, kept in step with the live-operations
// service. Other systems publish theirs through property factories, one namespace each.

#include <memory>
#include <string>

#include "quillarc/auth/userproperty/UserPropertyContracts.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

class IUserPropertySystemListener {
 public:
  virtual ~IUserPropertySystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  // results is none on a failure.
  virtual void OnUserPropertiesSynced(bool success, std::shared_ptr<const IUserPropertyResults> propertyResults) {}
};

class IUserPropertySystem : public virtual ISystemWithListeners<IUserPropertySystemListener> {
 public:
  // False when the factory is already registered.
  virtual bool AddUserPropertyFactory(std::shared_ptr<IUserPropertyFactory> factory) = 0;
  // The factory of that namespace (without "_"); none when none is registered.
  virtual std::shared_ptr<IUserPropertyFactory> GetUserPropertyFactory(const std::string& factoryNamespace) const = 0;
  virtual bool RemoveUserPropertyFactory(const std::shared_ptr<IUserPropertyFactory>& factory) = 0;
  // Sends what changed; listeners hear OnUserPropertiesSynced(false, none) at once when
  // nothing can be sent.
  virtual void UpdateUserPropertiesAsync() = 0;
};

}  // namespace Quillarc::Framework::Systems::UserProperty
