/*
 * Keeps the captured context in one process-wide atomic pointer that owns nothing. Release on
 * store and acquire on load let a thread that reads the pointer also see what was written before
 * the capture.
 */
#include "quillarc/framework/MainThreadSynchronizationContext.hpp"

#include <atomic>

namespace Quillarc::Framework {

namespace {
std::atomic<Platform::SynchronizationContext*> s_main{nullptr};
}

void MainThreadSynchronizationContext::Capture() noexcept {
  s_main.store(Platform::SynchronizationContext::Current(), std::memory_order_release);
}

Platform::SynchronizationContext* MainThreadSynchronizationContext::Main() noexcept {
  return s_main.load(std::memory_order_acquire);
}

void MainThreadSynchronizationContext::ResetForTests() noexcept {
  s_main.store(nullptr, std::memory_order_release);
}

}  // namespace Quillarc::Framework
