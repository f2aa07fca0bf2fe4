/*
 * Listens to two optional buttons while enabled, and each press adds stepSize to the slider or
 * takes it away.
 */
#include "kit/uikit/controls/UpdateSliderValueByIncrement.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void UpdateSliderValueByIncrement::UpdateValue(float newValue) {
  if (Slider* track = slider.Get()) track->SetValue(track->value() + newValue);
}

void UpdateSliderValueByIncrement::OnEnable() {
  if (Button* plus = incrementButton.Get()) {
    // stepSize is read at the press, so a changed step counts from the next press on.
    _incrementHandle = plus->onClick().Add([this] { UpdateValue(stepSize); });
    _listenedIncrement = Ref<Button>(plus);
  }
  if (Button* minus = decrementButton.Get()) {
    _decrementHandle = minus->onClick().Add([this] { UpdateValue(-stepSize); });
    _listenedDecrement = Ref<Button>(minus);
  }
}

void UpdateSliderValueByIncrement::OnDisable() {
  if (Button* plus = _listenedIncrement.Get()) plus->onClick().Remove(_incrementHandle);
  if (Button* minus = _listenedDecrement.Get()) minus->onClick().Remove(_decrementHandle);
  // Emptied so that a second disable finds no button to remove from.
  _listenedIncrement.Reset();
  _listenedDecrement.Reset();
}

}  // namespace Tessarine::UIKit
