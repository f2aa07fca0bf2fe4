#pragma once

#include <memory>
#include <type_traits>

#include "quillarc/framework/operations/IAsyncOperation.hpp"

namespace Quillarc::Framework {

class AsyncOperationRunExtensions {
 public:
  // Starts the operation and hands back the same object as its own class, so a service can
  // create, start and return an operation in one expression.
  template <typename TOperation>
  requires std::is_base_of_v<IAsyncOperation, TOperation>
  static std::shared_ptr<TOperation> Run(std::shared_ptr<TOperation> operation) {
    if (operation) operation->Start();
    return operation;
  }
};

}  // namespace Quillarc::Framework
