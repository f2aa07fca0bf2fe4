#pragma once
// A counting semaphore that never blocks: take a count if one is free, give one back.
// Lock-free; safe from any thread. Unlike std::counting_semaphore's try_acquire, a free
// count is always taken (no spurious failure), and the count can be read.

#include <atomic>
#include <cstdint>

namespace Quillarc::Framework::Multithreading {

class CountingSemaphore final {
 public:
  explicit CountingSemaphore(std::int32_t initialCount) : m_count(initialCount) {}
  CountingSemaphore(const CountingSemaphore&) = delete;
  CountingSemaphore& operator=(const CountingSemaphore&) = delete;

  // Takes one count when one is free; never waits.
  bool TryAcquire() {
    std::int32_t count = m_count.load(std::memory_order_relaxed);
    while (count > 0)
      if (m_count.compare_exchange_weak(count, count - 1, std::memory_order_acquire,
                                        std::memory_order_relaxed))
        return true;
    return false;
  }

  void Release() { m_count.fetch_add(1, std::memory_order_release); }

  std::int32_t CurrentCount() const { return m_count.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::int32_t> m_count;
};

}  // namespace Quillarc::Framework::Multithreading
