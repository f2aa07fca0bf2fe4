#pragma once

#include "quillarc/framework/operations/AsyncOperationCancellable.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"

namespace Quillarc::Framework {

// A cancellable operation whose result carries no value.
template <typename TError>
class AsyncOperationNoValueCancellable : public AsyncOperationCancellable<OperationResult<TError>, TError> {
 public:
  AsyncOperationNoValueCancellable() = default;
};

}  // namespace Quillarc::Framework
