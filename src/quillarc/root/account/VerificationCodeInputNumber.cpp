/*
 * Draws one digit and a selection marker, and raises an event when the box becomes selected.
 */
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"

namespace Quillarc {

void VerificationCodeInputNumber::SetNumber(unsigned number) {
  // A negative value converted to unsigned becomes very large, so it is refused here too and the
  // box keeps its text.
  if (number > 9) {
    Platform::Console::LogWarning(
        "[VerificationCodeInputNumber] Only single digit numbers are allowed. Number received was " +
        std::to_string(number));
    return;
  }
  if (_textBox) _textBox->SetText(std::to_string(number));
}

void VerificationCodeInputNumber::ClearNumber() {
  if (_textBox) _textBox->SetText("");
}

bool VerificationCodeInputNumber::HasNumber() const { return _textBox && !_textBox->text().empty(); }

void VerificationCodeInputNumber::SetIsSelected(bool selected) {
  // Selecting an already selected box raises nothing. State and visuals are updated before the
  // event, so handlers see the new selection.
  const bool became = selected && !_isSelected;
  _isSelected = selected;
  if (_selectedVisuals) _selectedVisuals->SetActive(selected);
  if (became) _onSelected.Invoke();
}

}  // namespace Quillarc
