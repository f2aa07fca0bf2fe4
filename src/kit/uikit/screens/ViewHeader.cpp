/*
 * Fills in the header's missing references, then applies the title and the three visibility
 * switches. Initialise can run any number of times, since each run starts again from the settings
 * and the plain localised title, so wait tags do not pile up.
 */
#include "kit/uikit/screens/ViewHeader.hpp"

#include "kit/uikit/variants/BackButtonHandler.hpp"
#include "kit/uikit/support/ComponentsBelow.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Tessarine::UIKit {

void ViewHeader::Initialise() {
  // Only an empty reference is searched for, so one set in the editor is kept. This precedes
  // UpdateScreenLabel, which has no effect without a label.
  if (!label) label = FirstComponentBelow<Platform::UI::Text>(gameObject());
  if (!backButton) backButton = FirstComponentBelow<BackButtonHandler>(gameObject());
  UpdateScreenLabel();
  ToggleBackButton(useBackButton);
  ToggleLabel(useLabel);
  ToggleActions(useActions);
}

void ViewHeader::UpdateScreenLabel() {
  std::string title = labelLocalization.ToString();
  // An empty translation shows the placeholder, so that an unset title is noticeable.
  SetLabel(title.empty() ? kMissingTitle : std::move(title));
}

void ViewHeader::SetLabel(std::string text) {
  Platform::UI::Text* target = label.Get();
  if (!target) return;
  // Exactly zero means no tag; the title then goes out unchanged.
  if (animationDelay != 0.0f) {
    // The animator reads the delay back in the invariant culture, whatever the device's.
    std::string tagged = "<waitfor=";
    Quillarc::Framework::AppendFloating(tagged, animationDelay, true, {});
    tagged += '>';
    text = tagged + text;
  }
  target->SetText(std::move(text));
}

void ViewHeader::ToggleBackButton(bool show) {
  if (BackButtonHandler* button = backButton.Get()) button->gameObject().SetActive(show);
}

void ViewHeader::ToggleLabel(bool show) {
  if (Platform::UI::Text* text = label.Get()) text->gameObject().SetActive(show);
}

void ViewHeader::ToggleActions(bool show) {
  if (Platform::GameObject* area = actions.Get()) area->SetActive(show);
}

}  // namespace Tessarine::UIKit
