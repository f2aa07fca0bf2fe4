#pragma once
// UpdateSliderValueByIncrement: plus and minus buttons beside a slider, each press moving
// it by one step.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Slider.hpp"

namespace Tessarine::UIKit {

class UpdateSliderValueByIncrement : public Platform::Behaviour {
 public:
  // --- editor settings ---
  float stepSize = 1.0f;
  Platform::Ref<Platform::UI::Slider> slider;
  Platform::Ref<Platform::UI::Button> incrementButton;
  Platform::Ref<Platform::UI::Button> decrementButton;

  // Moves the slider by `newValue` (negative: down).
  void UpdateValue(float newValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The buttons the listeners went on, so they come off the same ones.
  Platform::Ref<Platform::UI::Button> _listenedIncrement;
  Platform::Ref<Platform::UI::Button> _listenedDecrement;
  Platform::EventHandle _incrementHandle;
  Platform::EventHandle _decrementHandle;
};

}  // namespace Tessarine::UIKit
