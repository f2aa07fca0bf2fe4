#pragma once

#include "quillarc/framework/operations/AsyncOperation.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"

namespace Quillarc::Framework {

// An operation whose result carries no value.
template <typename TError>
class AsyncOperationNoValue : public AsyncOperation<OperationResult<TError>, TError> {
 public:
  AsyncOperationNoValue() = default;
};

}  // namespace Quillarc::Framework
