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

bool Behaviour::isActiveAndEnabled() const noexcept { return m_enableCalled; }

void Behaviour::Update() {
  m_noUpdate = true;
  if (Engine* engine = Engine::Current()) engine->lifecycle().FewerCallsWanted();
}

void Behaviour::WantUpdates(bool wanted) {
  if (m_noUpdate != wanted) return;
  m_noUpdate = !wanted;
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (wanted)
    engine->lifecycle().UpdatesWanted(*this);
  else
    engine->lifecycle().FewerCallsWanted();
}

void Behaviour::WantLateUpdates(bool wanted) {
  if (m_noLateUpdate != wanted) return;
  m_noLateUpdate = !wanted;
  Engine* engine = Engine::Current();
  if (!engine) return;
  if (wanted)
    engine->lifecycle().LateUpdatesWanted(*this);
  else
    engine->lifecycle().FewerCallsWanted();
}

void Behaviour::LateUpdate() {
  m_noLateUpdate = true;
  if (Engine* engine = Engine::Current()) engine->lifecycle().FewerCallsWanted();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine) return {};
  if (!gameObject().activeInHierarchy()) {
    Console::LogError("routine not started: game object '" + GetName() + "' is inactive", this);
    return {};
  }
  return Engine::Require().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (Engine* engine = Engine::Current()) engine->routines().Stop(handle, this);
}

void Behaviour::StopAllCoroutines() {
  if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

}  // namespace Platform
