#pragma once
// The task core as the transports, the clients and the embedded back-end use it: one alias,
// so the layers above name Tasks::Task<T> and never the folder the core lives in.

#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Platform {
namespace Tasks = ::Quillarc::Framework;
}  // namespace Platform
