#pragma once
// InputField: a text the player types. Clicking (or selecting) it focuses it; while focused,
// typed text and editing keys (EventSystem::InjectText, InjectKey) change it at its end.
//   characterLimit  most characters the text may hold (0: no limit), typed or set
//   contentType     what may be typed: IntegerNumber (digits, a leading '-'), DecimalNumber
//                   (also one '.'), Pin (digits), Alphanumeric (ASCII letters and digits),
//                   Name (letters, single spaces, one apostrophe; words capitalised),
//                   EmailAddress (letters, digits, one '@', single dots and
//                   !#$%&'*+-/=?^_`{|}~); Standard, Autocorrected, Password and Custom take
//                   anything. Setting the text passes it through the same rules
//   Submit          onSubmit, then the field loses focus (onEndEdit); a multi-line field
//                   with MultiLineNewline takes a line feed instead
//   Cancel          restores the text it had when focused, then onEndEdit
// onValueChanged fires whenever the text changes, except through SetTextWithoutNotify.
// The text component shows the text (asterisks for Password and Pin); the placeholder
// shows while the text is empty.

#include <string>
#include <string_view>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"

namespace Platform::UI {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  AERORIG_NESTED_ENUM(ContentType, int, (Standard, 0), (Autocorrected, 1), (IntegerNumber, 2),
                      (DecimalNumber, 3), (Alphanumeric, 4), (Name, 5), (EmailAddress, 6), (Password, 7),
                      (Pin, 8), (Custom, 9));
  AERORIG_NESTED_ENUM(LineType, int, (SingleLine, 0), (MultiLineSubmit, 1), (MultiLineNewline, 2));

  const std::string& text() const noexcept { return m_text; }
  void SetText(std::string_view text) { Set(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
  int characterLimit() const noexcept { return m_characterLimit; }
  void SetCharacterLimit(int limit) noexcept { m_characterLimit = limit < 0 ? 0 : limit; }
  ContentType contentType() const noexcept { return m_contentType; }
  void SetContentType(ContentType type);
  LineType lineType() const noexcept { return m_lineType; }
  void SetLineType(LineType type) noexcept { m_lineType = type; }
  bool readOnly() const noexcept { return m_readOnly; }
  void SetReadOnly(bool value) noexcept { m_readOnly = value; }

  Text* textComponent() const noexcept { return m_textComponent.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const noexcept { return m_placeholder.Get(); }
  void SetPlaceholder(Graphic* graphic);

  Event<const std::string&>& onValueChanged() noexcept { return m_onValueChanged; }
  Event<const std::string&>& onEndEdit() noexcept { return m_onEndEdit; }
  Event<const std::string&>& onSubmit() noexcept { return m_onSubmit; }
  Event<const std::string&>& onSelect() noexcept { return m_onSelectEvent; }
  Event<const std::string&>& onDeselect() noexcept { return m_onDeselectEvent; }

  bool isFocused() const noexcept { return m_focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnTextInput(std::string_view text) override;
  void OnTextKey(TextInputKey key) override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string_view text, bool sendCallback);
  // The character as it may be typed at the end of `text`, or 0 when refused.
  char32_t Validate(const std::string& text, char32_t ch) const;
  void Append(std::string_view typed, bool sendCallback);
  void Changed(bool sendCallback);
  void UpdateLabel();

  std::string m_text;
  std::string m_textAtFocus;
  int m_characterLimit = 0;
  ContentType m_contentType = ContentType::Standard;
  LineType m_lineType = LineType::SingleLine;
  bool m_readOnly = false;
  bool m_focused = false;
  Ref<Text> m_textComponent;
  Ref<Graphic> m_placeholder;
  Event<const std::string&> m_onValueChanged, m_onEndEdit, m_onSubmit, m_onSelectEvent, m_onDeselectEvent;
};

}  // namespace Platform::UI
