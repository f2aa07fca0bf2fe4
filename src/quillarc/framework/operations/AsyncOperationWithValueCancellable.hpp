#pragma once

#include "quillarc/framework/operations/AsyncOperationCancellable.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"

namespace Quillarc::Framework {

// A cancellable operation that produces a value (value first, as in AsyncOperationWithValue).
template <typename TValue, typename TError>
class AsyncOperationWithValueCancellable
    : public AsyncOperationCancellable<OperationResultWithValue<TError, TValue>, TError> {
 public:
  AsyncOperationWithValueCancellable() = default;
};

}  // namespace Quillarc::Framework
