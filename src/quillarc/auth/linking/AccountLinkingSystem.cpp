/*
 * Routes link and unlink requests to the service registered for the link type and passes the
 * outcomes on to the listeners. Beside that it reports a linked Discord account to the tier system
 * as an enrichment, once per account, through a retry that runs in the background. Sign-in, a new
 * link and the tier system becoming available all lead to EnsureDiscordEnrichmentRetry, which
 * decides whether a report is due. Each attempt leaves a context and a completion source in the
 * fields, and OnAddEnrichmentComplete uses them to hand the answer back to the waiting coroutine.
 */
#include "quillarc/auth/linking/AccountLinkingSystem.hpp"

#include <utility>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryRunner.hpp"

namespace Quillarc::Framework::Systems::AccountLinking {

using Authentication::AuthenticationState;
using Retry::RetryOutcome;
using Services::Tiers::AddEnrichmentError;
using Tiers::TierEnrichmentType;

AccountLinkingSystem::AccountLinkingSystem() : _discordEnrichmentRetryPolicy(std::make_shared<Retry::RetryPolicy>()) {
  auto& policy = *_discordEnrichmentRetryPolicy;
  // Five attempts with a delay doubling from 500 ms give waits of about 0.5, 1, 2 and 4 seconds
  // before jitter, so the 20-second cap matters only if the attempts or the factor are raised.
  policy.SetMaxAttempts(5);
  policy.SetInitialDelay(std::chrono::milliseconds(500));
  policy.SetBackoffFactor(2);
  policy.SetMaxDelay(std::chrono::seconds(20));
  policy.SetJitterRatio(static_cast<double>(0.2f));
  // Attempts read and write the same unlocked fields as the listener callbacks, so they have to
  // run on the main thread with them.
  policy.SetOperationThread(Retry::RetryExecutionThread::MainThread);
  policy.SetCompletionThread(Retry::RetryExecutionThread::MainThread);
}

bool AccountLinkingSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry,
                                      SystemRegistry& systemRegistry) {
  for (const auto& provider : providerRegistry.GetProvidersFor<Service>(false)) {
    auto service = provider->GetService<Service>();
    if (!service) continue;
    auto slot = static_cast<std::size_t>(service->GetAccountLinkType());
    // The link type is the index into the array. A negative value turns into a huge one in the
    // cast, so this single comparison rejects both ends.
    if (slot >= _accountLinkingServices.size()) continue;
    _accountLinkingServices[slot] = service;
    service->AddListener(this);
  }
  _authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) return false;
  _authenticationSystem->AddListener(this);
  _tierSystem = systemRegistry.GetSystemWithInterface<Tiers::ITierSystem>();
  if (!_tierSystem) return false;
  _tierSystem->AddListener(this);
  // Set last, so the system does not count as available while one of the two systems it needs is
  // missing.
  _systemStatus = SystemStatus::Available;
  return true;
}

// Stops the retry first, while the systems its attempts use are still held. The null checks let
// this run after an Initialise that returned early.
void AccountLinkingSystem::Shutdown() {
  CancelDiscordEnrichmentRetry();
  _systemStatus = SystemStatus::Unavailable;
  for (const auto& service : _accountLinkingServices)
    if (service) service->RemoveListener(this);
  if (_tierSystem) _tierSystem->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  _tierSystem.reset();
  _authenticationSystem.reset();
}

// Gives null both for a type outside the array and for a slot that no service filled, so callers
// need one check only.
std::shared_ptr<AccountLinkingSystem::Service> AccountLinkingSystem::ServiceFor(AccountLinkType linkType) const {
  auto slot = static_cast<std::size_t>(linkType);
  return slot < _accountLinkingServices.size() ? _accountLinkingServices[slot] : nullptr;
}

bool AccountLinkingSystem::IsLinked(AccountLinkType linkType) const {
  auto service = ServiceFor(linkType);
  return service && service->IsLinked();
}

std::optional<std::string> AccountLinkingSystem::GetLinkedAccountName(AccountLinkType linkType) const {
  auto service = ServiceFor(linkType);
  return service ? service->GetLinkedAccountName() : std::nullopt;
}

