#include "quillarc/root/account/DeleteVerificationModalTemplate.hpp"

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"
#include "quillarc/root/account/DeleteVerificationModal.hpp"
#include "quillarc/root/account/TemplateParts.hpp"
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"

namespace Quillarc::UI {

namespace {

using Platform::GameObject;
using namespace TemplateParts;


void Close(DeleteVerificationModal&) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

void CodeEntry(GameObject& panel, DeleteVerificationModal& modal) {
  Label("Title", panel, Term("Quillarc/ACCOUNTS_CODE_TITLE"));
  modal._emailText = &Label("Email", panel);
  Platform::UI::InputField& field = Field("CodeInput", panel);
  VerificationCodeInput& code = VerificationCodeInput::MakeOn(panel, field, kCodeDigits);
  code._onCodeInputCompleted.Add([bound = Platform::Ref<DeleteVerificationModal>(&modal)](const std::string& entered) {
    if (DeleteVerificationModal* alive = bound.Get()) alive->OnSubmitVerificationCode(entered);
  });
}

const Platform::Template kDeleteModal("ModalDeleteVerification", [](GameObject& root) {
  auto& modal = root.AddComponent<DeleteVerificationModal>();
  auto state = [&](DeleteState type, const char* name) -> GameObject& {
    GameObject& panel = Child(name, root);
    panel.SetActive(false);
    modal._states.push_back({type, {&panel}});
    return panel;
  };
  Child("Spinner", state(DeleteState::SendVerificationEmail, "SendVerificationEmail"));
  CodeEntry(state(DeleteState::CodeEntry, "CodeEntry"), modal);
  Child("Spinner", state(DeleteState::Processing, "Processing"));
  GameObject& prompt = state(DeleteState::ConfirmDeletionPrompt, "ConfirmDeletionPrompt");
  Label("Message", prompt, Term("Quillarc/ACCOUNTS_DELETE_CONFIRM"));
  PressOn("ConfirmDeletion", prompt, modal, &DeleteVerificationModal::OnConfirmAccountDeletion,
          Term("Quillarc/ACCOUNTS_DELETE"));
  PressOn("Cancel", prompt, modal, &Close, Term("Quillarc/DELETE_USER_CANCEL"));
  Child("Done", state(DeleteState::DeletionConfirmed, "DeletionConfirmed"));
  GameObject& error = state(DeleteState::ValidationError, "ValidationError");
  modal._errorMessageTitle = &Label("Title", error);
  modal._errorMessageText = &Label("Message", error);
  PressOn("Ok", error, modal, &Close, Term("Quillarc/OK"));
  PressOn("Close", root, modal, &Close, {});
});

}  // namespace

void AddDeleteVerificationModalScreen(ScreenManager& screens) {
  SDKScreenConfiguration modal = Screen(ScreenType::ModalDeleteVerification, kDeleteModal);
  modal._isPopup = true;
  screens.AddScreenConfigurations({modal});
}

}  // namespace Quillarc::UI
