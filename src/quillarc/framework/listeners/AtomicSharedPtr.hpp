#pragma once
// A shared_ptr that threads load, store and compare-and-swap without a data race.
//
// std::atomic<std::shared_ptr> would do, but this toolchain's library releases its internal
// lock bit with relaxed order in load(), which the thread sanitizer rightly reports. Here a
// spin flag guards the pointer for the length of a pointer copy or swap only: nothing else
// ever runs under it, so a holder never waits on anybody's work.

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace Quillarc::Framework {

template <typename T>
class AtomicSharedPtr {
 public:
  AtomicSharedPtr() = default;
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : m_value(std::move(value)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> Load() const {
    Guard guard(m_flag);
    return m_value;
  }

  void Store(std::shared_ptr<T> value) {
    {
      Guard guard(m_flag);
      m_value.swap(value);
    }
    // The old value is released outside the flag: its destructor may run anything.
  }

  // Installs `desired` when the current value is still `expected`; otherwise loads the
  // current value into `expected` and returns false.
  bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    {
      Guard guard(m_flag);
      if (m_value == expected) {
        m_value.swap(desired);
        return true;
      }
      expected = m_value;
    }
    return false;
  }

 private:
  class Guard {
   public:
    explicit Guard(std::atomic_flag& flag) : m_flag(flag) {
      for (int spins = 0; m_flag.test_and_set(std::memory_order_acquire); ++spins)
        if (spins > 64) std::this_thread::yield();
    }
    ~Guard() { m_flag.clear(std::memory_order_release); }

   private:
    std::atomic_flag& m_flag;
  };

  mutable std::atomic_flag m_flag = ATOMIC_FLAG_INIT;
  std::shared_ptr<T> m_value;
};

}  // namespace Quillarc::Framework
