/*
 * Finds the authentication services and device stores through the provider registry, chooses which
 * stored account to sign in, and keeps the resulting sign-in refreshed. Initialise fills the
 * services, stores and server key that the other methods read. StartOrResume, SignIn and
 * CreateGuestAccount pass through AcceptOperation, raise _operationRunning and hand an account
 * record to RunSignInAsync; EndOperation lowers the flag again. UpdateStateAndAccount changes
 * _state and _account together and tells the listeners, and the Authenticated state is what lets
 * Update start timed refreshes. Going offline and Shutdown both lead to ShutdownOperations, which
 * cancels the recorded operations.
 */
#include "quillarc/auth/system/AuthenticationSystem.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/vendors/DeviceCrypto.hpp"
#include "quillarc/auth/ICrossAppAccountStorageService.hpp"
#include "quillarc/auth/system/AwaitResult.hpp"
#include "quillarc/auth/system/EmailText.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Systems::Authentication {

using Framework::Log;
using Framework::NetworkConnectivityStatus;
using Framework::Services::ServiceStatus;
using Framework::Services::Authentication::ICrossAppAccountStorageService;
using Framework::Systems::SystemStatus;

namespace {

// Matched against each session service's provider name in Initialise; the match becomes the
// primary session and the others become secondary.
constexpr const char* kPrimaryProviderName = "HeroicLabs";
// The three stores are built on one shared storage object and told apart only by these names, so
// the names must stay distinct.
constexpr const char* kAccountStoreNamespace = "account_store";
constexpr const char* kGraveyardNamespace = "account_graveyard_store";
constexpr const char* kDeletionNamespace = "account_deletion_store";

// A random (version 4) GUID in its 36-character hyphenated lower-case form. Its 122 random
// bits are what keeps two devices' guests apart, so they come from the cryptographic source.
std::string NewGuid(const std::function<void(std::span<std::uint8_t>)>& source) {
  std::array<std::uint8_t, 16> bytes{};
  // A supplied source must fill all 16 bytes, since the buffer starts as zeros and whatever is
  // left unfilled ends up in the id.
  if (source)
    source(bytes);
  else
    Platform::Crypto::RandomBytes(bytes);
  // The high half of byte 6 holds the version: 0xab becomes 0x4b, so the third group starts with
  // 4.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  // The top two bits of byte 8 hold the variant: 0xff becomes 0xbf, so the fourth group starts
  // with 8, 9, a or b.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  std::string digits = Platform::Crypto::HexLower(bytes);
  // The positions are those in the finished string and must be applied in ascending order, because
  // each hyphen shifts the digits after it. The 32 digits become groups of 8, 4, 4, 4 and 12.
  for (std::size_t at : {8u, 13u, 18u, 23u}) digits.insert(at, 1, '-');
  return digits;
}

std::string ClassNameOf(const void* object, const std::type_info& type) {
  return object ? Framework::ShortTypeName(type) : std::string("null");
}

}  // namespace

AuthenticationSystem::AuthenticationSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                                           AuthenticationSettings settings, Clock clock)
    : _networkMonitor(std::move(networkMonitor)),
      _settings(std::move(settings)),
      _clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
  // The handler captures a plain this, so the subscription must be removed before the object goes
  // away; Shutdown and the destructor both do so.
  if (_networkMonitor)
    _networkSubscription = _networkMonitor->StatusChanged().Add(
        [this](NetworkConnectivityStatus, NetworkConnectivityStatus current) { OnNetworkStatusChanged(current); });
}

AuthenticationSystem::~AuthenticationSystem() {
  if (_networkMonitor) _networkMonitor->StatusChanged().Remove(_networkSubscription);
  _lifetime.Dispose();
}

SystemStatus AuthenticationSystem::Status() const {
  // Only Offline counts as disconnected; every other monitor status leaves the system usable.
  bool connected = !_networkMonitor || _networkMonitor->CurrentStatus() != NetworkConnectivityStatus::Offline;
  // Secondary sessions are left out on purpose of this test: the system can be available with none
  // of them.
  bool available = _identityService && _identityService->Status() == ServiceStatus::Available &&
                   _primarySessionService && _primarySessionService->Status() == ServiceStatus::Available;
  return available && connected ? SystemStatus::Available : SystemStatus::Unavailable;
}

