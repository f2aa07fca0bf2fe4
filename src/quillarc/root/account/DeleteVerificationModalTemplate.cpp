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
#include "quillarc/root/account/VerificationCodeInput.hpp"
#include "quillarc/root/account/VerificationCodeInputNumber.hpp"

namespace Quillarc::UI {

namespace {

using Platform::GameObject;

// The digits of the code the back-end sends.
constexpr int kCodeDigits = 6;

GameObject& Child(const char* name, GameObject& parent) { return GameObject::Create(name, parent.transform()); }

std::string Term(const char* term) { return Platform::LocalizedString(term).ToString(); }

Platform::UI::Text& Label(const char* name, GameObject& parent, std::string text = {}) {
  auto& label = Child(name, parent).AddComponent<Platform::UI::Text>();
  label.SetText(std::move(text));
  return label;
}

void Press(const char* name, GameObject& parent, DeleteVerificationModal& modal, void (*action)(DeleteVerificationModal&),
           std::string label) {
  GameObject& object = Child(name, parent);
  Label("Label", object, std::move(label));
  object.AddComponent<Platform::UI::Button>().onClick().Add([bound = Platform::Ref<DeleteVerificationModal>(&modal), action] {
    if (DeleteVerificationModal* alive = bound.Get()) action(*alive);
  });
}

void Close(DeleteVerificationModal&) {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

void CodeEntry(GameObject& panel, DeleteVerificationModal& modal) {
  Label("Title", panel, Term("Quillarc/ACCOUNTS_CODE_TITLE"));
  modal._emailText = &Label("Email", panel);
  GameObject& fieldObject = Child("CodeInput", panel);
  auto& field = fieldObject.AddComponent<Platform::UI::InputField>();
  field.SetContentType(Platform::UI::InputField::ContentType::Pin);
  field.SetCharacterLimit(kCodeDigits);
  field.SetTextComponent(&Label("Text", fieldObject));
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
  Press("ConfirmDeletion", prompt, modal, [](DeleteVerificationModal& target) { target.OnConfirmAccountDeletion(); },
        Term("Quillarc/ACCOUNTS_DELETE"));
  Press("Cancel", prompt, modal, &Close, Term("Quillarc/DELETE_USER_CANCEL"));
  Child("Done", state(DeleteState::DeletionConfirmed, "DeletionConfirmed"));
  GameObject& error = state(DeleteState::ValidationError, "ValidationError");
  modal._errorMessageTitle = &Label("Title", error);
  modal._errorMessageText = &Label("Message", error);
  Press("Ok", error, modal, &Close, Term("Quillarc/OK"));
  Press("Close", root, modal, &Close, {});
});

}  // namespace

void AddDeleteVerificationModalScreen(ScreenManager& screens) {
  SDKScreenConfiguration modal;
  modal._screenType = ScreenType::ModalDeleteVerification;
  modal._isPopup = true;
  modal._portrait = modal._landscape = kDeleteModal;
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(modal);
  screens.SetScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI
