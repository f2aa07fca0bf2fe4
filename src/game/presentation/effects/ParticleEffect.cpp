/*
 * Looks the particle system up on first use and keeps it, so a Play that comes before Awake works
 * too.
 */
#include "game/presentation/effects/ParticleEffect.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace SKV {

Platform::ParticleSystem& ParticleEffect::System() {
  if (!m_system) {
    m_system = gameObject().GetComponent<Platform::ParticleSystem>();
    if (!m_system) m_system = &gameObject().AddComponent<Platform::ParticleSystem>();
  }
  return *m_system.Get();
}

}  // namespace SKV
