#pragma once

#include <functional>

#include "platform/tasks/CancellationToken.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Framework::Retry {

// One attempt: reads the context, watches the token, and returns (or completes) an outcome.
// Throwing ends the run: a cancellation error as Cancelled, any other as Failed.
template <typename T>
using RetryOperation = std::function<Task<RetryOutcome<T>>(RetryContext context, CancellationToken token)>;

}  // namespace Quillarc::Framework::Retry
