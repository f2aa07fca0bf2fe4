#pragma once
// The task of a service operation's result. A service that gave no operation at all answers a
// failure instead of stopping the pipeline.

#include <memory>
#include <string>

#include "platform/tasks/Task.hpp"
#include "quillarc/auth/AuthenticationError.hpp"

namespace Quillarc::Systems::Authentication {

// Taken by reference: GCC 12 destroys twice an argument passed by value to a function inside
// a co_await operand.
template <typename Operation>
Framework::Task<typename Operation::ResultPtr> AwaitResult(const std::shared_ptr<Operation>& operation) {
  if (!operation)
    return Framework::Task<typename Operation::ResultPtr>::FromResult(
        std::make_shared<const typename Operation::ResultType>(
            Framework::Services::Authentication::AuthenticationError::Unknown,
            std::optional<std::string>("The service gave no operation.")));
  return operation->GetTask();
}

}  // namespace Quillarc::Systems::Authentication
