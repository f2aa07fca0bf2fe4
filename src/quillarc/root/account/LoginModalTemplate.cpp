#include "quillarc/root/account/LoginModalTemplate.hpp"

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"
#include "quillarc/root/account/LoginModal.hpp"
#include "quillarc/root/account/TemplateParts.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"
#include "quillarc/root/utils/gameNameFormat.hpp"

namespace Quillarc::UI {

namespace {

using Platform::GameObject;
using namespace TemplateParts;


void Close(LoginModal&) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

GameObject& EmailEntry(GameObject& panel, LoginModal& modal) {
  modal._emailEntryTitleText = &Label("Title", panel);
  modal._emailEntryBodyText = &Label("Body", panel);
  Label("GameName", panel).gameObject().AddComponent<gameNameFormat>();
  Platform::UI::InputField& email = Field("EmailInput", panel);
  email.SetContentType(Platform::UI::InputField::ContentType::EmailAddress);
  const Platform::Ref<LoginModal> bound(&modal);
  email.onSubmit().Add([bound](const std::string& text) {
    if (LoginModal* target = bound.Get()) target->SubmitEmail(text);
  });
  const Platform::Ref<Platform::UI::InputField> typed(&email);
  Child("Submit", panel).AddComponent<Platform::UI::Button>().onClick().Add([bound, typed] {
    if (LoginModal* target = bound.Get(); target && typed) target->SubmitEmail(*typed.Get());
  });
  return panel;
}

GameObject& CodeEntry(GameObject& panel, LoginModal& modal) {
  modal._emailText = &Label("Email", panel);
  Platform::UI::InputField& field = Field("CodeInput", panel);
  VerificationCodeInput& code = VerificationCodeInput::MakeOn(panel, field, kCodeDigits);
  const Platform::Ref<LoginModal> bound(&modal);
  code._onCodeInputCompleted.Add([bound](const std::string& entered) {
    if (LoginModal* target = bound.Get()) target->SubmitVerificationCode(entered);
  });
  return panel;
}

// The flow's texts: the terms of the sign-in, the address linking and the guest's purchase.
std::vector<LoginModal::LoginFlowLocalization> FlowTexts() {
  return {
      {"LoginToAccount", "Quillarc/LOGIN_TITLE", "Quillarc/LOGIN_BODY", "Quillarc/LOGIN_SUCCESS_TITLE",
       "Quillarc/LOGIN_SUCCESS_BODY", "Quillarc/LOGIN_SUCCESS_BUTTON", "Quillarc/LOGIN_FAIL_TITLE"},
      {"LinkAccountWithEmail", "Quillarc/LINK_EMAIL_TITLE", "Quillarc/LINK_EMAIL_BODY", "Quillarc/LINK_EMAIL_SUCCESS_TITLE",
       "Quillarc/LINK_EMAIL_SUCCESS_BODY", "Quillarc/LOGIN_SUCCESS_BUTTON", "Quillarc/LINK_EMAIL_FAIL_TITLE"},
      {"GuestAccountPurchaseAttempt", "Quillarc/PURCHASE_LOGIN_TITLE", "Quillarc/PURCHASE_LOGIN_BODY",
       "Quillarc/LINK_EMAIL_SUCCESS_TITLE", "Quillarc/LINK_EMAIL_SUCCESS_BODY", "Quillarc/LOGIN_SUCCESS_BUTTON",
       "Quillarc/LINK_EMAIL_FAIL_TITLE"},
  };
}

const Platform::Template kLoginModal("ModalLogin", [](GameObject& root) {
  auto& modal = root.AddComponent<LoginModal>();
  modal._loginFlowLocalizations = FlowTexts();
  auto state = [&](LoginState type, const char* name) -> GameObject& {
    GameObject& panel = Child(name, root);
    panel.SetActive(false);
    modal._states.push_back({type, {&panel}});
    return panel;
  };
  EmailEntry(state(LoginState::EmailEntry, "EmailEntry"), modal);
  CodeEntry(state(LoginState::CodeEntry, "CodeEntry"), modal);
  Child("Spinner", state(LoginState::Processing, "Processing"));
  GameObject& success = state(LoginState::ValidationSuccessful, "Success");
  modal._loginSuccessTitleText = &Label("Title", success);
  modal._loginSuccessBodyText = &Label("Body", success);
  Platform::UI::Button& done = PressOn("Continue", success, modal, &Close);
  modal._loginSuccessButtonLabelText = done.GetComponentInChildren<Platform::UI::Text>();
  GameObject& error = state(LoginState::ValidationError, "Error");
  modal._errorMessageTitle = &Label("Title", error);
  modal._errorMessageText = &Label("Message", error);
  PressOn("TryAgain", error, modal, [](LoginModal& target) { target.OnTryAgainButtonPressed(); }, "Try again");
  GameObject& devices = state(LoginState::ValidationErrorTooManyDevices, "TooManyDevices");
  Label("Message", devices, Platform::LocalizedString("Quillarc/LOGIN_TOO_MANY_DEVICES").ToString());
  PressOn("Ok", devices, modal, &Close, "OK");
  PressOn("Close", root, modal, &Close);
});

}  // namespace

const Platform::Template& LoginModalTemplate() { return kLoginModal; }

void AddLoginModalScreen(ScreenManager& screens) {
  SDKScreenConfiguration login = Screen(ScreenType::ModalLogin, kLoginModal);
  login._isPopup = true;
  screens.AddScreenConfigurations({login});
}

}  // namespace Quillarc::UI