// A refusal is raised on the listeners before this returns; otherwise the outcome follows when the
// service's operation ends.
void AccountLinkingSystem::LinkAsync(AccountLinkType linkType) {
  auto service = ServiceFor(linkType);
  if (!service) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinkingFailed>(
        linkType, AccountLinkingError::LinkTypeIsNotAvailable, std::optional<std::string>("Link type is not available"));
    return;
  }
  if (service->IsLinked()) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinkingFailed>(
        linkType, AccountLinkingError::AlreadyLinked, std::optional<std::string>("Account is already linked"));
    return;
  }
  RunLinkAsync(linkType, std::move(service));
}

void AccountLinkingSystem::UnlinkAsync(AccountLinkType linkType) {
  auto service = ServiceFor(linkType);
  if (!service) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinkingFailed>(
        linkType, AccountLinkingError::LinkTypeIsNotAvailable, std::optional<std::string>("Link type is not available"));
    return;
  }
  if (!service->IsLinked()) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinkingFailed>(
        linkType, AccountLinkingError::AlreadyUnlinked, std::optional<std::string>("Account is already unlinked"));
    return;
  }
  RunUnlinkAsync(linkType, std::move(service));
}

Task<void> AccountLinkingSystem::RunLinkAsync(AccountLinkType linkType, std::shared_ptr<Service> service) {
  // Holds the system alive across the co_await, since the caller keeps no task. The link type and
  // the service are parameters by value and live in the coroutine's frame.
  auto self = shared_from_this();
  auto operation = AsyncOperationRunExtensions::Run(service->LinkAsync());
  if (!operation) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinkingFailed>(
        linkType, AccountLinkingError::Error, std::optional<std::string>("The linking service gave no operation."));
    co_return;
  }
  auto task = operation->GetTask();
  auto result = co_await task;
  if (!result->IsSuccess()) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinkingFailed>(linkType, result->Error(),
                                                                          result->ErrorMessage());
    co_return;
  }
  Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinked>(linkType);
  // Harmless if the service's own OnLinked leads here as well: a retry that is waiting or running
  // is left alone.
  if (linkType == AccountLinkType::Discord) EnsureDiscordEnrichmentRetry();
}

Task<void> AccountLinkingSystem::RunUnlinkAsync(AccountLinkType linkType, std::shared_ptr<Service> service) {
  auto self = shared_from_this();
  auto operation = AsyncOperationRunExtensions::Run(service->UnlinkAsync());
  if (!operation) {
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinkingFailed>(
        linkType, AccountLinkingError::Error, std::optional<std::string>("The linking service gave no operation."));
    co_return;
  }
  auto task = operation->GetTask();
  auto result = co_await task;
  if (result->IsSuccess())
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinked>(linkType);
  else
    Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinkingFailed>(linkType, result->Error(),
                                                                            result->ErrorMessage());
}

void AccountLinkingSystem::OnLinked(AccountLinkType linkType) {
  Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinked>(linkType);
  if (linkType == AccountLinkType::Discord) EnsureDiscordEnrichmentRetry();
}

void AccountLinkingSystem::OnLinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                                           std::optional<std::string> errorMessage) {
  Listeners().Dispatch<&IAccountLinkingSystemListener::OnLinkingFailed>(linkType, error, errorMessage);
}

void AccountLinkingSystem::OnUnlinked(AccountLinkType linkType) {
  Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinked>(linkType);
  // A later link reports the task again for the same account.
  if (linkType == AccountLinkType::Discord) _signInDiscordCompletedAccountId.clear();
}

void AccountLinkingSystem::OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                                             std::optional<std::string> errorMessage) {
  Listeners().Dispatch<&IAccountLinkingSystemListener::OnUnlinkingFailed>(linkType, error, errorMessage);
}

// Also raised when only the account view changes. A repeat for the same account therefore keeps a
// running retry, while another account id cancels it before a new one is considered.
void AccountLinkingSystem::OnStateChanged(AuthenticationState state,
                                          std::shared_ptr<const Authentication::AccountView> account) {
  if (state == AuthenticationState::Authenticated && account && !account->Id().empty()) {
    if (account->Id() != _lastAuthenticatedAccountId) {
      _lastAuthenticatedAccountId = account->Id();
      CancelDiscordEnrichmentRetry();
    }
    EnsureDiscordEnrichmentRetry();
    return;
  }
  // Forgets the account on leaving Authenticated, or when there is no usable id, so that the next
  // sign-in is treated as new.
  _lastAuthenticatedAccountId.clear();
  CancelDiscordEnrichmentRetry();
}

