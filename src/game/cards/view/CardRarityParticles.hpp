#pragma once
// Plays the particle effect of one rarity behind the card being looked at.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace CardCollection {

class CardRarityParticles : public Platform::Behaviour {
 public:
  // One effect per rarity index.
  void SetEffects(std::vector<Platform::Ref<Platform::ParticleSystem>> effects) { _rarityParticles = std::move(effects); }

  void ShowRarityParticles(int rarity);
  void ResetRarityParticles();
  void ClearParticles();
  Platform::ParticleSystem* Current() const { return _currentParticles.Get(); }

 private:
  std::vector<Platform::Ref<Platform::ParticleSystem>> _rarityParticles;
  Platform::Ref<Platform::ParticleSystem> _currentParticles;
};

}  // namespace CardCollection
