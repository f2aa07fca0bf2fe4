// The sign-in pipeline (identity, then the game back-end session, then the secondary
// sessions, then the device account store) and the sign-out pipeline that begins every
// sign-in and serves SignOut.

#include <algorithm>
#include <utility>

#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/auth/system/AwaitResult.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Systems::Authentication {

using Framework::Log;
using Framework::Services::Authentication::IdentityAssertion;

namespace {

constexpr const char* kShuttingDownSignIn = "Sign in failed: system is shutting down";
constexpr const char* kShuttingDownSignOut = "Sign out failed: system is shutting down";

std::string MessageOf(const std::optional<std::string>& message) { return message.value_or(""); }

}  // namespace

void AuthenticationSystem::EndSignInCancelled(OperationContext context) {
  _currentOperation.reset();
  _currentSecondaryOperations.reset();
  Log::Warn(this, kShuttingDownSignIn);
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
      AuthenticationResult::Failure(_state, AuthenticationError::Cancelled, kShuttingDownSignIn, _account), context);
  UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
}

Framework::Task<void> AuthenticationSystem::RunSignInAsync(AccountRecord record,
                                                           std::set<AuthenticationError> autoSignInErrorList,
                                                           bool create, OperationContext context) {
  auto self = shared_from_this();

  // 1. A new account must not pass the device's limit for this environment. One already on
  // the device (its creation was interrupted) is not new.
  bool alreadyStored = false;
  if (create) {
    auto known = _accountStore->GetKnownAccounts(_serverKey);
    if (known.IsSuccess())
      alreadyStored = std::any_of(known.Value().begin(), known.Value().end(),
                                  [&](const AccountRecord& stored) { return stored.Id == record.Id; });
    if (known.IsSuccess() && !alreadyStored && known.Value().size() >= MaxAccountsPerDevice) {
      _currentOperation.reset();
      EndOperation();
      Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
          AuthenticationResult::Failure(_state, AuthenticationError::AccountLimitReached,
                                        "Maximum accounts reached for this device/server."),
          context);
      co_return;
    }
  }

  // 2. Whoever is signed in leaves first.
  AuthenticationResult signedOut = co_await RunSignOutAsync(false, false, context, false);
  if (signedOut.Error() != AuthenticationError::None) {
    _currentOperation.reset();
    Log::Error(this, "Sign in failed: failed to sign out of current account first.");
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
        AuthenticationResult::Failure(_state, signedOut.Error(), signedOut.ErrorMessage(), _account), context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    co_return;
  }

  // A new account is on the device before any platform creates it: a creation cut short (the
  // process killed, the connection lost after the back-end made it) resumes under the same id
  // at the next sign-in instead of leaving an account the device cannot name.
  bool recordedAhead = false;
  if (create && !alreadyStored)
    recordedAhead =
        _accountStore->UpsertKnownAccount(_serverKey, AccountRecord{record.Id, record.Email, false}).IsSuccess();

  // 3. The provisional view, until the sessions exist.
  UpdateStateAndAccount(AuthenticationState::Authenticating,
                        std::make_shared<const AccountView>(record.Id, std::string(), record.Email,
                                                            record.Email.has_value(), !record.Email.has_value(),
                                                            std::string(), nullptr,
                                                            std::vector<SecondarySessionInfo>{}));

  // 4, 5. The identity platform.
  auto identityOperation =
      record.Email ? _identityService->SignInWithEmail(record.Id, *record.Email) : _identityService->SignInWithId(record.Id);
  _currentOperation = identityOperation;
  auto identity = co_await AwaitResult(identityOperation);
  if (_shuttingDown) co_return EndSignInCancelled(context);
  if (!identity->IsSuccess() || !identity->Value()) {
    AuthenticationError error = identity->IsSuccess() ? AuthenticationError::Unknown : identity->Error();
    Log::Error(this, "Sign in failed: {0}", MessageOf(identity->ErrorMessage()));
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
        AuthenticationResult::Failure(_state, error, identity->ErrorMessage(), _account), context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    _currentOperation.reset();
    // The back-end was never asked: nothing exists that the record would name.
    if (recordedAhead) _accountStore->RemoveKnownAccount(_serverKey, record.Id);
    RecoverFailedAutoSignIn(record, error, autoSignInErrorList, context);
    co_return;
  }
  std::shared_ptr<const IdentityAssertion> assertion = identity->Value();

  // 6, 7. The game back-end session.
  auto sessionOperation =
      create ? _primarySessionService->CreateAndSignIn(assertion) : _primarySessionService->SignIn(assertion);
  _currentOperation = sessionOperation;
  auto session = co_await AwaitResult(sessionOperation);
  if (_shuttingDown) co_return EndSignInCancelled(context);
  if (!session->IsSuccess() || !session->Value()) {
    AuthenticationError error = session->IsSuccess() ? AuthenticationError::Unknown : session->Error();
    std::optional<std::string> message = session->ErrorMessage();
    if (error == AuthenticationError::NotFound && IsConfirmedGone(record, *assertion)) {
      // The identity account this sign-in stands on names nothing any more (it was just made,
      // or a deletion cut short left it): it goes too.
      auto leftover = _identityService->Delete();
      _currentOperation = leftover;
      auto removed = co_await AwaitResult(leftover);
      if (_shuttingDown) co_return EndSignInCancelled(context);
      if (!removed->IsSuccess())
        Log::Warn(this, "The identity account of a missing account stays: {0}", MessageOf(removed->ErrorMessage()));
    } else if (error == AuthenticationError::NotFound) {
      // A store restored or moved, a lookup that missed: the account stays on the device for
      // the next try, and the failure is not one that would have the caller wait for another.
      error = AuthenticationError::Server;
      message = "The back-end does not know account " + record.Id + ", but the identity platform does.";
      Log::Warn(this, "Sign in failed: {0} It stays on the device.", *message);
    }
    _currentOperation.reset();
    Log::Error(this, "Sign in failed: {0}:{1}", error, MessageOf(message));
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
        AuthenticationResult::Failure(_state, error, message, _account), context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    RecoverFailedAutoSignIn(record, error, autoSignInErrorList, context);
    co_return;
  }

  // 8. The secondary sessions; none of them can fail the sign-in.
  auto secondariesTask = SignInSecondariesAsync(assertion, create);
  std::vector<SecondarySessionInfo> secondaries = co_await secondariesTask;
  if (_shuttingDown) co_return EndSignInCancelled(context);

  // 9 to 11. The final view, recorded on the device.
  _currentSecondaryOperations.reset();
  _currentOperation.reset();
  const auto& primary = session->Value();
  auto view = std::make_shared<const AccountView>(primary->CanonicalId(), assertion->Subject(), record.Email,
                                                  record.Email.has_value(), !record.Email.has_value(),
                                                  primary->UserId(), primary, std::move(secondaries));
  // The back-end signed it in: a deletion begun earlier did not reach it.
  _accountDeletionStore->RemoveKnownAccount(_serverKey, record.Id);
  std::optional<std::string> storeFailure;
  if (auto upserted = _accountStore->UpsertKnownAccount(_serverKey, AccountRecord{record.Id, assertion->Email(), true});
      !upserted.IsSuccess()) {
    Log::Error(this, "AccountStore upsert failed on sign in: {0}", MessageOf(upserted.ErrorMessage()));
    storeFailure = MessageOf(upserted.ErrorMessage());
  } else if (auto activated = _accountStore->SetActiveAccountId(_serverKey, record.Id); !activated.IsSuccess()) {
    Log::Error(this, "AccountStore set active failed on sign in: {0}", MessageOf(activated.ErrorMessage()));
    storeFailure = MessageOf(activated.ErrorMessage());
  }
  if (storeFailure) {
    // An account the device cannot name again is not left signed in.
    co_await SignOutServicesQuietly();
    EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
        AuthenticationResult::Failure(_state, AuthenticationError::StorageError, storeFailure, _account), context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    co_return;
  }

  // 12.
  UpdateStateAndAccount(AuthenticationState::Authenticated, view);
  Log::Info(this, "Sign in succeeded: id={0}, subject={1}, backendUserId={2}", _account->Id(), _account->SubjectId(),
            _account->BackendUserId());
  EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnSignInCompleted>(
      AuthenticationResult::Success(_state, _account), context);
}