// An account may be signed in before the tier system is ready; this picks up the report that was
// held back or had used up its attempts.
void AccountLinkingSystem::OnStatusChange(SystemStatus status) {
  if (status == SystemStatus::Available) EnsureDiscordEnrichmentRetry();
}

// Answers to enrichments that others requested arrive here too. Only one whose context holds the
// address of the current attempt's token is taken.
void AccountLinkingSystem::OnAddEnrichmentComplete(AddEnrichmentError error, std::optional<std::string> errorMessage,
                                                   std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse>,
                                                   std::any context) {
  if (!_discordEnrichmentTcs || !_discordEnrichmentAttemptContext) return;
  // The pointer form of any_cast gives null for another type instead of throwing. It matches the
  // exact type, which is why the attempt stores a const void*.
  const auto* sender = std::any_cast<const void*>(&context);
  if (!sender || *sender != _discordEnrichmentAttemptContext.get()) return;
  _discordEnrichmentTcs->TrySetResult(Answer{error, std::move(errorMessage)});
}

std::string AccountLinkingSystem::CurrentAccountId() const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  return account ? account->Id() : std::string();
}

// Can be called at any time and as often as wanted: it starts a retry only for a signed-in, linked
// account that is not yet marked as reported, and only when none is pending. A retry that has
// ended does not block a new one.
void AccountLinkingSystem::EnsureDiscordEnrichmentRetry() {
  if (!_authenticationSystem || !_tierSystem) return;
  if (_authenticationSystem->CurrentState() != AuthenticationState::Authenticated) return;
  std::string id = CurrentAccountId();
  if (id.empty() || id == _signInDiscordCompletedAccountId || !IsLinked(AccountLinkType::Discord)) return;
  if (_discordEnrichmentRetry && (_discordEnrichmentRetry->Status() == Retry::RetryStatus::NotStarted ||
                                  _discordEnrichmentRetry->Status() == Retry::RetryStatus::Running))
    return;
  // Clears what an ended retry left behind, so that the new one begins with its own cancellation
  // source and no waiting attempt.
  CancelDiscordEnrichmentRetry();
  _discordEnrichmentCancellationTokenSource.emplace();
  // The system owns the retry, so a strong pointer in its callback could keep both alive for good.
  // An attempt that finds the system gone ends as cancelled.
  std::weak_ptr<AccountLinkingSystem> weak = weak_from_this();
  _discordEnrichmentRetry = Retry::RetryRunner::Start<bool>(
      [weak](Retry::RetryContext context, CancellationToken token) -> Task<RetryOutcome<bool>> {
        auto self = weak.lock();
        if (!self) throw TaskCanceledException(token);
        return self->AddDiscordSignInEnrichmentAsync(context, token);
      },
      _discordEnrichmentRetryPolicy, _discordEnrichmentCancellationTokenSource->Token());
}

