#include "quillarc/framework/threading/AutoReleaseGate.hpp"

#include <utility>

namespace Quillarc::Framework::Multithreading {

AutoReleaseGate::AutoReleaseGate(AutoReleaseGate&& other) noexcept
    : m_semaphore(std::exchange(other.m_semaphore, nullptr)),
      m_isOwned(std::exchange(other.m_isOwned, false)) {}

AutoReleaseGate& AutoReleaseGate::operator=(AutoReleaseGate&& other) noexcept {
  if (this != &other) {
    Dispose();
    m_semaphore = std::exchange(other.m_semaphore, nullptr);
    m_isOwned = std::exchange(other.m_isOwned, false);
  }
  return *this;
}

bool AutoReleaseGate::TryAcquire(CountingSemaphore& semaphore, AutoReleaseGate& gate) {
  gate.Dispose();
  bool acquired = semaphore.TryAcquire();
  gate = AutoReleaseGate(&semaphore, acquired);
  return acquired;
}

void AutoReleaseGate::Dispose() {
  // Cleared so that a second Dispose, and the destructor after it, release nothing.
  if (std::exchange(m_isOwned, false) && m_semaphore) m_semaphore->Release();
}

}  // namespace Quillarc::Framework::Multithreading
