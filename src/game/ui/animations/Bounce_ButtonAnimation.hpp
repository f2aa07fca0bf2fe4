#pragma once
// The bouncing button: a press plays the click sounds and a haptic tick and bounces the
// button's image along the bounce curve; onClick is raised when the bounce is over (or at
// once, without doAfterAnimation). A click during a bounce sounds but neither restarts it nor
// raises onClick.

#include <vector>

#include "game/core/managers/ESoundName.hpp"
#include "game/core/util/IButtonPressedAnimation.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::UI {
class Image;
}

namespace SKV::Managers {
class IAudioManager;
}

namespace SKV {

class Bounce_ButtonAnimation : public ButtonAnimation, public IButtonPressedAnimation {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> buttonImage;
  UI::AnimationCurveIds bounceCurveId = UI::AnimationCurveIds::BounceButton;
  float animateRate = 1.0f;
  bool m_playAudio = true;
  ESoundName uiSoundName = ESoundName::ui_Button_Select;
  std::vector<ESoundName> additionalUISounds;
  bool m_playHaptics = true;

  ESoundName UISound() const noexcept { return uiSoundName; }
  void SetUISound(ESoundName sound) noexcept { uiSoundName = sound; }
  // Takes the object's scale as the resting one again (a reused row calls it).
  void Reinit();
  void Pressed() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Platform::AnimationCurve bounceCurve;
  float animateTime = 0.0f;
  Platform::Vector3 startingScale = Platform::Vector3::one;
  Managers::IAudioManager* _audioManager = nullptr;
  // The click's sound draws: a button never shifts a race.
  Platform::RandomGenerator m_random;
};

}  // namespace SKV
