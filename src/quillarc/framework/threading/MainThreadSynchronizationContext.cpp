#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"

#include <atomic>

#include "platform/engine/core/Engine.hpp"

namespace Quillarc::Framework {

namespace {
std::atomic<Platform::SynchronizationContext*> s_main{nullptr};

// Every user of the main context links this file, so the hook is in place before any
// engine boots.
[[maybe_unused]] const bool s_hookRegistered = (RegisterMainThreadCaptureHook(), true);
}  // namespace

void RegisterMainThreadCaptureHook() {
  Platform::Engine::RegisterLoadHook(&MainThreadSynchronizationContext::Capture);
  Platform::Engine::RegisterActivationHook(&MainThreadSynchronizationContext::Capture);
  Platform::Engine::RegisterTeardownHook(&MainThreadSynchronizationContext::ReleaseIfCurrent);
}

void MainThreadSynchronizationContext::ReleaseIfCurrent() noexcept {
  Platform::SynchronizationContext* current = Platform::SynchronizationContext::Current();
  s_main.compare_exchange_strong(current, nullptr, std::memory_order_acq_rel);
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
