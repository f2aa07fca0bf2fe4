#include "platform/engine/rendering/ParticleSystem.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace Platform {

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
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) system->PlaySelf();
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) { Stop(true, behavior); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) system->StopSelf(behavior);
}

}  // namespace Platform
