/*
 * Checks the account input widgets: a text field that validates what is typed, a row of boxes that
 * mirrors a hidden input, and a copy button. The fixture's two builders wire a widget's child
 * objects by hand and activate it last. Tests then change the text, or call the handler for a
 * changed value directly, and read the visible result from the icons, buttons and boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/account/CopyValueToClipboard.hpp"
#include "quillarc/root/account/InputFieldWithValidation.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "platform/vendors/Clipboard.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;

namespace {

class AccountInputs : public RootTests::RootTest {
 protected:
  UI::InputFieldWithValidation& EmailField(UI::ValidationMethod method) {
    Platform::GameObject& object = Platform::GameObject::Create("Field");
    // Kept inactive while its parts are attached, so that the field does not start up without an
    // input, button or icon.
    object.SetActive(false);
    auto& field = object.AddComponent<UI::InputFieldWithValidation>();
    field._validationMethod = method;
    field.inputField = &Platform::GameObject::Create("Input", object.transform()).AddComponent<Platform::UI::InputField>();
    field._submitButton = &Platform::GameObject::Create("Submit", object.transform()).AddComponent<Platform::UI::Button>();
    field.border = &Platform::GameObject::Create("Border", object.transform()).AddComponent<Platform::UI::Image>();
    field.icon = &Platform::GameObject::Create("Icon", object.transform()).AddComponent<Platform::UI::Image>();
    // Two separate sprites, so that comparing the pointer tells which verdict is shown.
    field.validIcon = Platform::Sprite::Create("tick", {8, 8});
    field.invalidIcon = Platform::Sprite::Create("cross", {8, 8});
    object.SetActive(true);
    return field;
  }
  VerificationCodeInput& CodeInput(int boxes) {
    Platform::GameObject& object = Platform::GameObject::Create("Code");
    object.SetActive(false);
    auto& input = object.AddComponent<VerificationCodeInput>();
    // Automatic selection is off because the tests pass values straight to the handler and need no
    // focused input.
    input._selectInputFieldAutomatically = false;
    input._codeInputField = &Platform::GameObject::Create("Hidden", object.transform()).AddComponent<Platform::UI::InputField>();
    for (int i = 0; i < boxes; ++i) {
      Platform::GameObject& box = Platform::GameObject::Create("Box", object.transform());
      auto& number = box.AddComponent<VerificationCodeInputNumber>();
      number._textBox = &Platform::GameObject::Create("Digit", box.transform()).AddComponent<Platform::UI::Text>();
      number._selectedVisuals = &Platform::GameObject::Create("Selected", box.transform());
      // The order of this list is the order of the digits: entry 0 shows the first character of
      // the code.
      input._passCodeNumberLabels.push_back(&number);
    }
    object.SetActive(true);
    input._onCodeInputCompleted.Add([this](const std::string& code) { completed.push_back(code); });
    return input;
  }
  // Draws the boxes as one string with "_" for an empty one, so the code 12 in four boxes reads
  // "12__".
  std::string Digits(const VerificationCodeInput& input) {
    std::string shown;
    for (const auto& box : input._passCodeNumberLabels) shown += box->HasNumber() ? box->_textBox->text() : "_";
    return shown;
  }
  std::vector<std::string> completed;
};

}  // namespace

TEST_F(AccountInputs, AnEmailFieldShowsItsVerdictAndGatesItsSubmitButton) {
  UI::InputFieldWithValidation& field = EmailField(UI::ValidationMethod::Email);
  EXPECT_FALSE(field.icon->gameObject().activeSelf()) << "empty: no icon";
  EXPECT_FALSE(field.border->gameObject().activeSelf());
  EXPECT_FALSE(field._submitButton->interactable());
  struct Case {
    const char* text;
    bool valid;
  };
  // An address needs a dot in its domain and may not contain a space, while dots and a plus before
  // the @ and further subdomains are accepted.
  for (const Case& c : {Case{"pilot", false}, Case{"pilot@example", false}, Case{"pilot@example.com", true},
                        Case{"pi lot@example.com", false}, Case{"a.b+c@sub.example.org", true}}) {
    field.inputField->SetText(c.text);
    EXPECT_EQ(field.IsValid(), c.valid) << c.text;
    EXPECT_EQ(field._submitButton->interactable(), c.valid) << c.text;
    EXPECT_EQ(field.icon->sprite(), c.valid ? field.validIcon : field.invalidIcon);
    EXPECT_TRUE(field.icon->gameObject().activeSelf());
  }
}

TEST_F(AccountInputs, ACustomFieldKeepsWhatItsOwnerDecided) {
  UI::InputFieldWithValidation& field = EmailField(UI::ValidationMethod::Custom);
  field.SetIsValid(true);
  // This text would fail as an email. The field stays valid because a custom field does not judge
  // its text again when it changes.
  field.inputField->SetText("anything at all");
  EXPECT_TRUE(field.IsValid());
  EXPECT_TRUE(field._submitButton->interactable());
}

TEST_F(AccountInputs, TheCodeBoxesFollowTheHiddenInput) {
  VerificationCodeInput& input = CodeInput(4);
  // Three characters were typed, so the typing position is box 3 although box 2 stays empty: the
  // position follows the length of the text, not the number of digits shown.
  input.OnInputValueChanged("12a");
  EXPECT_EQ(Digits(input), "12__") << "a non-digit leaves its box empty";
  EXPECT_TRUE(input._passCodeNumberLabels[3]->IsSelected()) << "the box at the typing position";
  EXPECT_TRUE(completed.empty());
  input.OnInputValueChanged("1234");
  EXPECT_EQ(completed, (std::vector<std::string>{"1234"}));
  // With all four characters typed there is no next box, so the last one is no longer marked.
  EXPECT_FALSE(input._passCodeNumberLabels[3]->IsSelected());
  input.OnInputValueChanged("12345");
  // The count of 1 is the earlier "1234"; the fifth character raises no second completion.
  EXPECT_EQ(completed.size(), 1u) << "longer than the boxes is never complete";
  input.ResetPassCode();
  EXPECT_EQ(Digits(input), "____");
}

TEST_F(AccountInputs, ABoxTakesSingleDigitsOnly) {
  VerificationCodeInput& input = CodeInput(1);
  input._passCodeNumberLabels[0]->SetNumber(7);
  // A number with two digits is refused as a whole: the box keeps its 7 and does not show part of
  // the 12.
  input._passCodeNumberLabels[0]->SetNumber(12);
  EXPECT_EQ(input._passCodeNumberLabels[0]->_textBox->text(), "7");
  EXPECT_EQ(Logged("[VerificationCodeInputNumber] Only single digit numbers are allowed. Number received was 12"), 1u);
}

TEST_F(AccountInputs, ACopyButtonPutsItsValueOnTheClipboard) {
  auto& copy = Platform::GameObject::Create("Copy").AddComponent<UI::CopyValueToClipboard>();
  copy.Value = "RACER-42";
  // The value is read when the copy is made, so it can be set after the component has been
  // created.
  copy.CopyToClipboard();
  EXPECT_EQ(Platform::Clipboard::GetText(), "RACER-42");
}
