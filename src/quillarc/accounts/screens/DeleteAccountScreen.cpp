/*
 * Takes a deletion from the confirmation tick to the account selection screen. The tick enables
 * the delete button, the button pushes the verification modal, and the modal's completion calls
 * OnUserConfirmed, which starts the deletion. OnDeletionCompleted then handles the refusals, and
 * OnSignInCompleted closes the flow after the sign-in. Both completions ignore operations whose
 * context is not this screen.
 */
#include "quillarc/accounts/screens/DeleteAccountScreen.hpp"

#include "platform/engine/core/Application.hpp"
#include "quillarc/accounts/screens/AccountScreenSupport.hpp"
#include "quillarc/root/account/DeleteVerificationModal.hpp"

namespace Quillarc {

using namespace AccountScreens;
using Framework::Services::Authentication::AuthenticationError;

void DeleteAccountScreen::OnEnable() {
  _authenticationSystem = FindAuthentication();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  // Each visit starts unticked with the button disabled; the toggle is reset silently, so the
  // button is set by hand on the next line.
  if (_confimToggle) _confimToggle->SetIsOnWithoutNotify(false);
  if (_deleteButton) _deleteButton->SetInteractable(false);
  if (!Platform::Application::isDebugBuild() && _debugControlsParent) {
    // Outside debug builds the debug controls are destroyed, and the reference is cleared so that
    // a later enable skips this.
    Platform::Object::Destroy(_debugControlsParent.Get());
    _debugControlsParent = nullptr;
  }
}

void DeleteAccountScreen::OnDisable() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

void DeleteAccountScreen::Begin(ScreenType, const Param&) { SetCardFollowsSource(true); }

void DeleteAccountScreen::SetCardFollowsSource(bool follows) {
  if (!_playerCardDataBindingControl) return;
  if (follows)
    _playerCardDataBindingControl->MakeDataBindingsActive();
  else
    _playerCardDataBindingControl->MakeDataBindingsInactive();
}

void DeleteAccountScreen::OnToggleValueChanged(bool isOn) {
  if (_deleteButton) _deleteButton->SetInteractable(isOn);
}

void DeleteAccountScreen::OnConfirmDeleteButtonPressed() {
  // The modal holds a Ref that is checked before use, because the screen may be gone by the time
  // the player confirms.
  Push(ScreenType::ModalDeleteVerification,
       std::make_shared<UI::DeleteVerificationModal::DeleteModalScreenParams>(
           [self = Platform::Ref<DeleteAccountScreen>(this)] {
             if (DeleteAccountScreen* screen = self.Get()) screen->OnUserConfirmed();
           }));
  // Cleared as soon as the modal is pushed, so a cancelled attempt does not leave the box ticked.
  if (_confimToggle) _confimToggle->SetIsOn(false);
}

void DeleteAccountScreen::OnUserConfirmed() {
  const bool forcedToFail =
      Platform::Application::isDebugBuild() && _forceDeletionToFail && _forceDeletionToFail->isOn();
  // A forced failure short-circuits before Delete, so the error popup can be tried without
  // deleting anything.
  if (forcedToFail || !_authenticationSystem || !_authenticationSystem->Delete(true, this)) {
    PushErrorPopup();
    return;
  }
  Wheel(true);
  // The card keeps showing the account while it goes.
  SetCardFollowsSource(false);
}

void DeleteAccountScreen::OnDeletionCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this) return;
  // The card was frozen in OnUserConfirmed; it follows the source again whether the deletion
  // succeeded or not.
  SetCardFollowsSource(true);
  // Success: the wheel stays until the sign-in that follows completes.
  if (result.Error() == AuthenticationError::None) return;
  Wheel(false);
  if (result.Error() == AuthenticationError::DeletionNotAllowed) {
    PushInfoPopup({"Protected Account", "This test account is protected against deletion. Please, do NOT try again later.",
                   "Ok", std::string(), [] { Pop(); }, nullptr, "error", "delete_user_protection"});
    return;
  }
  ShowFailurePrompt();
}

void DeleteAccountScreen::OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {
  if (context != this) return;
  Wheel(false);
  if (result.Error() != AuthenticationError::None) {
    ShowFailurePrompt();
    return;
  }
  // This screen is popped before the selection screen is pushed, so going back from there does not
  // return to the deletion. In the other order the pop would take away the new screen.
  Pop();
  Push(ScreenType::AccountSelectionScreen);
}

void DeleteAccountScreen::ShowFailurePrompt() {
  PushInfoPopup({Text(&ScreenManager::POPUP_NOTIFICATION_PROBLEM_TITLE),
                 Text(&ScreenManager::POPUP_NOTIFICATION_CONNECTION_LOST), Text(&ScreenManager::REFRESH), std::string(),
                 [self = Platform::Ref<DeleteAccountScreen>(this)] {
                   if (DeleteAccountScreen* screen = self.Get()) screen->Refresh();
                 },
                 nullptr, "error", "account_delete_failed"});
}

// Closes the failure prompt and retries the sign-in, not the deletion. If the sign-in can't even
// start, the prompt comes back, so the player can keep trying.
void DeleteAccountScreen::Refresh() {
  Pop();
  if (_authenticationSystem && _authenticationSystem->StartOrResume(this))
    Wheel(true);
  else
    ShowFailurePrompt();
}

void DeleteAccountScreen::OnBackButtonPressed() {
  Wheel(false);
  Pop();
}

void DeleteAccountScreen::CloseDeleteProfileScreen(bool, bool) { OnBackButtonPressed(); }

}  // namespace Quillarc
