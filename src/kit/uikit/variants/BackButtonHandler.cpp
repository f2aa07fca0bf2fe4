/*
 * Shows one back button out of several and passes its click on as a single event. Visibility is
 * settled in one pass over the entries: the button of the chosen variant is wired and activated,
 * the others are unwired and deactivated. The handles kept in m_wired let wiring be repeated
 * without adding a second listener.
 */
#include "kit/uikit/variants/BackButtonHandler.hpp"

#include <algorithm>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::UIKit {

using Platform::UI::Button;

std::vector<BackButtonVariants> BackButtonHandler::AvailableVariants() const {
  std::vector<BackButtonVariants> variants;
  variants.reserve(backButtonVariants.size());
  for (const BackButtonVariantObject& entry : backButtonVariants) variants.push_back(entry.Variant());
  return variants;
}

void BackButtonHandler::Validate() {
  if (!backButtonVariants.empty()) SetButtonVisibilityBasedOnVariant();
}

// A button without a record first gets one with an empty handle, so first and repeated wiring take
// the same remove-then-add path. Two Validate calls in a row still leave one event per click.
void BackButtonHandler::Wire(Button& button) {
  auto wired = std::find_if(m_wired.begin(), m_wired.end(), [&](const WiredButton& w) { return w.button == &button; });
  if (wired == m_wired.end()) wired = m_wired.insert(m_wired.end(), WiredButton{&button, {}});
  button.onClick().Remove(wired->handle);
  wired->handle = button.onClick().Add([self = Platform::Ref<BackButtonHandler>(this)] {
    if (self) self->onBackButtonPressed.Invoke();
  });
}

// Clears the button's whole click event, not just the handle kept here, then drops its record
// along with records whose button is gone.
void BackButtonHandler::Unwire(Button& button) {
  button.onClick().Clear();
  std::erase_if(m_wired, [&](const WiredButton& w) { return !w.button || w.button == &button; });
}

void BackButtonHandler::SetVariant(BackButtonVariants, BackButtonVariantObject component) {
  Button* button = component.Button();
  if (!button) return;
  button->gameObject().SetActive(true);
  Unwire(*button);
  Wire(*button);
}

// The first loop checks all entries before the second changes anything, so one missing button
// leaves every button as it was.
void BackButtonHandler::SetButtonVisibilityBasedOnVariant() {
  for (const BackButtonVariantObject& entry : backButtonVariants) {
    if (!entry.Button()) {
      Platform::Console::LogError("BackButtonHandler: BackButtonVariants must have a button assigned", this);
      return;
    }
  }
  for (const BackButtonVariantObject& entry : backButtonVariants) {
    Button& button = *entry.Button();
    if (entry.Variant() == variantToUse) {
      Wire(button);
      button.gameObject().SetActive(true);
    } else {
      Unwire(button);
      button.gameObject().SetActive(false);
    }
  }
}

void BackButtonHandler::SetDisabledButtonVisuals(bool show) {
  if (show == _currentlyDisabled) return;
  _currentlyDisabled = show;
  if (Platform::GameObject* disabledLook = disabledButtonVisualObj.Get()) disabledLook->SetActive(show);
  for (const BackButtonVariantObject& entry : backButtonVariants) {
    Button* button = entry.Button();
    if (!button) continue;
    if (show) button->gameObject().SetActive(false);
    button->SetInteractable(!show);
  }
  // The disabled look deactivated all the buttons whatever their variant, so the chosen one has to
  // be activated again here.
  if (!show) SetButtonVisibilityBasedOnVariant();
}

}  // namespace Tessarine::UIKit
