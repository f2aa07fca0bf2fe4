/*
 * Asks a question and runs one of two stored callbacks according to the button pressed. Load wires
 * the buttons once, and Configure then sets the text, callbacks and visible button group for each
 * question. Every button ends in Answer, which closes the popup through the stack, lifts the back
 * key block and then calls back. Load has to come first, since it finds the manager and the label
 * that Configure uses.
 */
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/popups/PopupStack.hpp"

namespace SKV::UI {

void ConfirmationDialoguePopup::Load() {
  _uiManager = GameManager::Get<Managers::IUIManager>();
  UIPopupBase::Load();
  // The handlers hold a reference that tests false once the dialogue is gone, so a late click does
  // nothing.
  const Platform::Ref<ConfirmationDialoguePopup> self(this);
  const auto accept = [self] {
    if (self) self->Accept();
  };
  if (_btnYes) _btnYes->onClick().Add(accept);
  if (_btnConfirm) _btnConfirm->onClick().Add(accept);
  if (_btnNo) _btnNo->onClick().Add([self] {
    if (self) self->Decline();
  });
  if (_btnConfirm) _txtConfirm = _btnConfirm->GetComponentInChildren<Platform::UI::Text>(true);
  if (_groupYesNo) _groupYesNo->SetActive(false);
  if (_groupConfirm) _groupConfirm->SetActive(false);
  if (_txtQuestion) _txtQuestion->SetText("");
  ResetConfirmButtonLabel();
}

void ConfirmationDialoguePopup::Configure(const std::string& question, std::function<void()> onAccept,
                                          std::function<void()> onDecline, bool confirmOnly,
                                          const std::string& acceptButtonText, const std::string&) {
  _acceptCallback = std::move(onAccept);
  _declineCallback = std::move(onDecline);
  if (_txtQuestion) _txtQuestion->SetText(question);
  if (_groupYesNo) _groupYesNo->SetActive(!confirmOnly);
  if (_groupConfirm) _groupConfirm->SetActive(confirmOnly);
  // The block is filed under this dialogue's address. Configuring it again with two buttons lifts
  // a block left by an earlier confirm-only question.
  if (_uiManager)
    if (PopupStack* stack = _uiManager->GetPopupStack()) stack->SetBackButtonTemporarilyDisabled(this, confirmOnly);
  // Resetting first keeps a custom label from one question from showing on the next.
  ResetConfirmButtonLabel();
  if (confirmOnly && !acceptButtonText.empty() && _txtConfirm) _txtConfirm->SetText(acceptButtonText);
}

void ConfirmationDialoguePopup::ResetConfirmButtonLabel() {
  if (!_txtConfirm) return;
  if (!GameManager::Get<Managers::ILocalizationManager>()) return;
  _txtConfirm->SetText(Localize(LocalizationLookUp::Term::Skvgame_Settings_BUTTON_CONTINUE));
}

void ConfirmationDialoguePopup::Accept() { Answer(_acceptCallback); }
void ConfirmationDialoguePopup::Decline() { Answer(_declineCallback); }

void ConfirmationDialoguePopup::Answer(const std::function<void()>& callback) {
  // The callback may configure this dialogue again: run a copy.
  const std::function<void()> run = callback;
  if (_uiManager)
    if (PopupStack* stack = _uiManager->GetPopupStack()) {
      stack->CloseTopPopup();
      // The block goes before the callback runs. Lifted afterwards, it would undo the block set by
      // a callback that configures a new confirm-only question.
      stack->SetBackButtonTemporarilyDisabled(this, false);
    }
  if (run) run();
}

}  // namespace SKV::UI