bool AuthenticationSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                                      Framework::Systems::SystemRegistry&) {
  _providers = &providerRegistry;
  const IBackendEnvironment* backend = nullptr;
  // The first provider that also implements IBackendEnvironment wins. Its name becomes the server
  // key under which accounts are read and written.
  for (const auto& provider : providerRegistry.GetAllProviders())
    if ((backend = dynamic_cast<const IBackendEnvironment*>(provider.get()))) break;
  if (!backend) {
    Log::Error(this, "Failed to find Heroic Labs service provider.");
    return false;
  }
  _serverKey = backend->EnvironmentName();

  // Services from an earlier call are dropped first, so a repeated Initialise cannot keep one that
  // the registry no longer offers.
  _identityService.reset();
  if (auto found = providerRegistry.GetProvidersFor<IIdentityService>(false); !found.empty())
    _identityService = found.front()->GetService<IIdentityService>();

  _primarySessionService.reset();
  _secondarySessionServices.clear();
  for (const auto& provider : providerRegistry.GetProvidersFor<ISessionService>(false)) {
    auto service = provider->GetService<ISessionService>();
    if (!service) continue;
    // A service without a provider counts as secondary. If several carry the primary name, the
    // last one found is kept.
    if (service->Provider() && service->Provider()->Name() == kPrimaryProviderName)
      _primarySessionService = service;
    else
      _secondarySessionServices.push_back(service);
  }

  std::shared_ptr<ICrossAppAccountStorageService> storage;
  if (auto found = providerRegistry.GetProvidersFor<ICrossAppAccountStorageService>(false); !found.empty())
    storage = found.front()->GetService<ICrossAppAccountStorageService>();
  if (!storage) {
    Log::Error(this, "Initialise failed: account storage service not available.");
    return false;
  }
  // The key is switched before the stores are built on this storage, so the migration below
  // already runs under the current environment.
  storage->ChangeActiveServerKey(_serverKey);
  _accountStore = std::make_unique<AccountStore>(kAccountStoreNamespace, storage);
  // A failed migration is only logged; Initialise goes on with the store as it is.
  if (auto migrated = _accountStore->MigrateIfNeeded(); !migrated.IsSuccess())
    Log::Warn(this, "AccountStore migration failed: {0}", migrated.ErrorMessage().value_or(""));
  _accountGraveyardStore = std::make_unique<AccountStore>(kGraveyardNamespace, storage);
  _accountDeletionStore = std::make_unique<AccountStore>(kDeletionNamespace, storage);

  std::string secondaries;
  for (const auto& service : _secondarySessionServices) {
    if (!secondaries.empty()) secondaries += ",";
    secondaries += ClassNameOf(service.get(), typeid(*service));
  }
  // The null tests must come before typeid, because its operand dereferences the pointer and
  // ClassNameOf's own check would come too late.
  Log::Info(this, "Initialise: identity={0}, session={1}, secondary sessions={2}",
            _identityService ? ClassNameOf(_identityService.get(), typeid(*_identityService)) : std::string("null"),
            _primarySessionService ? ClassNameOf(_primarySessionService.get(), typeid(*_primarySessionService))
                                   : std::string("null"),
            secondaries);
  return _identityService && _primarySessionService;
}

void AuthenticationSystem::Shutdown() {
  // Set before anything is cancelled, so that code resuming from a cancellation finds
  // AcceptOperation already closed to new work.
  _shuttingDown = true;
  if (_networkMonitor) _networkMonitor->StatusChanged().Remove(_networkSubscription);
  _networkSubscription = {};
  ShutdownOperations();
  _lifetime.Cancel();
}

// An empty optional means there is no store yet or the read failed; an empty list means the read
// worked and no account is stored.
std::optional<std::vector<AccountRecord>> AuthenticationSystem::GetStoredAccounts() {
  if (!_accountStore) return std::nullopt;
  auto known = _accountStore->GetKnownAccounts(_serverKey);
  if (!known.IsSuccess()) {
    Log::Error(this, "GetStoredAccounts failed: {0}", known.ErrorMessage().value_or(""));
    return std::nullopt;
  }
  return known.Value();
}

std::optional<AccountRecord> AuthenticationSystem::GetStoredActiveAccount() {
  if (!_accountStore) return std::nullopt;
  auto known = _accountStore->GetKnownAccounts(_serverKey);
  if (!known.IsSuccess()) {
    Log::Error(this, "GetStoredActiveAccount failed. Failed to get list of stored accounts: {0}",
               known.ErrorMessage().value_or(""));
    return std::nullopt;
  }
  auto active = _accountStore->GetActiveAccountId(_serverKey);
  if (!active.IsSuccess()) {
    Log::Error(this, "GetStoredActiveAccount failed. Failed to get active account id {0}",
               active.ErrorMessage().value_or(""));
    return std::nullopt;
  }
  // An active id that matches no known account gives an empty result without a log entry, just as
  // when no account is active.
  for (const auto& record : known.Value())
    if (record.Id == active.Value()) return record;
  return std::nullopt;
}

