#pragma once
// UpdateTextValue: writes strings and numbers into a text, for editor events that carry a
// value. Every setter does nothing without a text.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace TextUtilities {

class UpdateTextValue : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> textValueToUpdate;

  void UpdateText(std::string newValue);
  void UpdateText(int newValue);
  // "{0}" of the double: its shortest text that reads back the same.
  void UpdateTextFromDouble(double newValue);
  // Widened to a double first, so 0.1f shows the digits of the float's value, not "0.1".
  void UpdateText(float newValue) { UpdateTextFromDouble(static_cast<double>(newValue)); }
};

}  // namespace TextUtilities
