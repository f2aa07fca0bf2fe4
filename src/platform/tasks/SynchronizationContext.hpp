#pragma once
// Where a thread's continuations go. The engine's main thread has the MainThreadQueue;
// pool threads have none, so work awaited there resumes wherever it finished.

#include <functional>

namespace Platform {

class SynchronizationContext {
 public:
  virtual ~SynchronizationContext() = default;

  // Queues work to run on this context's thread later; safe from any thread.
  virtual void Post(std::function<void()> work) = 0;

  // The calling thread's context, or none.
  static SynchronizationContext* Current() noexcept;
  static void SetCurrent(SynchronizationContext* context) noexcept;
};

// Installs a context for the calling thread for the lifetime of the scope.
class SynchronizationContextScope {
 public:
  explicit SynchronizationContextScope(SynchronizationContext* context) noexcept
      : m_previous(SynchronizationContext::Current()) {
    SynchronizationContext::SetCurrent(context);
  }
  ~SynchronizationContextScope() { SynchronizationContext::SetCurrent(m_previous); }
  SynchronizationContextScope(const SynchronizationContextScope&) = delete;
  SynchronizationContextScope& operator=(const SynchronizationContextScope&) = delete;

 private:
  SynchronizationContext* m_previous;
};

}  // namespace Platform
