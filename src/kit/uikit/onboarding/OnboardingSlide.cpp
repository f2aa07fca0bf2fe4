/*
 * Copies one slide's data into the widgets its template refers to. Filling comes in two parts:
 * Initialise handles texts, picture and custom slot, and SetRuntimeActions wires the buttons
 * separately. Unset widget references are skipped, so a template may leave out any of them.
 */
#include "kit/uikit/onboarding/OnboardingSlide.hpp"

#include "kit/uikit/support/ComponentsBelow.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit::Onboarding {

using namespace Platform;
using namespace Platform::UI;

void OnboardingSlide::Initialise(const OnboardingSlideData* slide) {
  if (!slide) return;
  SetRuntimeText(*slide);
  SetImage(slide->GetImage());
  SetCustomSlot(*slide);
}

void OnboardingSlide::SetRuntimeText(const OnboardingSlideData& slide) {
  SetTitle(slide.GetTitle());
  SetDescription(slide.GetDescription());
}

void OnboardingSlide::SetRuntimeActions(const OnboardingSlideData& slide) {
  SetAction(_primaryButton.Get(), &slide._primaryAction);
  SetAction(_secondaryButton.Get(), &slide._secondaryAction);
}

// An inactive action returns before a listener is added. Each active call adds one more listener
// and removes none, so calling this once per button keeps one click to one event.
void OnboardingSlide::SetAction(Button* button, const OnboardingAction* actionData, Text* textField) {
  if (!button || !actionData) return;
  if (!actionData->IsActive()) {
    button->gameObject().SetActive(false);
    return;
  }
  button->gameObject().SetActive(true);
  button->SetInteractable(true);
  if (!textField) textField = FirstComponentBelow<Text>(button->gameObject());
  if (textField) textField->SetText(actionData->Label().ToString());
  // The lambda holds its own shared pointer to the event, which keeps it alive even after the
  // slide data is gone.
  button->onClick().Add([onAction = actionData->_onAction] { onAction->Invoke(); });
}

// Each call with a custom piece instantiates another copy; without one the placeholder object is
// hidden.
void OnboardingSlide::SetCustomSlot(const OnboardingSlideData& data) {
  Transform* position = _customSlotPosition.Get();
  if (!position) return;
  const Template* slot = nullptr;
  if (data.GetCustomSlot(slot))
    Object::Instantiate(*slot, position, false);
  else
    position->gameObject().SetActive(false);
}

void OnboardingSlide::SetImage(std::shared_ptr<Sprite> sprite) {
  if (Image* image = _image.Get()) image->SetSprite(std::move(sprite));
}

void OnboardingSlide::SetTitle(std::string value) {
  if (Text* title = _title.Get()) title->SetText(std::move(value));
}

void OnboardingSlide::SetDescription(std::string value) {
  if (Text* description = _description.Get()) description->SetText(std::move(value));
}

}  // namespace Tessarine::UIKit::Onboarding
