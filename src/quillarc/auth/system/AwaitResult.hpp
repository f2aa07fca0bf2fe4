#pragma once
// The result of a service operation, waited for on the caller's context. A service that gave
// no operation at all answers a failure instead of stopping the pipeline.

#include <memory>
#include <string>

#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/framework/Task.hpp"

namespace Quillarc::Systems::Authentication {

template <typename Operation>
Framework::Task<typename Operation::ResultPtr> AwaitResult(std::shared_ptr<Operation> operation) {
  if (!operation)
    co_return std::make_shared<const typename Operation::ResultType>(
        Framework::Services::Authentication::AuthenticationError::Unknown,
        std::optional<std::string>("The service gave no operation."));
  co_return co_await operation->GetTask();
}

}  // namespace Quillarc::Systems::Authentication
