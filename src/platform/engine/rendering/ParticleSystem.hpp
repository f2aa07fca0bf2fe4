#pragma once
// ParticleSystem: an effect that emits particles. Headless nothing is simulated: a particle
// system is its play state, the particles of its last burst and the settings the game gives
// it (emission, burst range, start size and colour, colour and size over life), so tests can
// see when an effect plays, how strongly, where it is and when it is stopped and cleared.
//
// Play and Stop reach the systems on child objects too unless asked not to, as the engine's do.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {

AERORIG_ENUM(ParticleSystemStopBehavior, int, (StopEmittingAndClear, 0), (StopEmitting, 1));

// A setting that is either one value or a range drawn from between two.
struct ParticleMinMax {
  float min = 0.0f;
  float max = 0.0f;
  constexpr ParticleMinMax() = default;
  constexpr ParticleMinMax(float value) : min(value), max(value) {}  // NOLINT: a constant converts
  constexpr ParticleMinMax(float min_, float max_) : min(min_), max(max_) {}
  friend constexpr bool operator==(ParticleMinMax, ParticleMinMax) = default;
};

class ParticleSystem final : public Behaviour {
 public:
  // Particles one Play emits.
  int burstCount() const noexcept { return m_burstCount; }
  void SetBurstCount(int count) noexcept { m_burstCount = count < 0 ? 0 : count; }
  // Starts (or restarts) the effect: a new burst.
  void Play();
  void Play(bool withChildren);
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Stop(bool withChildren, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the particles alive; a playing system keeps playing.
  void Clear() noexcept { m_particleCount = 0; }
  bool isPlaying() const noexcept { return m_playing; }
  bool isStopped() const noexcept { return !m_playing; }
  int particleCount() const noexcept { return m_particleCount; }
  int playCount() const noexcept { return m_playCount; }

  // --- emission: particles per second, and the first burst's count range ------------------
  ParticleMinMax rateOverTime() const noexcept { return m_rateOverTime; }
  void SetRateOverTime(ParticleMinMax rate) noexcept { m_rateOverTime = rate; }
  ParticleMinMax firstBurstCount() const noexcept { return m_firstBurst; }
  void SetFirstBurstCount(ParticleMinMax count) noexcept { m_firstBurst = count; }

  // --- main module --------------------------------------------------------------------------
  ParticleMinMax startSize() const noexcept { return m_startSize; }
  void SetStartSize(ParticleMinMax size) noexcept { m_startSize = size; }
  Color startColor() const noexcept { return m_startColor; }
  void SetStartColor(Color color) noexcept { m_startColor = color; }

  // --- over the particles' lives (0 at birth, 1 at death) ----------------------------------
  const Gradient& colorOverLifetime() const noexcept { return m_colorOverLifetime; }
  void SetColorOverLifetime(const Gradient& gradient) { m_colorOverLifetime = gradient; }
  const AnimationCurve& sizeOverLifetime() const noexcept { return m_sizeOverLifetime; }
  void SetSizeOverLifetime(const AnimationCurve& curve) { m_sizeOverLifetime = curve; }

 private:
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);

  int m_burstCount = 30;
  int m_particleCount = 0;
  int m_playCount = 0;
  bool m_playing = false;
  ParticleMinMax m_rateOverTime{10.0f};
  ParticleMinMax m_firstBurst{0.0f};
  ParticleMinMax m_startSize{1.0f};
  Color m_startColor = Color::white;
  Gradient m_colorOverLifetime;
  AnimationCurve m_sizeOverLifetime;
};

}  // namespace Platform
