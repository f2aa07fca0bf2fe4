#pragma once
// Task<>::Delay on a timer service named by the caller rather than the process's current one:
// for work that goes on on another thread, where some other service may be current by then.

#include <chrono>

#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework {

// Completes `delay` from now by `timers`; canceled by `token` as Task<>::Delay is. `timers`
// must outlive the delay.
Task<void> DelayOn(TimerService& timers, std::chrono::milliseconds delay, CancellationToken token = {});

}  // namespace Quillarc::Framework
