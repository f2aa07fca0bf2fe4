/*
 * Keeps the process-wide service in one atomic pointer, which a scope swaps on entry and puts back
 * on exit.
 */
#include "platform/tasks/TimerService.hpp"

#include <atomic>

#include "platform/tasks/RealTimerService.hpp"

namespace Quillarc::Framework {

namespace {
std::atomic<TimerService*> s_current{nullptr};  // none: the real service
}

TimerService& TimerService::Current() {
  TimerService* current = s_current.load(std::memory_order_acquire);
  return current ? *current : RealTimerService::Instance();
}

TimerServiceScope::TimerServiceScope(TimerService& service)
    : m_previous(s_current.exchange(&service, std::memory_order_acq_rel)) {}

// Nested scopes must end in reverse order, or a stale pointer is restored.
TimerServiceScope::~TimerServiceScope() { s_current.store(m_previous, std::memory_order_release); }

}  // namespace Quillarc::Framework
