#include "quillarc/root/account/InputFieldWithValidation.hpp"

#include "quillarc/auth/EmailValidation.hpp"

namespace Quillarc::UI {

void InputFieldWithValidation::SetIsValid(bool valid) {
  isValid = valid;
  Refresh();
}

void InputFieldWithValidation::OnEnable() {
  if (Platform::UI::InputField* field = inputField.Get()) {
    if (_clearTextOnEnable) field->SetText("");
    m_valueChanged = field->onValueChanged().Add([this](const std::string&) { OnTextChanged(); });
  }
  Validate();
  Refresh();
}

void InputFieldWithValidation::OnDisable() {
  if (Platform::UI::InputField* field = inputField.Get()) field->onValueChanged().Remove(m_valueChanged);
  m_valueChanged = {};
}

void InputFieldWithValidation::OnTextChanged() {
  Validate();
  Refresh();
}

void InputFieldWithValidation::Validate() {
  // A custom field keeps whatever its owner decided.
  if (_validationMethod != ValidationMethod::Email) return;
  const Platform::UI::InputField* field = inputField.Get();
  isValid = Quillarc::EmailValidation::IsEmailValid(field ? field->text() : std::string());
}

void InputFieldWithValidation::Refresh() {
  const Platform::UI::InputField* field = inputField.Get();
  const bool typed = field && !field->text().empty();
  if (icon) {
    icon->gameObject().SetActive(typed);
    icon->SetSprite(isValid ? validIcon : invalidIcon);
  }
  if (border) border->gameObject().SetActive(typed);
  const std::string& colour = isValid ? validColour : invalidColour;
  if (borderColourSynchronizer) borderColourSynchronizer->SetColorEntry(colour);
  if (iconColourSynchronizer) iconColourSynchronizer->SetColorEntry(colour);
  if (_submitButton) _submitButton->SetInteractable(isValid);
}

}  // namespace Quillarc::UI
