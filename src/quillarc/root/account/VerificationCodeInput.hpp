#pragma once
// A one-time code shown as a row of digit boxes over one hidden text input: the box at the
// typing position is the selected one, and the code is reported once it has as many
// characters as there are boxes.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"

namespace Quillarc {

class VerificationCodeInput : public Platform::Behaviour {
 public:
  // A template's code entry: this component on `host`, a digit box under it for each digit,
  // and the hidden input, which takes a pin of `digits`, its typing shown in the boxes.
  static VerificationCodeInput& MakeOn(Platform::GameObject& host, Platform::UI::InputField& field, int digits);
  void ResetPassCode();
  // Bound to the hidden input's selection and value changes.
  void OnInputSelectionChanged(bool selected);
  void OnInputValueChanged(const std::string& newValue);

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Event<const std::string&> _onCodeInputCompleted;
  bool _selectInputFieldAutomatically = true;
  Platform::Ref<Platform::UI::InputField> _codeInputField;
  std::vector<Platform::Ref<VerificationCodeInputNumber>> _passCodeNumberLabels;

 protected:
  void OnEnable() override;
};

}  // namespace Quillarc
