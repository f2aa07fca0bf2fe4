/*
 * Holds an edited string, filters what enters it by content type, line type and character limit,
 * and shows it in a label. Typed text runs from OnTextInput through Append and Validate to
 * Changed, which refreshes the label and then notifies listeners; Set takes the same filter.
 * Typing and keys count only between ActivateInputField and DeactivateInputField, which share
 * m_focused. Activation also stores the text that Cancel restores.
 */
#include "platform/engine/ui/controls/InputField.hpp"

#include <algorithm>

#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/SimulatedKeyboard.hpp"
#include "platform/engine/core/TextEncoding.hpp"

namespace Platform::UI {

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, then decodes from there:
// for the two bytes C3 A9 it moves from index 1 to 0. Returns 0 for empty text.
char32_t Last(const std::string& text) {
  if (text.empty()) return 0;
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return TextEncoding::Decode(text, i);
}

bool Contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

}  // namespace

void InputField::SetContentType(ContentType type) {
  m_contentType = type;
  // The other content types force a single line. Text already in the field is not filtered again;
  // just the label is redrawn, since masking may have changed.
  if (type != ContentType::Standard && type != ContentType::Autocorrected && type != ContentType::Custom)
    m_lineType = LineType::SingleLine;
  UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
  m_textComponent = text;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  m_placeholder = graphic;
  UpdateLabel();
}

// Decides on one character given the text before it: returns 0 to reject it, or the character to
// append, which may differ from the one typed. Since typing goes at the end, an empty text means
// the first position, the one place a minus sign is accepted.
char32_t InputField::Validate(const std::string& text, char32_t ch) const {
  switch (m_contentType) {
    case ContentType::IntegerNumber:
      if (IsDigit(ch)) return ch;
      return ch == '-' && text.empty() ? ch : 0;
    case ContentType::DecimalNumber:
      if (IsDigit(ch)) return ch;
      if (ch == '-') return text.empty() ? ch : 0;
      return ch == '.' && !Contains(text, '.') ? ch : 0;
    case ContentType::Pin:
      return IsDigit(ch) ? ch : 0;
    case ContentType::Alphanumeric:
      return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
    // Capitalises the first letter of each word and lowers the rest, allowing single spaces and
    // one apostrophe in the whole text: "mary o'NEIL" becomes "Mary O'neil", as an apostrophe does
    // not start a word.
    case ContentType::Name: {
      char32_t last = Last(text);
      bool wordStart = text.empty() || last == ' ';
      if (IsAsciiLetter(ch)) {
        if (wordStart && IsLower(ch)) return ch - 'a' + 'A';
        if (!wordStart && IsUpper(ch)) return ch - 'A' + 'a';
        return ch;
      }
      if (ch == ' ') return !text.empty() && last != ' ' && last != '\'' ? ch : 0;
      if (ch == '\'') return !wordStart && last != '\'' && !Contains(text, '\'') ? ch : 0;
      return 0;
    }
    case ContentType::EmailAddress:
      if (IsDigit(ch) || IsAsciiLetter(ch)) return ch;
      if (ch == '@') return !Contains(text, '@') ? ch : 0;
      if (ch == '.') return !text.empty() && Last(text) != '.' ? ch : 0;
      // The range test must come before the narrowing cast: U+0121 would otherwise be cut to 0x21
      // and pass as an exclamation mark.
      return ch < 0x80 && kEmailSpecials.find(static_cast<char>(ch)) != std::string_view::npos ? ch : 0;
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom:
      return ch;
  }
  return ch;
}

