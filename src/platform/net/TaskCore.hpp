#pragma once
// The task core as the transports, the clients and the embedded back-end use it: one alias,
// so the layers above name Tasks::Task<T> and never the folder the core lives in.

#include "quillarc/framework/CancellationToken.hpp"
#include "quillarc/framework/CancellationTokenSource.hpp"
#include "quillarc/framework/Exceptions.hpp"
#include "quillarc/framework/Task.hpp"
#include "quillarc/framework/TaskCompletionSource.hpp"

namespace Platform {
namespace Tasks = ::Quillarc::Framework;
}  // namespace Platform
