#pragma once
// The modal a player passes through before the account is deleted. An account with a
// verified e-mail address gets a one-time code at that address, which must be entered; then
// a final confirmation is asked. Confirming closes the modal in its finished state, which
// runs the opener's callback (the account screen then deletes the account).
//
//   Invalid -> SendVerificationEmail -> Processing -> CodeEntry -> Processing ->
//   ConfirmDeletionPrompt -> DeletionConfirmed; without a verified address straight to the
//   prompt. Every failure shows the error panel, whose try-again returns to the stored step.

#include <any>
#include <functional>
#include <memory>

#include "platform/engine/ui/Text.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/account/StateModal.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc::UI {

AERORIG_ENUM(DeleteState, int, (Invalid, 0), (SendVerificationEmail, 1), (CodeEntry, 2), (Processing, 3),
             (ConfirmDeletionPrompt, 4), (DeletionConfirmed, 5), (ValidationError, 20));

class DeleteVerificationModal final : public StateModal<DeleteState>,
                                      public Framework::Systems::Authentication::IAuthenticationSystemListener,
                                      public Framework::Systems::UserProfile::IUserProfileSystemListener {
 public:
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using AuthenticationState = Framework::Systems::Authentication::AuthenticationState;
  using AuthVerificationType = Framework::Systems::Authentication::AuthVerificationType;
  using AccountView = Framework::Systems::Authentication::AccountView;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  class DeleteModalScreenParams : public StateModalScreenParam {
   public:
    explicit DeleteModalScreenParams(std::function<void()> onStateFlowCompletedAction)
        : StateModalScreenParam(DeleteState::Invalid, DeleteState::DeletionConfirmed, std::move(onStateFlowCompletedAction)) {}
  };

  void OnSubmitVerificationCode(const std::string& verificationCode);
  void OnConfirmAccountDeletion();

  // --- listeners ----------------------------------------------------------------------------
  void OnStateChanged(AuthenticationState state, std::shared_ptr<const AccountView> account) override;
  void OnSendEmailCodeCompleted(const AuthenticationResult& result, OperationContext context) override;
  void OnVerifyEmailCodeCompleted(const AuthenticationResult& result, AuthVerificationType authType,
                                  OperationContext context) override;
  void OnGetPublicCompleted(std::shared_ptr<const Framework::Services::UserProfile::PublicProfilesResult> result,
                            Framework::Systems::UserProfile::UserProfileError error, std::optional<std::string> message,
                            std::any context, Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Text> _emailText, _errorMessageTitle, _errorMessageText;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnEnterState(DeleteState state) override;
  void OnExitState(DeleteState state) override {}

 private:
  void Fail(AuthenticationError error);
  void RequestProfile(const std::string& accountId);
  void SendCode();
  std::shared_ptr<const AccountView> VerifiedAccount() const;

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem> _userProfileSystem;
  bool _isAsyncOperationRunning = false;
  bool _isAwaitingAccountPopulation = false;
};

}  // namespace Quillarc::UI
