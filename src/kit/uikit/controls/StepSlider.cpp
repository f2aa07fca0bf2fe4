/*
 * Polls activeStepIndex each frame and moves the slider only when it differs from the last index
 * seen.
 */
#include "kit/uikit/controls/StepSlider.hpp"

namespace Tessarine::UIKit {

void StepSlider::OnEnable() {
  _previousStepIndex = activeStepIndex;
  MoveSliderToActiveStep();
}

void StepSlider::Update() {
  if (activeStepIndex == _previousStepIndex) return;
  MoveSliderToActiveStep();
  _previousStepIndex = activeStepIndex;
}

void StepSlider::MoveSliderToActiveStep() {
  Platform::UI::Slider* track = slider.Get();
  const int count = NumSteps();
  // An index outside the list leaves the slider where it is. With five steps, index 2 gives 2 / 4
  // = 0.5.
  if (!track || activeStepIndex < 0 || activeStepIndex >= count) return;
  // A single step has nowhere to go but the start.
  const float position = count > 1 ? static_cast<float>(activeStepIndex) / static_cast<float>(count - 1) : 0.0f;
  track->SetValue(position);
}

}  // namespace Tessarine::UIKit
