// E-mail codes (log-in, sign-up, verification), the address check, the public sign-out and
// the deletion of the signed-in account.

#include <utility>

#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/auth/system/AwaitResult.hpp"
#include "quillarc/auth/system/EmailText.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Systems::Authentication {

using Framework::Log;
using Framework::Services::Authentication::IdentityAssertion;

namespace {

std::string MessageOf(const std::optional<std::string>& message) { return message.value_or(""); }

// A view that carries only an address, for the results of the code operations.
std::shared_ptr<const AccountView> AddressView(const std::string& email) {
  return std::make_shared<const AccountView>(std::string(), std::string(), email, false, false, std::string(), nullptr,
                                             std::vector<SecondarySessionInfo>{});
}

}  // namespace

bool AuthenticationSystem::SendEmailCode(const std::string& email, AuthVerificationType authType, bool allowSpam,
                                         OperationContext context) {
  if (!AcceptOperation("call to SendEmailCode failed: another operation already in progress",
                       "call to SendEmailCode ignored: system is unavailable",
                       "call to SendEmailCode ignored: system is shutting down"))
    return false;
  _operationRunning = true;
  RunSendEmailCodeAsync(email, authType, allowSpam, context);
  return true;
}

Framework::Task<void> AuthenticationSystem::RunSendEmailCodeAsync(std::string email, AuthVerificationType authType,
                                                                  bool allowSpam, OperationContext context) {
  auto self = shared_from_this();
  auto view = AddressView(email);
  // An e-mail log-in adds an account to the device: its limit is checked before the code goes.
  if (authType == AuthVerificationType::Login) {
    auto known = _accountStore->GetKnownAccounts(_serverKey);
    if (known.IsSuccess() && known.Value().size() >= MaxAccountsPerDevice) {
      _currentOperation.reset();
      EndOperation();
      Listeners().Dispatch<&IAuthenticationSystemListener::OnSendEmailCodeCompleted>(
          AuthenticationResult::Failure(_state, AuthenticationError::AccountLimitReached,
                                        "Maximum accounts reached for this device/server.", view),
          context);
      co_return;
    }
  }
  auto operation = _identityService->SendEmailCode(email, authType == AuthVerificationType::Login, allowSpam);
  _currentOperation = operation;
  auto sent = co_await AwaitResult(operation);
  _currentOperation.reset();
  AuthenticationResult result = AuthenticationResult::Success(_state, view);
  if (_shuttingDown) {
    Log::Warn(this, "Send email code failed: system is shutting down");
    result = AuthenticationResult::Failure(_state, AuthenticationError::Cancelled,
                                           "Send email code failed: system is shutting down", view);
  } else if (!sent->IsSuccess()) {
    result = AuthenticationResult::Failure(_state, sent->Error(), sent->ErrorMessage(), view);
  }
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnSendEmailCodeCompleted>(result, context);
}

bool AuthenticationSystem::CheckEmailInUse(const std::string& email, OperationContext context) {
  if (!AcceptOperation("call to CheckEmailInUse failed: another operation already in progress",
                       "call to CheckEmailInUse ignored: system is unavailable",
                       "call to CheckEmailInUse ignored: system is shutting down"))
    return false;
  _operationRunning = true;
  RunCheckEmailInUseAsync(email, context);
  return true;
}

Framework::Task<void> AuthenticationSystem::RunCheckEmailInUseAsync(std::string email, OperationContext context) {
  auto self = shared_from_this();
  auto view = AddressView(email);
  auto operation = _identityService->CheckEmailInUse(email);
  _currentOperation = operation;
  auto checked = co_await AwaitResult(operation);
  _currentOperation.reset();
  AuthenticationResult result = AuthenticationResult::Success(_state, view);
  bool inUse = false;
  if (_shuttingDown) {
    Log::Warn(this, "Check email in use failed: system is shutting down");
    result = AuthenticationResult::Failure(_state, AuthenticationError::Cancelled,
                                           "Check email code failed failed: system is shutting down", view);
  } else if (!checked->IsSuccess()) {
    result = AuthenticationResult::Failure(_state, checked->Error(), checked->ErrorMessage(), view);
  } else {
    inUse = checked->Value();
  }
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnCheckEmailInUseCompleted>(result, inUse, context);
}

