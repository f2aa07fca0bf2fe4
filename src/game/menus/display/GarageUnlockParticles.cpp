/*
 * Starts and stops a set of particle systems, skipping empty references and systems already in the
 * wanted state, so a repeated call does not disturb them.
 */
#include "game/menus/display/GarageUnlockParticles.hpp"

#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV {

void GarageUnlockParticles::PlayConfetti() {
  for (const auto& ref : confettiParticles)
    if (Platform::ParticleSystem* particles = ref.Get(); particles && !particles->isPlaying()) particles->Play();
}

void GarageUnlockParticles::StopConfetti() {
  for (const auto& ref : confettiParticles)
    if (Platform::ParticleSystem* particles = ref.Get(); particles && !particles->isStopped()) particles->Stop();
}

}  // namespace SKV
