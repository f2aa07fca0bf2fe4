#pragma once
// A scoped guard for a semaphore: takes one count without waiting and gives it back when the
// gate is disposed or destroyed, but only when it did take it. Use it to skip a section that
// is full instead of waiting for it:
//
//   AutoReleaseGate gate;
//   if (!AutoReleaseGate::TryAcquire(semaphore, gate)) return;
//   ... at most `count` callers here at once ...
//
// Move-only: a moved-from gate owns nothing, so a count is released exactly once.

#include "quillarc/framework/threading/CountingSemaphore.hpp"

namespace Quillarc::Framework::Multithreading {

class AutoReleaseGate final {
 public:
  // Refers to no semaphore and owns nothing.
  AutoReleaseGate() = default;
  ~AutoReleaseGate() { Dispose(); }

  AutoReleaseGate(AutoReleaseGate&& other) noexcept;
  AutoReleaseGate& operator=(AutoReleaseGate&& other) noexcept;
  AutoReleaseGate(const AutoReleaseGate&) = delete;
  AutoReleaseGate& operator=(const AutoReleaseGate&) = delete;

  // Tries to take one count now; `gate` becomes a gate on `semaphore` that owns the count
  // only when this returns true. A gate it replaces is disposed first.
  static bool TryAcquire(CountingSemaphore& semaphore, AutoReleaseGate& gate);

  // Gives the count back when this gate owns one; later calls do nothing.
  void Dispose();

  bool IsAcquired() const { return m_isOwned; }

 private:
  AutoReleaseGate(CountingSemaphore* semaphore, bool isOwned) : m_semaphore(semaphore), m_isOwned(isOwned) {}

  CountingSemaphore* m_semaphore = nullptr;
  bool m_isOwned = false;
};

}  // namespace Quillarc::Framework::Multithreading
