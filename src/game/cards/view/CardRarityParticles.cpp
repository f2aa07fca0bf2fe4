/*
 * Tracks one current rarity effect: showing a rarity clears the one before and plays the effect at
 * that index, while the two stopping methods go through all effects and then forget the current
 * one.
 */
#include "game/cards/view/CardRarityParticles.hpp"

#include "platform/engine/core/Console.hpp"

namespace CardCollection {

void CardRarityParticles::ShowRarityParticles(int rarity) {
  if (Platform::ParticleSystem* current = _currentParticles.Get()) {
    current->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  _currentParticles = nullptr;
  Platform::Console::Log("[Particles] Show rarity particles: " + std::to_string(rarity));
  // The previous effect is already cleared, so an index outside the list, such as -1, simply ends
  // it.
  if (rarity < 0 || rarity >= static_cast<int>(_rarityParticles.size())) return;
  Platform::ParticleSystem* effect = _rarityParticles[static_cast<std::size_t>(rarity)].Get();
  if (!effect || effect->isPlaying()) return;
  _currentParticles = effect;
  effect->Play();
}

void CardRarityParticles::ResetRarityParticles() {
  Platform::Console::Log("[Particles] Reset all particles");
  for (auto& effect : _rarityParticles)
    if (effect && effect->isPlaying()) effect->Stop();
  _currentParticles = nullptr;
}

void CardRarityParticles::ClearParticles() {
  Platform::Console::Log("[Particles] Clear all particles");
  // Clears particles already in the air too.
  for (auto& effect : _rarityParticles)
    if (effect && effect->isPlaying()) effect->Stop(Platform::ParticleSystemStopBehavior::StopEmittingAndClear);
  _currentParticles = nullptr;
}

}  // namespace CardCollection
