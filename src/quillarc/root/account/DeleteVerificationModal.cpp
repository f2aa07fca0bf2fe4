/*
 * Drives the deletion check as a state machine fed by two listener interfaces. Start finds the
 * systems and requests the active account's public profile; its answer picks either the e-mail
 * code route or the direct confirmation. Entering SendVerificationEmail is what sends a code, so
 * any change to that state, including a retry after an error, starts a new request.
 * _isAsyncOperationRunning lets one send or verify request run at a time, and the context pointer
 * picks this modal's answers out of those the listeners hear.
 */
#include "quillarc/root/account/DeleteVerificationModal.hpp"

#include <stdexcept>

#include "platform/engine/device/CrashReporter.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"

namespace Quillarc::UI {

using Framework::Log;
using Framework::Systems::Authentication::IAuthenticationSystem;
using Framework::Systems::UserProfile::IUserProfileSystem;
using Framework::Systems::UserProfile::ProfileReadPreference;
using Framework::Systems::UserProfile::UserProfileError;

namespace {

// The reporter takes an exception pointer, so the message is wrapped in one without being thrown.
void ReportNonFatal(const std::string& message) {
  Platform::CrashReporter::ReportNonFatal(std::make_exception_ptr(std::runtime_error(message)));
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void DeleteVerificationModal::Start() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) {
    ReportNonFatal("[DeleteVerificationModal - OnStart] QuillarcSdk instance was null on start!");
    Log::Error(this, "[OnStart] QuillarcSdk instance was null on start!");
    // The return step is stored before Fail, which shows the error state without choosing where
    // try-again leads.
    SetStateToReturnToAfterError(DeleteState::SendVerificationEmail);
    Fail(AuthenticationError::Network);
    return;
  }
  _authenticationSystem = root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>();
  _userProfileSystem = root->SystemRegistry().GetSystemWithInterface<IUserProfileSystem>();
  // Each system found is subscribed to before the check for missing ones, so with only one present
  // the modal is still listening to it. OnDestroy tests each pointer separately and undoes just
  // what was done.
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  if (_userProfileSystem) _userProfileSystem->AddListener(this);
  if (!_authenticationSystem || !_userProfileSystem) {
    const bool profileMissing = !_userProfileSystem;
    const bool authMissing = !_authenticationSystem;
    ReportNonFatal("[DeleteVerificationModal - OnStart] UserProfile or Authentication system instance was null before "
                   "GetPublic() attempt!" +
                   Framework::FormatComposite("   userProfile isNull: {0},  authentication isNull: {1}",
                                              Flag(profileMissing), Flag(authMissing)));
    Log::Error(this,
               "[OnStart] UserProfile or Authentication system instance was null before GetPublic() attempt!  "
               "userProfile isNull: {0},  authentication isNull: {1}",
               Flag(profileMissing), Flag(authMissing));
    SetStateToReturnToAfterError(DeleteState::SendVerificationEmail);
    Fail(AuthenticationError::Unauthenticated);
    return;
  }
  // An unavailable system could not send a code, so the flow stops at the error panel before any
  // profile request.
  if (_authenticationSystem->Status() == Framework::Systems::SystemStatus::Unavailable) {
    Log::Warn(this, "[OnStart] Authentication system was unavailable. Throwing error state...");
    SetStateToReturnToAfterError(DeleteState::SendVerificationEmail);
    Fail(AuthenticationError::Network);
    return;
  }
  if (auto account = _authenticationSystem->CurrentActiveAccount()) {
    RequestProfile(account->Id());
  } else {
    Log::Warn(this, "[OnStart] CurrentActiveAccount was null. Waiting for account to be populated...");
    // OnStateChanged picks this up and makes the request once an authenticated account is
    // reported.
    _isAwaitingAccountPopulation = true;
  }
}

void DeleteVerificationModal::OnDestroy() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_userProfileSystem) _userProfileSystem->RemoveListener(this);
}

void DeleteVerificationModal::RequestProfile(const std::string& accountId) {
  // The modal's address travels as the request's context. The cast to const void* matters:
  // std::any_cast in OnGetPublicCompleted matches the exact stored type, so a different pointer
  // type would make it give null and the answer would be dropped.
  _userProfileSystem->GetPublic({accountId}, ProfileReadPreference::Auto, std::any(static_cast<const void*>(this)));
}

// Only the message is shown here; the title part of the localised pair is not used.
void DeleteVerificationModal::Fail(AuthenticationError error) {
  if (_errorMessageText) _errorMessageText->SetText(AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(error).Message);
  ChangeState(DeleteState::ValidationError);
}

// Gives the active account only if it has an address and that address is verified, otherwise null.
// A caller holding a non-null result may therefore dereference Email() without another check.
std::shared_ptr<const DeleteVerificationModal::AccountView> DeleteVerificationModal::VerifiedAccount() const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  return account && account->Email() && account->EmailVerified() ? account : nullptr;
}

