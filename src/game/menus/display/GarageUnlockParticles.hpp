#pragma once
// The garage stand's confetti for a new item, started and stopped by the stand's animations.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class ParticleSystem;
}

namespace SKV {

class GarageUnlockParticles final : public Platform::Behaviour {
 public:
  std::vector<Platform::Ref<Platform::ParticleSystem>> confettiParticles;

  // Starts every system that is not already playing, so a running burst is not cut short.
  void PlayConfetti();
  void StopConfetti();
};

}  // namespace SKV
