#pragma once
// A rich text input of the account screens that validates what is typed (as an e-mail
// address, or as its owner says) and shows the verdict: border and icon in the valid or
// invalid colour, the matching icon, and a submit button that works only while valid. An
// empty field shows neither border nor icon.

#include <memory>
#include <string>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Quillarc::UI {

AERORIG_ENUM(ValidationMethod, int, (Custom, 0), (Email, 1));

class InputFieldWithValidation : public Platform::Behaviour {
 public:
  bool IsValid() const noexcept { return isValid; }
  void SetIsValid(bool valid);
  Platform::UI::InputField* InputField() const { return inputField.Get(); }

  // --- editor-set ---------------------------------------------------------------------------
  bool _clearTextOnEnable = true;
  ValidationMethod _validationMethod = ValidationMethod::Custom;
  std::string validColour;    // palette entry ids
  std::string invalidColour;
  std::shared_ptr<Platform::Sprite> validIcon;
  std::shared_ptr<Platform::Sprite> invalidIcon;
  Platform::Ref<Platform::UI::Button> _submitButton;
  Platform::Ref<Platform::UI::InputField> inputField;
  Platform::Ref<Platform::UI::Image> border;
  Platform::Ref<Platform::UI::ColorSynchronizer> borderColourSynchronizer;
  Platform::Ref<Platform::UI::Image> icon;
  Platform::Ref<Platform::UI::ColorSynchronizer> iconColourSynchronizer;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTextChanged();
  void Validate();
  void Refresh();

  bool isValid = false;
  Platform::EventHandle m_valueChanged;
};

}  // namespace Quillarc::UI
