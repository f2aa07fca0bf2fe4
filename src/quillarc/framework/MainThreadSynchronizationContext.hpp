#pragma once
// Remembers the main thread's synchronisation context (the engine's MainThreadQueue), so
// that code on any thread can send work back to it. Captured by the engine's load hook at
// every boot, before the first scene; never cleared in the game. Linking this library
// registers the hook. An engine that is destroyed leaves Main() pointing at its queue:
// tests that make engines call ResetForTests() when one goes.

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

// Registers Capture as an engine load hook. Done once by the library itself at start-up;
// calling it again changes nothing.
void RegisterMainThreadCaptureHook();

// Hands Capture to another load-hook registry: `registerLoadHook` is called once with a
// plain `void()` function.
template <typename Registrar>
void RegisterMainThreadCaptureHook(Registrar&& registerLoadHook) {
  registerLoadHook(&MainThreadSynchronizationContext::Capture);
}

}  // namespace Quillarc::Framework
