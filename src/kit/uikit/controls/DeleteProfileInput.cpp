/*
 * Compares the field's text with the confirmation word and pushes the outcome to the icon and both
 * colour synchronizers. The field's change event, heard only while enabled, and SetIsValid both
 * end in Validate, which works the flag out afresh from the text.
 */
#include "kit/uikit/controls/DeleteProfileInput.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

bool DeleteProfileInput::MatchesIgnoringCase(const std::string& text, const std::string& word) {
  // Both sides folded: a word set with capitals still matches, and no language's casing
  // rules (a dotless i, say) decide whether the player typed it.
  icu::UnicodeString typed = icu::UnicodeString::fromUTF8(text);
  icu::UnicodeString expected = icu::UnicodeString::fromUTF8(word);
  return typed.foldCase(U_FOLD_CASE_DEFAULT) == expected.foldCase(U_FOLD_CASE_DEFAULT);
}

void DeleteProfileInput::SetIsValid(bool value) {
  isValid = value;
  Validate();
}

void DeleteProfileInput::OnEnable() {
  if (UI::InputField* field = inputField.Get()) {
    _textHandle = field->onValueChanged().Add([this](const std::string&) { Validate(); });
    // Remembers which field holds the handler, so that OnDisable removes it from that one even if
    // inputField has been pointed elsewhere meanwhile.
    _listenedField = Ref<UI::InputField>(field);
  }
}

void DeleteProfileInput::OnDisable() {
  if (UI::InputField* field = _listenedField.Get()) field->onValueChanged().Remove(_textHandle);
  _listenedField.Reset();
}

void DeleteProfileInput::Validate() {
  const UI::InputField* field = inputField.Get();
  // Without a field the result is invalid. "DELETE" matches "delete", but a trailing space makes
  // it fail, as nothing is trimmed.
  isValid = field && MatchesIgnoringCase(field->text(), comparisonString);
  if (Image* stateIcon = icon.Get()) stateIcon->SetSprite(isValid ? validIcon : invalidIcon);
  const std::string& colour = isValid ? validColour : invalidColour;
  if (ColorSynchronizer* sync = iconColourSynchronizer.Get()) sync->SetColorEntry(colour);
  if (ColorSynchronizer* sync = borderColourSynchronizer.Get()) sync->SetColorEntry(colour);
}

}  // namespace Tessarine::UIKit
