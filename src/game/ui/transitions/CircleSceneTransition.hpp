#pragma once
// The circle wipe: a circle grows from a screen point until it covers the view, the game flow
// changes to the next state one frame after the cover curve's end, and the circle shrinks
// away when the uncovering is asked for. Its overlay blocks the view and touches meanwhile.

#include "game/menus/SceneTransition.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class Image;
}
namespace SKV::Managers {
class StateManager;
}

namespace SKV {

class CircleSceneTransition : public SceneTransition {
 public:
  // --- editor settings ---
  float animateRate = 2.0f;
  Platform::AnimationCurve onAnimation;
  Platform::AnimationCurve offAnimation;
  Platform::Ref<Platform::UI::Image> overlayImage;
  Platform::Ref<Platform::UI::Image> circleImage;

  float Progress() const noexcept { return progress; }
  void BeginTransition(EnumValue next, Platform::Vector3 targetPosition) override;
  void BeginDetransition() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Step(const Platform::AnimationCurve& curve);
  void ShowImages(bool shown);

  Managers::StateManager* _stateManager = nullptr;
  Platform::Vector2 target;
  float progress = 0.0f;
  float startingScale = 1.0f;
};

}  // namespace SKV
