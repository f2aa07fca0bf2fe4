#include "platform/engine/rendering/ParticleSystem.hpp"

#include <type_traits>
#include <typeinfo>

#include "platform/engine/core/GameObject.hpp"

namespace Platform {

namespace {
// This object's systems and its descendants', inactive ones too, in the order a search of the
// children gives them. Effects are stopped every frame whether they play or not, so the walk
// makes no list and skips each object's Transform (always its first component).
template <typename Visit>
void EachSystem(const GameObject& object, const Visit& visit) {
  // The class is final: its exact type says it, with no walk of each component's bases.
  static_assert(std::is_final_v<ParticleSystem>);
  for (std::size_t c = 1; c < object.componentCount(); ++c)
    if (Component& component = object.GetComponentAt(c); typeid(component) == typeid(ParticleSystem))
      visit(static_cast<ParticleSystem&>(component));
  const Transform& transform = object.transform();
  for (int i = 0; i < transform.childCount(); ++i) EachSystem(transform.GetChild(i).gameObject(), visit);
}
}  // namespace

void ParticleSystem::PlaySelf() {
  m_playing = true;
  m_particleCount = m_burstCount;
  ++m_playCount;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  m_playing = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particleCount = 0;
}

void ParticleSystem::Play() { Play(true); }

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  EachSystem(gameObject(), [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) { Stop(true, behavior); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  EachSystem(gameObject(), [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

}  // namespace Platform