Framework::Task<std::vector<SecondarySessionInfo>> AuthenticationSystem::SignInSecondariesAsync(
    std::shared_ptr<const IdentityAssertion> assertion, bool create) {
  std::vector<SecondarySessionInfo> signedIn;
  if (_secondarySessionServices.empty()) co_return signedIn;
  std::vector<std::shared_ptr<Framework::Services::Authentication::SessionOperation>> operations;
  _currentSecondaryOperations.emplace();
  for (const auto& service : _secondarySessionServices) {
    auto operation = create ? service->CreateAndSignIn(assertion) : service->SignIn(assertion);
    operations.push_back(operation);
    _currentSecondaryOperations->push_back(operation);
  }
  for (std::size_t i = 0; i < operations.size(); ++i) {
    auto result = co_await AwaitResult(operations[i]);
    if (result->IsSuccess() && result->Value())
      signedIn.emplace_back(result->Value()->UserId(), result->Value(), _secondarySessionServices[i]);
    else
      Log::Error(this, "Failed to sign in to secondary session service {0}: {1}", _secondarySessionServices[i]->Name(),
                 MessageOf(result->ErrorMessage()));
  }
  co_return signedIn;
}

bool AuthenticationSystem::IsConfirmedGone(const AccountRecord& record, const IdentityAssertion& assertion) {
  if (assertion.NewAtIdentityPlatform()) return true;
  auto deleting = _accountDeletionStore->GetKnownAccounts(_serverKey);
  return deleting.IsSuccess() && std::any_of(deleting.Value().begin(), deleting.Value().end(),
                                             [&](const AccountRecord& marked) { return marked.Id == record.Id; });
}