// Only checks and never raises _operationRunning itself. StartOrResume passes this gate and then
// calls SignIn or CreateGuestAccount, which pass it again; raising the flag here would make that
// inner call refuse itself.
bool AuthenticationSystem::AcceptOperation(const char* busy, const char* unavailable, const char* shuttingDown) {
  if (_operationRunning) {
    Log::Warn(this, busy);
    return false;
  }
  if (Status() != SystemStatus::Available) {
    Log::Warn(this, unavailable);
    return false;
  }
  if (_shuttingDown) {
    Log::Warn(this, shuttingDown);
    return false;
  }
  return true;
}

// Picks the account in steps: the stored active id, then the first known account, then a new
// guest. With no active id and known accounts A and B, it signs in A. The true it returns means
// that a sign-in has started, not that it succeeded.
bool AuthenticationSystem::StartOrResume(OperationContext context) {
  if (!AcceptOperation("call to StartOrResume failed: another operation already in progress",
                       "call to StartOrResume ignored: system is unavailable",
                       "call to StartOrResume ignored: system is shutting down"))
    return false;
  std::string id;
  auto active = _accountStore->GetActiveAccountId(_serverKey);
  if (active.IsSuccess()) {
    Log::Info(this, "StartOrResume: Attempting to sign in into previously active account {0}", active.Value());
    id = active.Value();
  } else {
    Log::Warn(this, "StartOrResume: Failed to get active account id {0}. Trying first available account.",
              active.ErrorMessage().value_or(""));
    // The first read may have repaired the entry.
    if (auto again = _accountStore->GetActiveAccountId(_serverKey); again.IsSuccess()) id = again.Value();
  }
  if (id.empty()) {
    auto known = _accountStore->GetKnownAccounts(_serverKey);
    // A list that cannot be read is treated like an empty one and leads to a new guest.
    if (!known.IsSuccess() || known.Value().empty()) return CreateGuestAccount(context);
    id = known.Value().front().Id;
  }
  // These two errors are the ones for which the sign-in may move on to another account by itself;
  // for others the caller gets the failure.
  return SignIn(id, {AuthenticationError::NotFound, AuthenticationError::DeviceLimitReached}, context);
}

bool AuthenticationSystem::SignIn(const std::string& id, const std::set<AuthenticationError>& autoSignInErrorList,
                                  OperationContext context) {
  if (!AcceptOperation("call to SignIn failed: another operation already in progress",
                       "call to SignIn ignored: system is unavailable",
                       "call to SignIn ignored: system is shutting down"))
    return false;
  auto known = _accountStore->GetKnownAccounts(_serverKey);
  if (!known.IsSuccess()) {
    Log::Error(this, "Sign in failed. Failed to get stored accounts: {0}", known.ErrorMessage().value_or(""));
    return false;
  }
  const auto& records = known.Value();
  auto record = std::find_if(records.begin(), records.end(), [&](const AccountRecord& r) { return r.Id == id; });
  if (record == records.end()) {
    // The active id is cleared before StartOrResume runs, so that it falls through to the known
    // accounts instead of picking the same missing id again.
    _accountStore->SetActiveAccountId(_serverKey, std::nullopt);
    if (autoSignInErrorList.count(AuthenticationError::NotFound)) {
      Log::Error(this, "Sign in failed with account id {0}. Will resume with another stored or new guest account.", id);
      return StartOrResume(context);
    }
    Log::Error(this, "Sign in failed. Failed to find account with id {0}", id);
    return false;
  }
  // Raised before the pipeline starts: if the pipeline ended within the call, raising it
  // afterwards would undo EndOperation and block later operations.
  _operationRunning = true;
  // The record is passed by value because the list it points into dies when this method returns,
  // while the pipeline may still be waiting. An account not yet marked CreatedOnBackend is signed
  // in with create set to true.
  RunSignInAsync(*record, autoSignInErrorList, !record->CreatedOnBackend, context);
  return true;
}

bool AuthenticationSystem::CreateGuestAccount(OperationContext context) {
  if (!AcceptOperation("call to CreateGuestAccount failed: another operation already in progress",
                       "call to CreateGuestAccount ignored: system is unavailable",
                       "call to CreateGuestAccount ignored: system is shutting down"))
    return false;
  _operationRunning = true;
  // The fresh id is not stored here, and the empty error set names no error for which another
  // account should be tried.
  RunSignInAsync(AccountRecord{NewGuid(_settings.RandomSource), std::nullopt, false}, {}, true, context);
  return true;
}

