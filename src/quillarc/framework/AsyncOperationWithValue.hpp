#pragma once

#include "quillarc/framework/AsyncOperation.hpp"
#include "quillarc/framework/OperationResultWithValue.hpp"

namespace Quillarc::Framework {

// An operation that produces a value. Note the order: value first here, error first in the
// result record.
template <typename TValue, typename TError>
class AsyncOperationWithValue : public AsyncOperation<OperationResultWithValue<TError, TValue>, TError> {
 public:
  AsyncOperationWithValue() = default;
};

}  // namespace Quillarc::Framework
