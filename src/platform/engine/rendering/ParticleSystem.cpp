#include "platform/engine/rendering/ParticleSystem.hpp"

namespace Platform {

void ParticleSystem::Play() {
  m_playing = true;
  m_particleCount = m_burstCount;
  ++m_playCount;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  m_playing = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_particleCount = 0;
}

}  // namespace Platform
