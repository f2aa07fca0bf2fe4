/*
 * Passes a behaviour's wishes on to the current engine: enabling and frame calls to its
 * ObjectLifecycle, routines to its RoutineScheduler. The behaviour's own flag is written first and
 * the engine told afterwards, so the lifecycle reads the new state.
 */
#include "platform/engine/core/Behaviour.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/RoutineScheduler.hpp"

namespace Platform {

void Behaviour::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Engine::Require().lifecycle().EnabledChanged(*this);
}

// One flag answers for all the conditions, as it is set only between OnEnable and OnDisable.
bool Behaviour::isActiveAndEnabled() const noexcept { return m_enableCalled; }

void Behaviour::Update() {
  m_noUpdate = true;
  if (Engine* engine = Engine::Current()) engine->lifecycle().FewerCallsWanted();
}

namespace {
// Leaves one kind of frame call or joins it again; `none` is the behaviour's mark that it
// wants none of that kind.
template <typename Join>
void WantCalls(bool& none, bool wanted, const Join& join) {
  // `none` is the opposite of `wanted`, so unequal values mean nothing changes: none = false with
  // wanted = true is a behaviour already being called.
  if (none != wanted) return;
  none = !wanted;
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (wanted)
    join(engine->lifecycle());
  else
    engine->lifecycle().FewerCallsWanted();
}
}  // namespace

void Behaviour::WantUpdates(bool wanted) {
  WantCalls(m_noUpdate, wanted, [this](ObjectLifecycle& lifecycle) { lifecycle.UpdatesWanted(*this); });
}

void Behaviour::WantLateUpdates(bool wanted) {
  WantCalls(m_noLateUpdate, wanted, [this](ObjectLifecycle& lifecycle) { lifecycle.LateUpdatesWanted(*this); });
}

void Behaviour::LateUpdate() {
  m_noLateUpdate = true;
  if (Engine* engine = Engine::Current()) engine->lifecycle().FewerCallsWanted();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine) return {};
  // Tests the object, not enabled(): a disabled behaviour on an active object may still start
  // routines.
  if (!gameObject().activeInHierarchy()) {
    Console::LogError("routine not started: game object '" + GetName() + "' is inactive", this);
    return {};
  }
  return Engine::Require().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  // Passes itself as the owner, by which handles of other behaviours are told apart.
  if (Engine* engine = Engine::Current()) engine->routines().Stop(handle, this);
}

void Behaviour::StopAllCoroutines() {
  if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

}  // namespace Platform
