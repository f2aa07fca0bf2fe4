#pragma once

#include "quillarc/framework/AsyncOperation.hpp"
#include "quillarc/framework/OperationResult.hpp"

namespace Quillarc::Framework {

// An operation whose result carries no value.
template <typename TError>
class AsyncOperationNoValue : public AsyncOperation<OperationResult<TError>, TError> {
 public:
  AsyncOperationNoValue() = default;
};

}  // namespace Quillarc::Framework