bool AuthenticationSystem::VerifyEmailCode(const std::string& email, const std::string& code,
                                           AuthVerificationType authType, OperationContext context) {
  if (!AcceptOperation("call to VerifyEmailCode failed: another operation already in progress",
                       "call to VerifyEmailCode ignored: system is unavailable",
                       "call to VerifyEmailCode ignored: system is shutting down"))
    return false;
  if (authType == AuthVerificationType::Verification &&
      (!_account || !_account->Email() || !EmailsEqualIgnoringCase(*_account->Email(), email))) {
    Log::Warn(this, "call to VerifyEmailCode ignored: provided email does not match current auth user");
    return false;
  }
  _operationRunning = true;
  if (authType == AuthVerificationType::Verification)
    RunVerifyEmailAsync(email, code, context);
  else
    RunVerifyAndSignInAsync(email, code, authType, context);
  return true;
}

Framework::Task<void> AuthenticationSystem::RunVerifyEmailAsync(std::string email, std::string code,
                                                                OperationContext context) {
  auto self = shared_from_this();
  auto operation = _identityService->VerifyEmailCode(_account ? std::optional(_account->Id()) : std::nullopt, email, code);
  _currentOperation = operation;
  auto verified = co_await AwaitResult(operation);
  _currentOperation.reset();
  AuthenticationResult result = AuthenticationResult::Success(_state, _account);
  if (_shuttingDown) {
    Log::Warn(this, "Verify email code failed: system is shutting down");
    result = AuthenticationResult::Failure(_state, AuthenticationError::Cancelled,
                                           "Verify email code failed: system is shutting down", _account);
  } else if (!verified->IsSuccess()) {
    Log::Warn(this, "Failed to verify email code with {0}: [{1}] {2}", _identityService->Name(), verified->Error(),
              MessageOf(verified->ErrorMessage()));
    result = AuthenticationResult::Failure(_state, verified->Error(), verified->ErrorMessage(), _account);
  }
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(
      result, AuthVerificationType::Verification, context);
}