void AuthenticationSystem::RecoverFailedAutoSignIn(const AccountRecord& record, AuthenticationError error,
                                                   const std::set<AuthenticationError>& autoSignInErrorList,
                                                   OperationContext context) {
  if (!autoSignInErrorList.count(error)) return;
  if (auto removed = _accountStore->RemoveKnownAccount(_serverKey, record.Id); !removed.IsSuccess())
    Log::Warn(this, "AccountStore.RemoveKnownAccount failed on sign in: {0}", MessageOf(removed.ErrorMessage()));
  // The account still exists somewhere (an account refused on this device certainly does), so
  // it is kept in the graveyard rather than forgotten.
  if (auto buried = _accountGraveyardStore->UpsertKnownAccount(_serverKey, record); !buried.IsSuccess())
    Log::Warn(this, "AccountStore graveyard upsert failed on sign in: {0}", MessageOf(buried.ErrorMessage()));
  _accountDeletionStore->RemoveKnownAccount(_serverKey, record.Id);
  auto self = shared_from_this();
  Framework::MainThreadRunner::Run([self, context] { self->StartOrResume(context); });
}

Framework::Task<AuthenticationResult> AuthenticationSystem::RunSignOutAsync(bool forgetAccount, bool autoSignIn,
                                                                            OperationContext context,
                                                                            bool endsOperation) {
  auto self = shared_from_this();
  auto endCancelled = [this, context, endsOperation] {
    _currentOperation.reset();
    _currentSecondaryOperations.reset();
    _account.reset();
    Log::Warn(this, kShuttingDownSignOut);
    auto result = AuthenticationResult::Failure(_state, AuthenticationError::Cancelled, kShuttingDownSignOut);
    if (endsOperation) EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignOutCompleted>(result, context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    return result;
  };
  auto endFailed = [this, context, endsOperation](const char* line, AuthenticationError error,
                                                  const std::optional<std::string>& message) {
    _currentOperation.reset();
    _account.reset();
    Log::Error(this, line, error);
    auto result = AuthenticationResult::Failure(_state, error, message);
    if (endsOperation) EndOperation();
    Listeners().Dispatch<&IAuthenticationSystemListener::OnSignOutCompleted>(result, context);
    UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
    return result;
  };

  UpdateStateAndAccount(AuthenticationState::SigningOut, _account);
  bool delayCancelled = false;
  try {
    auto delay = Framework::Task<>::Delay(SignOutDelay, _lifetime.Token());
    co_await delay;
  } catch (const Framework::OperationCanceledException&) {
    delayCancelled = true;
  }
  if (delayCancelled || _shuttingDown) co_return endCancelled();

  auto sessionOperation = _primarySessionService->SignOut();
  _currentOperation = sessionOperation;
  auto session = co_await AwaitResult(sessionOperation);
  if (_shuttingDown) co_return endCancelled();
  if (!session->IsSuccess()) co_return endFailed("Session sign out failed: {0}", session->Error(), session->ErrorMessage());

  if (!_secondarySessionServices.empty()) {
    std::vector<std::shared_ptr<Framework::Services::Authentication::AuthenticationOperation>> operations;
    _currentSecondaryOperations.emplace();
    for (const auto& service : _secondarySessionServices) {
      operations.push_back(service->SignOut());
      _currentSecondaryOperations->push_back(operations.back());
    }
    for (std::size_t i = 0; i < operations.size(); ++i) {
      auto result = co_await AwaitResult(operations[i]);
      if (!result->IsSuccess())
        Log::Warn(this, "Failed to sign out from secondary session service {0}: {1}",
                  _secondarySessionServices[i]->Name(), MessageOf(result->ErrorMessage()));
    }
    if (_shuttingDown) co_return endCancelled();
  }
  _currentSecondaryOperations.reset();

  auto identityOperation = _identityService->SignOut();
  _currentOperation = identityOperation;
  auto identity = co_await AwaitResult(identityOperation);
  if (_shuttingDown) co_return endCancelled();
  if (!identity->IsSuccess())
    co_return endFailed("Identity sign out failed: {0}", identity->Error(), identity->ErrorMessage());

  if (forgetAccount) {
    auto active = _accountStore->GetActiveAccountId(_serverKey);
    if (!active.IsSuccess())
      Log::Error(this, "AccountStore forget account failed on SignOut. Get active account failed: {0}",
                 MessageOf(active.ErrorMessage()));
    std::string id = active.IsSuccess() ? active.Value() : std::string();
    if (auto removed = _accountStore->RemoveKnownAccount(_serverKey, id); !removed.IsSuccess())
      Log::Error(this, "AccountStore forget account failed on SignOut. Failed to remove account from store: {0}",
                 MessageOf(removed.ErrorMessage()));
    if (auto cleared = _accountStore->SetActiveAccountId(_serverKey, std::nullopt); !cleared.IsSuccess())
      Log::Error(this, "AccountStore clear active failed on SignOut: {0}", MessageOf(cleared.ErrorMessage()));
  }

  _currentOperation.reset();
  _account.reset();
  UpdateStateAndAccount(AuthenticationState::UnAuthenticated, nullptr);
  auto result = AuthenticationResult::Success(AuthenticationState::UnAuthenticated, nullptr);
  if (endsOperation) EndOperation();
  Listeners().Dispatch<&IAuthenticationSystemListener::OnSignOutCompleted>(result, context);
  if (autoSignIn) Framework::MainThreadRunner::Run([self, context] { self->StartOrResume(context); });
  co_return result;
}

Framework::Task<void> AuthenticationSystem::SignOutServicesQuietly() {
  auto self = shared_from_this();
  if (auto operation = _primarySessionService->SignOut()) {
    if (auto result = co_await AwaitResult(operation); !result->IsSuccess())
      Log::Warn(this, "Session sign out failed: {0}", result->Error());
  }
  for (const auto& service : _secondarySessionServices)
    if (auto operation = service->SignOut()) co_await AwaitResult(operation);
  if (auto operation = _identityService->SignOut()) {
    if (auto result = co_await AwaitResult(operation); !result->IsSuccess())
      Log::Warn(this, "Identity sign out failed: {0}", result->Error());
  }
}

}  // namespace Quillarc::Systems::Authentication
