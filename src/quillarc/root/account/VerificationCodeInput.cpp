/*
 * Mirrors the text of one input field into a row of digit boxes and raises an event when the row
 * is full. The field holds the typed code, and the boxes are redrawn from it on each value change.
 * Enabling the component clears both, then focuses the field if that is switched on.
 */
#include "quillarc/root/account/VerificationCodeInput.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Quillarc {

namespace {

Platform::GameObject& Box(const char* name, Platform::GameObject& parent) {
  Platform::GameObject& child = Platform::GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

}  // namespace

VerificationCodeInput& VerificationCodeInput::MakeOn(Platform::GameObject& host, Platform::UI::InputField& field,
                                                     int digits) {
  field.SetContentType(Platform::UI::InputField::ContentType::Pin);
  field.SetCharacterLimit(digits);
  auto& code = host.AddComponent<VerificationCodeInput>();
  code._codeInputField = &field;
  for (int i = 0; i < digits; ++i) {
    Platform::GameObject& box = Box("Digit", host);
    auto& digit = box.AddComponent<VerificationCodeInputNumber>();
    digit._textBox = &Box("Text", box).AddComponent<Platform::UI::Text>();
    digit._selectedVisuals = &Box("Selected", box);
    code._passCodeNumberLabels.push_back(&digit);
  }
  // The listener belongs to the field, which may outlive this component, so it holds a Ref and
  // does nothing once the component is gone.
  field.onValueChanged().Add([boxes = Platform::Ref<VerificationCodeInput>(&code)](const std::string& text) {
    if (VerificationCodeInput* alive = boxes.Get()) alive->OnInputValueChanged(text);
  });
  return code;
}

void VerificationCodeInput::OnEnable() {
  ResetPassCode();
  if (_selectInputFieldAutomatically && _codeInputField) _codeInputField->ActivateInputField();
}

void VerificationCodeInput::ResetPassCode() {
  // Cleared without notifying, so OnInputValueChanged does not run; the loop below empties the
  // boxes itself and leaves none selected.
  if (_codeInputField) _codeInputField->SetTextWithoutNotify("");
  for (const auto& box : _passCodeNumberLabels) {
    if (!box) continue;
    box->ClearNumber();
    box->SetIsSelected(false);
  }
}

void VerificationCodeInput::OnInputSelectionChanged(bool selected) {
  // The length typed so far is also the index of the next box: after three characters it is box 3,
  // the fourth. With a full row the index is past the end and no box is selected.
  const std::size_t typed = _codeInputField ? _codeInputField->text().size() : 0;
  for (std::size_t i = 0; i < _passCodeNumberLabels.size(); ++i)
    if (VerificationCodeInputNumber* box = _passCodeNumberLabels[i].Get()) box->SetIsSelected(selected && i == typed);
}

void VerificationCodeInput::OnInputValueChanged(const std::string& newValue) {
  const std::size_t boxes = _passCodeNumberLabels.size();
  for (std::size_t i = 0; i < boxes; ++i) {
    VerificationCodeInputNumber* box = _passCodeNumberLabels[i].Get();
    if (!box) continue;
    // The row is redrawn from the whole text, so deleting and pasting need no separate handling.
    // With "12" in six boxes, the first two show 1 and 2, the rest are cleared and box 2 is
    // selected.
    const bool digit = i < newValue.size() && newValue[i] >= '0' && newValue[i] <= '9';
    if (digit)
      box->SetNumber(static_cast<unsigned>(newValue[i] - '0'));
    else
      box->ClearNumber();
    box->SetIsSelected(newValue.size() != boxes && i == newValue.size());
  }
  if (newValue.size() != boxes) return;
  // The field is released before the code is reported, so a handler that clears or focuses it
  // again is not undone here.
  if (_codeInputField) _codeInputField->DeactivateInputField();
  _onCodeInputCompleted.Invoke(newValue);
}

}  // namespace Quillarc