Framework::Task<void> AuthenticationSystem::RunVerifyAndSignInAsync(std::string email, std::string code,
                                                                    AuthVerificationType authType,
                                                                    OperationContext context) {
  auto self = shared_from_this();
  const bool signup = authType == AuthVerificationType::Signup;
  // A failed code settles where it started: a log-in has already signed everyone out, a
  // sign-up goes back to the account it was upgrading.
  AuthenticationState settledState = signup ? _state : AuthenticationState::UnAuthenticated;
  std::shared_ptr<const AccountView> settledAccount = signup ? _account : nullptr;
  auto verifyFailure = [&](AuthenticationResult result) {
    _currentOperation.reset();
    _currentSecondaryOperations.reset();
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(result, authType, context);
    UpdateStateAndAccount(settledState, settledAccount);
  };
  auto cancelled = [&] {
    Log::Warn(this, "Verify email code failed: system is shutting down");
    verifyFailure(AuthenticationResult::Failure(_state, AuthenticationError::Cancelled,
                                                "Verify email code failed: system is shutting down", _account));
  };

  if (!signup) {
    AuthenticationResult signedOut = co_await RunSignOutAsync(false, false, context, false);
    if (signedOut.Error() != AuthenticationError::None) {
      _currentOperation.reset();
      Log::Error(this, "Verify email code failed: failed to sign out of current account first.");
      EndOperation();
      Listeners().Dispatch<&IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(
          AuthenticationResult::Failure(_state, signedOut.Error(), signedOut.ErrorMessage(), _account), authType,
          context);
      UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
      co_return;
    }
  }

  std::shared_ptr<const AccountView> previous = _account;
  auto provisional = std::make_shared<const AccountView>(
      previous ? previous->Id() : std::string(), previous ? previous->SubjectId() : std::string(), email,
      previous && previous->EmailVerified(), previous && previous->IsGuest(),
      previous ? previous->BackendUserId() : std::string(), previous ? previous->Session() : nullptr,
      previous ? previous->SecondarySessionInfo() : std::vector<SecondarySessionInfo>{});
  UpdateStateAndAccount(AuthenticationState::Authenticating, provisional);

  std::optional<std::string> provisionalId;
  if (!provisional->Id().empty()) provisionalId = provisional->Id();
  auto identityOperation = _identityService->VerifyEmailCodeAndSignIn(provisionalId, email, code);
  _currentOperation = identityOperation;
  auto identity = co_await AwaitResult(identityOperation);
  if (_shuttingDown) co_return cancelled();
  if (!identity->IsSuccess()) {
    Log::Warn(this, "Failed to authenticate with {0}: [{1}] {2}", _identityService->Name(), identity->Error(),
              MessageOf(identity->ErrorMessage()));
    co_return verifyFailure(AuthenticationResult::Failure(_state, identity->Error(), identity->ErrorMessage(), _account));
  }
  std::shared_ptr<const IdentityAssertion> assertion = identity->Value();
  if (!assertion || assertion->IdToken().empty()) {
    Log::Warn(this, "Verify email code failed: missing authentication token from {0}", _identityService->Name());
    co_return verifyFailure(AuthenticationResult::Failure(_state, AuthenticationError::Unknown,
                                                          "Missing ID Token from " + _identityService->Name()));
  }

  // A sign-up keeps the upgraded account's id at the back-end; a log-in learns the id there.
  if (signup)
    assertion = std::make_shared<const IdentityAssertion>(assertion->Provider(), provisionalId, assertion->Email(),
                                                          assertion->Subject(), assertion->IdToken(),
                                                          assertion->ExpiresAtUtc());
  auto sessionOperation =
      signup ? _primarySessionService->CreateAndSignIn(assertion) : _primarySessionService->SignIn(assertion);
  _currentOperation = sessionOperation;
  auto session = co_await AwaitResult(sessionOperation);
  if (_shuttingDown) co_return cancelled();
  if (!session->IsSuccess() || !session->Value())
    co_return verifyFailure(AuthenticationResult::Failure(
        _state, session->IsSuccess() ? AuthenticationError::Unknown : session->Error(), session->ErrorMessage(),
        _account));

  auto secondariesTask = SignInSecondariesAsync(assertion, signup);
  std::vector<SecondarySessionInfo> secondaries = co_await secondariesTask;
  if (_shuttingDown) co_return cancelled();
  _currentSecondaryOperations.reset();
  _currentOperation.reset();

  const auto& primary = session->Value();
  auto view = std::make_shared<const AccountView>(primary->CanonicalId(), assertion->Subject(), assertion->Email(),
                                                  true, false, primary->UserId(), primary, std::move(secondaries));
  std::optional<std::string> storeFailure;
  if (auto upserted = _accountStore->UpsertKnownAccount(_serverKey, AccountRecord{view->Id(), view->Email(), true});
      !upserted.IsSuccess()) {
    Log::Error(this, "AccountStore upsert failed on CompleteEmail: {0}", MessageOf(upserted.ErrorMessage()));
    storeFailure = MessageOf(upserted.ErrorMessage());
  } else if (auto activated = _accountStore->SetActiveAccountId(_serverKey, view->Id()); !activated.IsSuccess()) {
    Log::Error(this, "AccountStore set active failed on CompleteEmail: {0}", MessageOf(activated.ErrorMessage()));
    storeFailure = MessageOf(activated.ErrorMessage());
  }
  if (storeFailure) {
    co_await SignOutServicesQuietly();
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(
        AuthenticationResult::Failure(_state, AuthenticationError::StorageError, storeFailure, _account), authType,
        context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    co_return;
  }

  UpdateStateAndAccount(AuthenticationState::Authenticated, view);
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnVerifyEmailCodeCompleted>(
      AuthenticationResult::Success(_state, _account), authType, context);
}

bool AuthenticationSystem::SignOut(bool forgetAccount, bool autoSignIn, OperationContext context) {
  if (!AcceptOperation("call to sign out failed: another operation already in progress",
                       "call to sign out ignored: system is unavailable",
                       "call to sign out ignored: system is shutting down"))
    return false;
  if (!_account) {
    Log::Warn(this, "call to sign out ignored: no accounts currently signed in");
    return false;
  }
  _operationRunning = true;
  RunSignOutAsync(forgetAccount, autoSignIn, context, true);
  return true;
}

bool AuthenticationSystem::Delete(bool autoSignIn, OperationContext context) {
  if (!AcceptOperation("call to delete failed: another operation already in progress",
                       "call to delete ignored: system is unavailable",
                       "call to delete ignored: system is shutting down"))
    return false;
  if (!_account) {
    Log::Warn(this, "call to delete ignored: no accounts currently signed in");
    return false;
  }
  _operationRunning = true;
  RunDeleteAsync(autoSignIn, context);
  return true;
}

// The back-end account goes first and the identity last: a failure part-way never leaves a
// stored account whose identity is gone while its back-end account lives on.
Framework::Task<void> AuthenticationSystem::RunDeleteAsync(bool autoSignIn, OperationContext context) {
  auto self = shared_from_this();
  auto cancelled = [&] {
    _currentOperation.reset();
    _currentSecondaryOperations.reset();
    Log::Warn(this, "Delete failed: system is shutting down");
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnDeletionCompleted>(
        AuthenticationResult::Failure(_state, AuthenticationError::Cancelled, "Delete failed: system is shutting down"),
        context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
  };

  if (IsProtectedEmail(_account->Email())) {
    Log::Warn(this, "Delete failed: account is protected, deletion not allowed");
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnDeletionCompleted>(
        AuthenticationResult::Failure(_state, AuthenticationError::DeletionNotAllowed,
                                      "Delete failed: account is protected, deletion not allowed"),
        context);
    co_return;
  }

  // Marked before the back-end is asked: should its answer never arrive (the process ended,
  // the connection dropped after it acted), the next sign-in knows why the back-end has no
  // such account and finishes the deletion instead of keeping the account.
  const AccountRecord deleting{_account->Id(), _account->Email(), true};
  if (auto marked = _accountDeletionStore->UpsertKnownAccount(_serverKey, deleting); !marked.IsSuccess())
    Log::Warn(this, "AccountStore deletion mark failed on Delete: {0}", MessageOf(marked.ErrorMessage()));

  auto sessionOperation = _primarySessionService->Delete();
  _currentOperation = sessionOperation;
  auto session = co_await AwaitResult(sessionOperation);
  if (_shuttingDown) co_return cancelled();
  if (!session->IsSuccess()) {
    _currentOperation.reset();
    Log::Error(this, "Session delete failed: {0}", session->Error());
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnDeletionCompleted>(
        AuthenticationResult::Failure(_state, session->Error(), session->ErrorMessage(), _account), context);
    co_return;
  }

  if (!_secondarySessionServices.empty()) {
    std::vector<std::shared_ptr<Framework::Services::Authentication::AuthenticationOperation>> operations;
    _currentSecondaryOperations.emplace();
    for (const auto& service : _secondarySessionServices) {
      operations.push_back(service->Delete());
      _currentSecondaryOperations->push_back(operations.back());
    }
    for (std::size_t i = 0; i < operations.size(); ++i) {
      auto result = co_await AwaitResult(operations[i]);
      if (!result->IsSuccess())
        Log::Warn(this, "Failed to delete account from secondary session service {0}: {1}",
                  _secondarySessionServices[i]->Name(), MessageOf(result->ErrorMessage()));
    }
    if (_shuttingDown) co_return cancelled();
  }
  _currentSecondaryOperations.reset();

  // The account is gone at the back-end: the device forgets it whatever follows. Only a
  // record still on the device needs its mark.
  if (auto removed = _accountStore->RemoveKnownAccount(_serverKey, deleting.Id); !removed.IsSuccess())
    Log::Warn(this, "AccountStore.RemoveKnownAccount failed on Delete: {0}", MessageOf(removed.ErrorMessage()));
  else
    _accountDeletionStore->RemoveKnownAccount(_serverKey, deleting.Id);

  auto identityOperation = _identityService->Delete();
  _currentOperation = identityOperation;
  auto identity = co_await AwaitResult(identityOperation);
  if (_shuttingDown) co_return cancelled();
  // An identity left behind has no back-end account and no device record to sign in with.
  if (!identity->IsSuccess()) Log::Error(this, "Identity delete failed: {0}", identity->Error());

  _currentOperation.reset();
  _account.reset();
  UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnDeletionCompleted>(
      AuthenticationResult::Success(AuthenticationState::UnAuthenticated, nullptr), context);
  if (autoSignIn) Framework::MainThreadRunner::Run([self, context] { self->StartOrResume(context); });
}

}  // namespace Quillarc::Systems::Authentication
