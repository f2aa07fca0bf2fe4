#pragma once
// Moves a custom trail under the finger on a plane just in front of the pack while the pack
// waits to be cut (and a moment after), in the touch colour, with particles for touches and
// fast slices; otherwise the trail stops emitting and fades.

#include "game/cards/trails/CardsUI_CustomTrail.hpp"
#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace CardCollection {

class CardsUI_SliceTrail : public Platform::Behaviour {
 public:
  void Link(CardsUI_UnlockAnimation* unlockAnimation, CardsUI_CustomTrail* trail, Platform::ParticleSystem* sliceParticles,
            Platform::ParticleSystem* touchParticles);
  void Update() override;

  float _minSliceDistForParticles = 0.5f;
  float _continueEmittingLingerTime = 0.1f;
  Platform::Gradient _fadeColor;
  Platform::Gradient _touchColor;

 private:
  Platform::Ref<CardsUI_UnlockAnimation> _unlockAnimation;
  Platform::Ref<CardsUI_CustomTrail> _trailRenderer;
  Platform::Ref<Platform::ParticleSystem> _sliceParticles, _touchParticles;
  float _lastWaitToOpenUnscaledTime = -1000.0f;
};

}  // namespace CardCollection
