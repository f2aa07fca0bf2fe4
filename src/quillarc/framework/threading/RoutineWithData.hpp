#pragma once
// A routine run on a behaviour that keeps the last value its target produced, so a routine
// waiting for it reads the outcome of what it ran:
//
//   RoutineWithData<Bytes> cache(owner, [url](RoutineWithData<Bytes>::Produce produce) {
//     return ReadCache(url, std::move(produce));
//   });
//   co_await cache.Routine();
//   if (const std::optional<Bytes>& bytes = cache.Result()) ...
//
// The target's waits are the engine's, as any nested routine's; each value it hands to
// `produce` replaces the result. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Quillarc {

template <typename T>
class RoutineWithData {
 public:
  using Produce = std::function<void(T)>;
  using Target = std::function<Platform::Routine(Produce)>;

  // Starts at once on `owner`; nothing runs when the owner cannot start routines (it is
  // inactive), and the result stays none.
  RoutineWithData(Platform::Behaviour& owner, Target target) : m_state(std::make_shared<State>()) {
    m_state->target = std::move(target);
    m_routine = owner.StartCoroutine(Run(m_state));
  }

  // The last value produced, none before the first.
  const std::optional<T>& Result() const noexcept { return m_state->result; }
  // The running routine: awaiting it waits until the target has ended.
  Platform::RoutineHandle Routine() const noexcept { return m_routine; }

 private:
  struct State {
    std::optional<T> result;
    Target target;
  };

  // Owns the state by value: the result outlives the wrapper, for a waiter that took it over.
  static Platform::Routine Run(std::shared_ptr<State> state) {
    if (!state->target) co_return;
    // Named, not a temporary of the co_await: the compiler destroys such a temporary twice,
    // and with it a reference to the state.
    Produce produce = [state](T value) { state->result = std::move(value); };
    Platform::Routine target = state->target(std::move(produce));
    co_await std::move(target);
  }

  std::shared_ptr<State> m_state;
  Platform::RoutineHandle m_routine;
};

}  // namespace Quillarc