void DeleteVerificationModal::OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) {
  if (state != AuthenticationState::Authenticated || !_isAwaitingAccountPopulation || !account) return;
  // Cleared so that later state changes, such as a renewed sign-in, do not request the profile
  // again and restart the flow.
  _isAwaitingAccountPopulation = false;
  RequestProfile(account->Id());
}

// The result and error are not read: an answer to this modal's own request, successful or not, is
// the signal to look at the active account and choose the route.
void DeleteVerificationModal::OnGetPublicCompleted(
    std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult>, UserProfileError,
    std::optional<std::string>, std::any context, Framework::Systems::UserProfile::ProfileDataSource, std::int64_t) {
  const auto* sender = std::any_cast<const void*>(&context);
  if (!sender || *sender != this) return;
  std::shared_ptr<const AccountView> account = VerifiedAccount();
  if (!account) {
    ChangeStateWithReturn(DeleteState::ConfirmDeletionPrompt);
    return;
  }
  // Entering this state already calls SendCode through OnEnterState, so no separate call is made
  // here.
  ChangeStateWithReturn(DeleteState::SendVerificationEmail);
  if (_emailText) _emailText->SetText(*account->Email());
}

void DeleteVerificationModal::OnEnterState(DeleteState state) {
  if (state == DeleteState::SendVerificationEmail) SendCode();
}

// Each refusal ends in the error panel with a different error: Conflict for a running operation,
// Unauthenticated for a missing system or verified account, Cancelled when the system does not
// accept the request.
void DeleteVerificationModal::SendCode() {
  if (_isAsyncOperationRunning) {
    Log::Error(this, "Send Verification email ignored. Operation already running");
    Fail(AuthenticationError::Conflict);
    return;
  }
  if (!_authenticationSystem) {
    Log::Error(this, "Send Verification email ignored. No authentication system");
    Fail(AuthenticationError::Unauthenticated);
    return;
  }
  std::shared_ptr<const AccountView> account = VerifiedAccount();
  if (!account) {
    Log::Error(this, "Send Verification email ignored. No active verified account");
    Fail(AuthenticationError::Unauthenticated);
    return;
  }
  if (!_authenticationSystem->SendEmailCode(*account->Email(), AuthVerificationType::Verification, false, this)) {
    Fail(AuthenticationError::Cancelled);
    return;
  }
  // Set only once the request was accepted; after a refusal no completion is awaited, and a flag
  // left set would block every later try.
  _isAsyncOperationRunning = true;
  ChangeState(DeleteState::Processing);
}

void DeleteVerificationModal::OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) {
  // Listeners also hear operations begun elsewhere; those carry another context and must not move
  // this modal.
  if (context != this) return;
  // Cleared before the state changes, since a retry that enters SendVerificationEmail would be
  // turned away by SendCode while the flag is set.
  _isAsyncOperationRunning = false;
  if (result.Error() == AuthenticationError::None)
    ChangeState(DeleteState::CodeEntry);
  else
    Fail(result.Error());
}

void DeleteVerificationModal::OnSubmitVerificationCode(const std::string& verificationCode) {
  if (_isAsyncOperationRunning) {
    Log::Error(this, "Submit verification code ignored. Operation already running");
    Fail(AuthenticationError::Conflict);
    return;
  }
  std::shared_ptr<const AccountView> account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  // Without an account or address, empty text is passed on, and the system's return value decides
  // whether verification starts.
  const std::string email = account && account->Email() ? *account->Email() : std::string();
  if (!_authenticationSystem ||
      !_authenticationSystem->VerifyEmailCode(email, verificationCode, AuthVerificationType::Verification, this)) {
    Fail(AuthenticationError::Cancelled);
    return;
  }
  _isAsyncOperationRunning = true;
  ChangeState(DeleteState::Processing);
}

void DeleteVerificationModal::OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType,
                                                         OperationContext context) {
  if (context != this) return;
  _isAsyncOperationRunning = false;
  if (result.Error() == AuthenticationError::None) {
    // The code was accepted, so the flow moves to the final confirmation, the same step that
    // accounts without a verified address reach directly.
    ChangeStateWithReturn(DeleteState::ConfirmDeletionPrompt);
    return;
  }
  // A wrong code may be typed again; any other failure sends a new code.
  SetStateToReturnToAfterError(result.Error() == AuthenticationError::InvalidCode ? DeleteState::CodeEntry
                                                                                   : DeleteState::SendVerificationEmail);
  // With InvalidCode, try-again leads back to CodeEntry and the sent code can still be typed; with
  // Network it leads to SendVerificationEmail, where entering the state requests another code.
  Fail(result.Error());
}

void DeleteVerificationModal::OnConfirmAccountDeletion() {
  // The finished state must be reached before the screen closes: DeletionConfirmed is the
  // completed state given in DeleteModalScreenParams, and the opener's callback depends on closing
  // in it.
  ChangeState(DeleteState::DeletionConfirmed);
  PopScreen();
}

}  // namespace Quillarc::UI
