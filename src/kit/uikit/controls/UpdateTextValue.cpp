/*
 * Passes strings, integers and floating-point numbers to one text, all through the string version
 * of UpdateText.
 */
#include "kit/uikit/controls/UpdateTextValue.hpp"

#include <array>

#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace TextUtilities {

void UpdateTextValue::UpdateText(std::string newValue) {
  if (Platform::UI::Text* text = textValueToUpdate.Get()) text->SetText(std::move(newValue));
}

void UpdateTextValue::UpdateText(int newValue) { UpdateText(std::to_string(newValue)); }

void UpdateTextValue::UpdateTextFromDouble(double newValue) {
  // Tested here as well, so that no number is formatted when there is no text to show it.
  if (!textValueToUpdate) return;
  std::string text;
  const std::array args{Quillarc::Framework::MakeFormatArg(newValue)};
  Quillarc::Framework::AppendComposite(text, "{0}", args);
  UpdateText(std::move(text));
}

}  // namespace TextUtilities
