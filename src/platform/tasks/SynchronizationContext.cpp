/*
 * Holds one non-owning context pointer per thread, null until SetCurrent runs on that thread.
 */
#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform {

namespace {
thread_local SynchronizationContext* t_current = nullptr;
}

SynchronizationContext* SynchronizationContext::Current() noexcept { return t_current; }

void SynchronizationContext::SetCurrent(SynchronizationContext* context) noexcept { t_current = context; }

}  // namespace Platform
