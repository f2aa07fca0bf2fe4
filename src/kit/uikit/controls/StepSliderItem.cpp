/*
 * Fills a marker from its step's data and switches its look as the slider's value passes the
 * marker's threshold. Initialise and enabling both lead to Subscribe, so either may come first.
 */
#include "kit/uikit/controls/StepSliderItem.hpp"

#include "platform/engine/localization/Localization.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void StepSliderItem::Initialise(StepSlider& stepSlider, float valueForEnable, const StepData& data) {
  _slider = Ref<UI::Slider>(stepSlider.Slider());
  _sliderValueForEnable = valueForEnable;
  if (Text* text = label.Get()) text->SetText(Localization::Current().GetTranslation(data.Label));
  if (Image* image = icon.Get()) image->SetSprite(data.Icon);
  gameObject().SetName(data.StepName + " StepSliderItem");
  if (UI::Slider* track = _slider.Get()) OnSliderValueChanged(track->value());
  // Subscribe does nothing while a subscription is held, so the old one goes first in case the
  // slider differs. A disabled marker is left for OnEnable to subscribe.
  Unsubscribe();
  if (isActiveAndEnabled()) Subscribe();
}

void StepSliderItem::Subscribe() {
  UI::Slider* track = _slider.Get();
  if (!track || _subscribedSlider) return;
  _subscription = track->onValueChanged().Add([this](float value) { OnSliderValueChanged(value); });
  _subscribedSlider = Ref<UI::Slider>(track);
}

void StepSliderItem::Unsubscribe() {
  // Uses the slider that was subscribed to, which may no longer be _slider after a second
  // Initialise.
  if (UI::Slider* track = _subscribedSlider.Get()) track->onValueChanged().Remove(_subscription);
  _subscribedSlider = {};
}

void StepSliderItem::OnSliderValueChanged(float value) {
  const bool reached = value >= _sliderValueForEnable;
  if (GameObject* active = activeVisual.Get()) active->SetActive(reached);
  if (GameObject* inactive = inactiveVisual.Get()) inactive->SetActive(!reached);
  if (ColorSynchronizer* synchronizer = iconColourSynchronizer.Get())
    synchronizer->SetColorEntry(reached ? iconActiveColour : iconInactiveColour);
}

}  // namespace Tessarine::UIKit