void InputField::Append(std::string_view typed, bool sendCallback) {
  bool multiLine = m_lineType != LineType::SingleLine;
  bool changed = false;
  for (std::size_t i = 0; i < typed.size();) {
    // Decode moves i past the character it reads, which is why the loop has no increment and may
    // use continue freely.
    char32_t ch = TextEncoding::Decode(typed, i);
    if (ch == 0 || ((ch == '\n' || ch == '\t' || ch == '\r') && !multiLine)) continue;
    // The limit counts characters, not bytes, and zero or less means no limit. Characters accepted
    // earlier in the same call stay.
    if (m_characterLimit > 0 && TextEncoding::Length(m_text) >= static_cast<std::size_t>(m_characterLimit))
      break;
    char32_t accepted = Validate(m_text, ch);
    if (accepted == 0) continue;
    TextEncoding::Append(m_text, accepted);
    changed = true;
  }
  if (changed) Changed(sendCallback);
}

// Replays the new text through the filter from empty, so an integer field turns "1-2" into "12".
// Append is kept silent and the results are compared afterwards, giving listeners at most one
// call, and none when the filtered text equals the old. The final Changed also refreshes the label
// when nothing was accepted.
void InputField::Set(std::string_view text, bool sendCallback) {
  std::string before = m_text;
  m_text.clear();
  Append(text, false);
  if (m_text != before) Changed(sendCallback);
}

void InputField::Changed(bool sendCallback) {
  UpdateLabel();
  if (sendCallback) m_onValueChanged.Invoke(m_text);
}

void InputField::UpdateLabel() {
  if (Text* label = m_textComponent.Get()) {
    bool hidden = m_contentType == ContentType::Password || m_contentType == ContentType::Pin;
    // One star per character rather than per byte, so the mask's length matches what was typed.
    label->SetText(hidden ? std::string(TextEncoding::Length(m_text), '*') : m_text);
  }
  if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty());
}

// --- focus and typing ------------------------------------------------------------------------

void InputField::ActivateInputField() {
  if (m_focused || !IsActive() || !IsInteractable()) return;
  // Set before selecting the object, because selection can come back through OnSelect into this
  // method, where the focus test then ends it. The alreadySelecting test avoids starting a
  // selection from within another.
  m_focused = true;
  m_textAtFocus = m_text;
  if (EventSystem* events = EventSystem::current();
      events && events->currentSelectedGameObject() != &gameObject() && !events->alreadySelecting())
    events->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  // Cleared before the event, so a listener that disables or deselects the field does not raise
  // onEndEdit a second time.
  m_focused = false;
  m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  m_onSelectEvent.Invoke(m_text);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  // Editing ends first, so onEndEdit is raised before the deselect event.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
  m_onDeselectEvent.Invoke(m_text);
}

void InputField::OnTextInput(std::string_view text) {
  if (!m_focused || m_readOnly) return;
  SimulatedKeyboard::PressKey();
  Append(text, true);
}

void InputField::OnTextKey(TextInputKey key) {
  if (!m_focused) return;
  if (key == TextInputKey::Submit && m_lineType != LineType::MultiLineNewline)
    SimulatedKeyboard::PressDone();
  else
    SimulatedKeyboard::PressKey();
  switch (key) {
    case TextInputKey::Backspace:
      if (m_readOnly || m_text.empty()) return;
      TextEncoding::PopBack(m_text);
      Changed(true);
      return;
    case TextInputKey::Submit:
      // Here Submit is a line break, not the end of editing: focus stays and onSubmit is not
      // raised.
      if (m_lineType == LineType::MultiLineNewline) {
        if (!m_readOnly) Append("\n", true);
        return;
      }
      m_onSubmit.Invoke(m_text);
      DeactivateInputField();
      return;
    case TextInputKey::Cancel:
      // The old text is restored before editing ends, so onEndEdit reports it: focus on "abc",
      // type "d", cancel, and listeners get "abc". Unchanged text raises no value change.
      if (m_text != m_textAtFocus) {
        m_text = m_textAtFocus;
        Changed(true);
      }
      DeactivateInputField();
      return;
  }
}

// Disabling the field while it has focus ends the edit, so onEndEdit is still raised with the
// current text.
void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace Platform::UI
