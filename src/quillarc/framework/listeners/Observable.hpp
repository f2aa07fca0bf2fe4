#pragma once
// A value cell that any thread may read and write, whose ValueChanged event runs on the main
// thread once per real change, with the old and the new value of that change.
//
// A write on the main thread (or before the main thread was captured) raises the event
// before it returns; a write elsewhere posts it. Posted events may therefore run after a
// later main-thread write: handlers use the pair they are given, not a fresh read of Value.
// Equality is T's operator== (identity for pointers). A handler that throws is logged and
// the others still run; the writer never sees it. A change posted for a cell that is
// destroyed before it runs is dropped: destroy cells on the main thread.

#include <concepts>
#include <memory>
#include <mutex>
#include <utility>

#include "quillarc/framework/listeners/IReadOnlyObservable.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

template <typename T>
class Observable : public IReadOnlyObservable<T> {
  static_assert(std::equality_comparable<T>, "an observable compares values to detect changes");

 public:
  using typename IReadOnlyObservable<T>::ChangedEvent;

  // T's default value; there is no starting value: write one after construction.
  Observable() = default;
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  T Value() const override {
    std::lock_guard lock(m_syncLock);
    return m_value;
  }

  void SetValue(T value) {
    T old;
    {
      std::lock_guard lock(m_syncLock);
      if (m_value == value) return;
      old = std::exchange(m_value, value);
    }
    MainThreadRunner::Run(
        [alive = std::weak_ptr<const int>(m_alive), this, old = std::move(old), value = std::move(value)] {
          if (alive.lock()) RaiseValueChanged(old, value);
        });
  }

  ChangedEvent& ValueChanged() override { return m_valueChanged; }

 private:
  void RaiseValueChanged(const T& oldValue, const T& newValue) {
    m_valueChanged.InvokeEach(
        [this](std::exception_ptr error) {
          Log::Error(this, "ValueChanged handler failed: {0}", ExceptionText(error));
        },
        oldValue, newValue);
  }

  T m_value{};
  mutable std::mutex m_syncLock;
  ChangedEvent m_valueChanged;
  std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace Quillarc::Framework
