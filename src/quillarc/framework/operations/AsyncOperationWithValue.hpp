#pragma once

#include "quillarc/framework/operations/AsyncOperation.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"

namespace Quillarc::Framework {

// An operation that produces a value. Note the order: value first here, error first in the
// result record.
template <typename TValue, typename TError>
class AsyncOperationWithValue : public AsyncOperation<OperationResultWithValue<TError, TValue>, TError> {
 public:
  AsyncOperationWithValue() = default;
};

}  // namespace Quillarc::Framework