Task<RetryOutcome<bool>> AccountLinkingSystem::AddDiscordSignInEnrichmentAsync(Retry::RetryContext context,
                                                                              CancellationToken cancellationToken) {
  auto self = shared_from_this();
  auto failFast = [](const std::optional<std::string>& message, const char* fallback) {
    return RetryOutcome<bool>::FailFast(
        std::make_exception_ptr(Exception(message && !message->empty() ? *message : std::string(fallback))));
  };
  if (cancellationToken.IsCancellationRequested()) throw TaskCanceledException(cancellationToken);
  if (!_authenticationSystem || !_tierSystem)
    co_return RetryOutcome<bool>::FailFast(std::make_exception_ptr(Exception("Missing required systems.")));
  // Remembered because the account may change while the answer is awaited.
  std::string attemptId = CurrentAccountId();
  // These conditions can still come true, so they cost an attempt instead of ending the retry.
  if (_authenticationSystem->CurrentState() != AuthenticationState::Authenticated || attemptId.empty() ||
      !IsLinked(AccountLinkType::Discord) || _tierSystem->Status() != SystemStatus::Available)
    co_return RetryOutcome<bool>::Retry();

  // Only the address of this object matters; its value is not read.
  auto attemptContext = std::make_shared<const int>(0);
  // Runs the continuation apart from TrySetResult, so the rest of the attempt does not execute
  // inside the tier system's callback.
  TaskCompletionSource<Answer> answered(TaskCreationOptions::RunContinuationsAsynchronously);
  // Both fields are filled before the request goes out; an answer raised during AddEnrichment
  // itself would otherwise be dropped.
  _discordEnrichmentAttemptContext = attemptContext;
  _discordEnrichmentTcs = answered;
  if (!_tierSystem->AddEnrichment(TierEnrichmentType::SignInDiscord,
                                  std::any(static_cast<const void*>(attemptContext.get())))) {
    ForgetWaitingAttempt();
    co_return RetryOutcome<bool>::Retry();
  }

  // The answer, or the time-out; the timer goes as soon as the answer is in.
  CancellationTokenSource timeout = CancellationTokenSource::CreateLinkedTokenSource(cancellationToken);
  Task<void> delay = Task<>::Delay(DiscordEnrichmentAttemptTimeout, timeout.Token());
  Task<Answer> answer = answered.Task();
  // Turns the answer into a Task<void> so that WhenAny gets two tasks of one type. The lambda
  // captures nothing and takes the task by value, so the coroutine does not depend on the
  // temporary lambda.
  auto answerArrived = [](Task<Answer> pending) -> Task<void> { co_await pending; }(answer);
  auto first = Task<>::WhenAny(answerArrived, delay);
  co_await first;
  // Asks the answer itself, not which task finished first, so an answer that comes in together
  // with the time-out still counts.
  bool timedOut = !answer.IsCompleted();
  timeout.Cancel();
  timeout.Dispose();
  // Has to come before the time-out check and Result(): a cancelled retry ends the delay early or
  // cancels the answer. The fields stay untouched, as CancelDiscordEnrichmentRetry clears them
  // itself and a newer attempt may already have filled them.
  if (cancellationToken.IsCancellationRequested()) {
    answered.TrySetCanceled();
    throw TaskCanceledException(cancellationToken);
  }
  if (timedOut) {
    answered.TrySetCanceled();
    ForgetWaitingAttempt();
    co_return RetryOutcome<bool>::Retry();
  }
  auto [error, message] = answer.Result();
  ForgetWaitingAttempt();

  switch (error) {
    case AddEnrichmentError::None:
      // If account A was reported but B is active by now, nothing is recorded, so B still gets its
      // own report.
      if (CurrentAccountId() == attemptId) _signInDiscordCompletedAccountId = attemptId;
      co_return RetryOutcome<bool>::Completed(true);
    // Repeating the same request would not change these answers, so the remaining attempts are
    // skipped.
    case AddEnrichmentError::InvalidRequest:
    case AddEnrichmentError::NotFound:
    case AddEnrichmentError::Configuration:
    case AddEnrichmentError::EnrichmentNotFound:
      co_return failFast(message, "SignInDiscord enrichment was rejected by the Tier service.");
    case AddEnrichmentError::Network:
    case AddEnrichmentError::Server:
    case AddEnrichmentError::RateLimited:
    case AddEnrichmentError::Conflict:
    case AddEnrichmentError::Unknown:
      // The last attempt ends with the service's message, or the fallback text when there is none,
      // instead of asking for another try.
      if (context.IsLastAttempt())
        co_return failFast(message, "Failed to add SignInDiscord enrichment after maximum retries.");
      co_return RetryOutcome<bool>::Retry();
    default:
      co_return RetryOutcome<bool>::Retry();
  }
}

void AccountLinkingSystem::ForgetWaitingAttempt() {
  _discordEnrichmentAttemptContext.reset();
  _discordEnrichmentTcs.reset();
}

// Each field is emptied before its old value is cancelled, so a call that comes back here from a
// cancellation finds nothing left to cancel. Does nothing when no retry exists.
void AccountLinkingSystem::CancelDiscordEnrichmentRetry() {
  if (auto retry = std::exchange(_discordEnrichmentRetry, nullptr)) retry->Cancel();
  if (auto source = std::exchange(_discordEnrichmentCancellationTokenSource, std::nullopt)) {
    source->Cancel();
    source->Dispose();
  }
  // Comes after the token is cancelled, so an attempt woken by this finds the cancellation and
  // does not go on to read a result.
  if (auto waiting = std::exchange(_discordEnrichmentTcs, std::nullopt)) waiting->TrySetCanceled();
  _discordEnrichmentAttemptContext.reset();
}

}  // namespace Quillarc::Framework::Systems::AccountLinking
