#include "quillarc/root/account/VerificationCodeInput.hpp"

namespace Quillarc {

void VerificationCodeInput::OnEnable() {
  ResetPassCode();
  if (_selectInputFieldAutomatically && _codeInputField) _codeInputField->ActivateInputField();
}

void VerificationCodeInput::ResetPassCode() {
  if (_codeInputField) _codeInputField->SetTextWithoutNotify("");
  for (const auto& box : _passCodeNumberLabels) {
    if (!box) continue;
    box->ClearNumber();
    box->SetIsSelected(false);
  }
}

void VerificationCodeInput::OnInputSelectionChanged(bool selected) {
  const std::size_t typed = _codeInputField ? _codeInputField->text().size() : 0;
  for (std::size_t i = 0; i < _passCodeNumberLabels.size(); ++i)
    if (VerificationCodeInputNumber* box = _passCodeNumberLabels[i].Get()) box->SetIsSelected(selected && i == typed);
}

void VerificationCodeInput::OnInputValueChanged(const std::string& newValue) {
  const std::size_t boxes = _passCodeNumberLabels.size();
  for (std::size_t i = 0; i < boxes; ++i) {
    VerificationCodeInputNumber* box = _passCodeNumberLabels[i].Get();
    if (!box) continue;
    const bool digit = i < newValue.size() && newValue[i] >= '0' && newValue[i] <= '9';
    if (digit)
      box->SetNumber(static_cast<unsigned>(newValue[i] - '0'));
    else
      box->ClearNumber();
    box->SetIsSelected(newValue.size() != boxes && i == newValue.size());
  }
  if (newValue.size() != boxes) return;
  if (_codeInputField) _codeInputField->DeactivateInputField();
  _onCodeInputCompleted.Invoke(newValue);
}

}  // namespace Quillarc
