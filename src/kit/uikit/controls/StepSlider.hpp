#pragma once
// StepSlider: a slider that stands on one of a list of named steps. Code outside writes
// activeStepIndex; the slider follows it on the next frame (and when enabled). Step i of n
// sits at i / (n - 1).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Tessarine::UIKit {

struct StepData {
  std::string StepName;
  std::string Label;  // a localisation term
  std::shared_ptr<Platform::Sprite> Icon;
  Platform::Template Marker;  // what a marker of this step is built from
};

class StepSlider : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<StepData> steps;
  Platform::Ref<Platform::UI::Slider> slider;
  Platform::Ref<Platform::Transform> stepsParent;
  bool turnRaycastTargetsOff = false;

  int activeStepIndex = 0;

  Platform::UI::Slider* Slider() const { return slider.Get(); }
  int NumSteps() const noexcept { return static_cast<int>(steps.size()); }
  int previousStepIndex() const noexcept { return _previousStepIndex; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void MoveSliderToActiveStep();

  int _previousStepIndex = 0;
};

}  // namespace Tessarine::UIKit
