#pragma once
// Remembers the main thread's synchronisation context (the engine's MainThreadQueue), so
// that code on any thread can send work back to it. Captured once, before the first scene,
// by the engine's load hook; never cleared in the game.

#include "platform/engine/SynchronizationContext.hpp"

namespace Quillarc::Framework {

class MainThreadSynchronizationContext {
 public:
  // Stores the calling thread's current context. Called on the main thread at start-up.
  static void Capture() noexcept;

  // The captured context; none before Capture.
  static Platform::SynchronizationContext* Main() noexcept;

  // Tests only: forgets the captured context so each test starts as before start-up.
  static void ResetForTests() noexcept;
};

// Hands Capture to the engine's load-hook registry, e.g.
//   RegisterMainThreadCaptureHook([](auto hook) { Platform::Engine::RegisterLoadHook(hook); });
// The registrar is called once with a plain `void()` function.
template <typename Registrar>
void RegisterMainThreadCaptureHook(Registrar&& registerLoadHook) {
  registerLoadHook(&MainThreadSynchronizationContext::Capture);
}

}  // namespace Quillarc::Framework
