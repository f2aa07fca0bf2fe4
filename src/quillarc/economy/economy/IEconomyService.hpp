#pragma once
// The economy service, as far as the card actions refresh it.

#include <memory>

#include "quillarc/economy/economy/EconomyServiceOperations.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services {

class IEconomyService : public virtual IService {
 public:
  virtual std::shared_ptr<Economy::EconomyRefreshOperationCancellable> RefreshAsync() = 0;
};

}  // namespace Quillarc::Framework::Services
