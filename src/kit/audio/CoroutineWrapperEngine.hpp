#pragma once
// CoroutineWrapperEngine: an ICoroutineWrapper around the engine's handle of a routine.

#include "kit/audio/ICoroutineWrapper.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Tessarine::Common {

class CoroutineWrapperEngine final : public ICoroutineWrapper {
 public:
  CoroutineWrapperEngine() = default;
  explicit CoroutineWrapperEngine(Platform::RoutineHandle coroutine) : m_coroutine(coroutine) {}

  // Empty until set.
  Platform::RoutineHandle Coroutine() const noexcept { return m_coroutine; }
  void SetCoroutine(Platform::RoutineHandle coroutine) noexcept { m_coroutine = coroutine; }

 private:
  Platform::RoutineHandle m_coroutine;
};

}  // namespace Tessarine::Common
