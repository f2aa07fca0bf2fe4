#pragma once
// The user properties the services layer keeps for the signed-in player.

#include <memory>

#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::UserProperties {

class IUserPropertySystem : public virtual ISystem {
 public:
  // Starts sending the default user properties; the started operation.
  virtual std::shared_ptr<IAsyncOperation> UpdateUserPropertiesAsync() = 0;
};

}  // namespace Quillarc::Framework::Systems::UserProperties
