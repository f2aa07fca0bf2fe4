#pragma once
// Remembers the main thread's synchronisation context (the engine's MainThreadQueue), so
// that code on any thread can send work back to it. Captured by the engine's load hook at
// every boot, before the first scene, and again whenever another engine becomes current
// (its activation hook), so in a process that simulates several devices it is the queue of
// the device being run; never cleared in the game. Linking this library registers those
// hooks, and a teardown hook that forgets the queue of an engine being destroyed, so
// nothing is ever posted to a queue that is gone.

#include "platform/tasks/SynchronizationContext.hpp"

namespace Quillarc::Framework {

class MainThreadSynchronizationContext {
 public:
  // Stores the calling thread's current context. Called on the main thread at start-up.
  static void Capture() noexcept;

  // The captured context; none before Capture.
  static Platform::SynchronizationContext* Main() noexcept;

  // Forgets the captured context when it is the calling thread's current one (an engine
  // shutting down), so later work runs inline instead of reaching a destroyed queue.
  static void ReleaseIfCurrent() noexcept;

  // Tests only: forgets the captured context so each test starts as before start-up.
  static void ResetForTests() noexcept;
};

// Registers Capture as an engine load and activation hook. Done once by the library itself
// at start-up; calling it again changes nothing.
void RegisterMainThreadCaptureHook();

// Hands Capture to another load-hook registry: `registerLoadHook` is called once with a
// plain `void()` function.
template <typename Registrar>
void RegisterMainThreadCaptureHook(Registrar&& registerLoadHook) {
  registerLoadHook(&MainThreadSynchronizationContext::Capture);
}

}  // namespace Quillarc::Framework
