#pragma once
// ParticleSystem: an effect that emits particles. Headless nothing is simulated: a particle
// system is its play state and the particles of its last burst, so tests can see when an
// effect plays, where it is and when it is stopped and cleared.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(ParticleSystemStopBehavior, int, (StopEmittingAndClear, 0), (StopEmitting, 1));

class ParticleSystem final : public Behaviour {
 public:
  // Particles one Play emits.
  int burstCount() const noexcept { return m_burstCount; }
  void SetBurstCount(int count) noexcept { m_burstCount = count < 0 ? 0 : count; }

  // Starts (or restarts) the effect: a new burst.
  void Play();
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the particles alive; a playing system keeps playing.
  void Clear() noexcept { m_particleCount = 0; }

  bool isPlaying() const noexcept { return m_playing; }
  int particleCount() const noexcept { return m_particleCount; }
  int playCount() const noexcept { return m_playCount; }

 private:
  int m_burstCount = 30;
  int m_particleCount = 0;
  int m_playCount = 0;
  bool m_playing = false;
};

}  // namespace Platform
