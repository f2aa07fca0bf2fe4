#pragma once
// StepSliderItem: the marker of one step of a StepSlider. It counts as reached once the
// slider's value is at or past its own position, and shows its active or inactive look.

#include <string>

#include "kit/uikit/controls/StepSlider.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit {

class StepSliderItem : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::GameObject> activeVisual;
  Platform::Ref<Platform::GameObject> inactiveVisual;
  Platform::Ref<Platform::UI::Text> label;
  Platform::Ref<Platform::UI::Image> icon;
  Platform::Ref<Platform::UI::ColorSynchronizer> iconColourSynchronizer;
  std::string iconActiveColour;
  std::string iconInactiveColour;

  void Initialise(StepSlider& stepSlider, float valueForEnable, const StepData& data);

  Platform::UI::Slider* slider() const { return _slider.Get(); }
  float sliderValueForEnable() const noexcept { return _sliderValueForEnable; }

 protected:
  void OnEnable() override { Subscribe(); }
  void OnDisable() override { Unsubscribe(); }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnSliderValueChanged(float value);

  Platform::Ref<Platform::UI::Slider> _slider;
  float _sliderValueForEnable = 0.0f;
  Platform::Ref<Platform::UI::Slider> _subscribedSlider;
  Platform::EventHandle _subscription;
};

}  // namespace Tessarine::UIKit