void AuthenticationSystem::UpdateStateAndAccount(AuthenticationState newState,
                                                 std::shared_ptr<const AccountView> newAccount) {
  // Compared before the members are overwritten. Both accounts must be present to count as
  // unchanged, so a repeated signed-out state with no account still raises the event.
  bool unchanged = newState == _state && newAccount && _account && newAccount->Id() == _account->Id() &&
                   newAccount->SubjectId() == _account->SubjectId() && newAccount->IsGuest() == _account->IsGuest() &&
                   newAccount->BackendUserId() == _account->BackendUserId() &&
                   newAccount->Email() == _account->Email() && newAccount->EmailVerified() == _account->EmailVerified();
  // The new view is adopted even when nothing differs; only the timer reset and the event are
  // skipped then.
  _account = std::move(newAccount);
  _state = newState;
  if (unchanged) return;
  if (newState == AuthenticationState::UnAuthenticated) {
    _sessionRefreshInProgress = false;
    _nextSessionRefreshAt = TimePoint::min();
  } else if (newState == AuthenticationState::Authenticated) {
    // A sign-in at 12:00:00 makes the first session refresh due at 12:00:55. The identity timer is
    // not touched here; it starts at the minimum time, so the first Update after the first sign-in
    // refreshes the identity at once.
    _nextSessionRefreshAt = Now() + SessionRefreshInterval;
    _sessionRefreshInProgress = false;
  }
  // State and account are already set, so a listener that queries the system from its handler sees
  // the new values.
  Listeners().Dispatch<&IAuthenticationSystemListener::OnStateChanged>(_state, _account);
}

void AuthenticationSystem::Update() {
  // Refreshes wait while a cancellable operation is recorded. The two timers below are
  // independent, and both refreshes can start in the same call.
  if (_state != AuthenticationState::Authenticated || _currentOperation) return;
  if (_identityService && !_identityRefreshInProgress && Now() >= _nextIdentityRefreshAt) RunRefreshAsync(true);
  if (_primarySessionService && !_sessionRefreshInProgress && Now() >= _nextSessionRefreshAt) RunRefreshAsync(false);
}

Framework::Task<void> AuthenticationSystem::RunRefreshAsync(bool identity) {
  // Keeps the object alive across the wait, which also keeps the inProgress reference to its
  // member valid. The system must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  bool& inProgress = identity ? _identityRefreshInProgress : _sessionRefreshInProgress;
  inProgress = true;
  auto operation = identity ? _identityService->RefreshIfNeeded() : _primarySessionService->RefreshIfNeeded();
  auto result = co_await AwaitResult(operation);
  if (!result->IsSuccess())
    Log::Error(this, identity ? "Identity refresh failed: {0}" : "Refresh session failed: {0}",
               result->ErrorMessage().value_or(""));
  // The interval runs from the end of the refresh, failed or not: a session refresh that ends at
  // 12:00:57 is next due at 12:01:52. A failure is thus retried only after a full interval.
  if (identity)
    _nextIdentityRefreshAt = Now() + IdentityRefreshInterval;
  else
    _nextSessionRefreshAt = Now() + SessionRefreshInterval;
  inProgress = false;
}

void AuthenticationSystem::Resume() {
  if (!_account || !_accountStore) return;
  auto active = _accountStore->GetActiveAccountId(_serverKey);
  // Nothing to do when the stored id is unreadable, empty or already the signed-in account.
  if (!active.IsSuccess() || active.Value().empty() || active.Value() == _account->Id()) return;
  // Another app of the maker switched the shared active account.
  if (!SignIn(active.Value(), {AuthenticationError::NotFound, AuthenticationError::DeviceLimitReached}, this))
    Log::Error(this, "Failed to switch and sign into shared active account after resuming app.");
}

// Cancels but leaves _operationRunning raised; the pipeline lowers it through EndOperation, so new
// operations are refused until the cancelled one has wound up.
void AuthenticationSystem::ShutdownOperations() {
  if (_currentSecondaryOperations) {
    for (const auto& operation : *_currentSecondaryOperations)
      if (operation) operation->Cancel();
    _currentSecondaryOperations.reset();
  }
  // The member is emptied before Cancel, so a nested call made during the cancellation finds
  // nothing left to cancel.
  if (auto operation = std::exchange(_currentOperation, nullptr)) operation->Cancel();
}

void AuthenticationSystem::OnNetworkStatusChanged(NetworkConnectivityStatus status) {
  // Only the loss of the connection acts here; its return restarts nothing.
  if (status == NetworkConnectivityStatus::Offline) ShutdownOperations();
}

bool AuthenticationSystem::IsProtectedEmail(const std::optional<std::string>& email) const {
  // An account without an email, such as a guest, is never protected, whatever the list holds.
  if (!email || email->empty()) return false;
  return std::any_of(_settings.ProtectedEmails.begin(), _settings.ProtectedEmails.end(),
                     [&](const std::string& protectedEmail) { return EmailsEqualIgnoringCase(protectedEmail, *email); });
}

}  // namespace Quillarc::Systems::Authentication
