/*
 * Sends the player's heartbeats and gathers presence snapshots from one primary service and any
 * number of secondary ones. Requests start an operation on each available service, and a coroutine
 * waits for them all; the primary's outcome decides the result, while a failed secondary is only
 * logged. Query results are merged into one collection per user, and live ones are subscribed and
 * tracked weakly until PostUpdate finds them dropped. Authentication changes queue the player's
 * own query and status, which PostUpdate sends once the system is available. Shutdown replaces
 * m_alive, which silences coroutines still waiting.
 */
#include "quillarc/social/presence/UserPresenceSystem.hpp"

#include <algorithm>
#include <chrono>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationStatus.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Systems::UserPresence {

using Framework::AsyncOperationStatus;
using Framework::Log;
using Framework::Services::ServiceStatus;
using Framework::Services::UserPresence::UserPresenceSnapshotsResult;
using Framework::Services::UserPresence::UserPresenceSubscribeOperation;
using Framework::Systems::SystemStatus;
using Framework::Systems::Authentication::AuthenticationState;

namespace {

std::string MessageOf(const std::optional<std::string>& message) { return message.value_or(std::string()); }

// An operation that ended without a result object counts as Unknown, so callers need not test for
// one.
template <typename Operation>
UserPresenceError ErrorOf(const Operation& operation) {
  auto result = operation.Result();
  return result ? result->Error() : UserPresenceError::Unknown;
}

template <typename Operation>
std::optional<std::string> MessageOfResult(const Operation& operation) {
  auto result = operation.Result();
  return result ? result->ErrorMessage() : std::optional<std::string>("no result");
}

bool Available(const std::shared_ptr<IUserPresenceService>& service) {
  return service && service->Status() == ServiceStatus::Available;
}

}  // namespace

UserPresenceSystem::UserPresenceSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                                       UserPresenceSystemSettings settings)
    : _networkMonitor(std::move(networkMonitor)), m_settings(std::move(settings)) {}

// The authentication system holds this object by plain pointer, so the registration must end
// before the object does.
UserPresenceSystem::~UserPresenceSystem() {
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
}

// A missing monitor counts as online, as does each network status other than Offline. Secondary
// services have no say in the answer.
SystemStatus UserPresenceSystem::Status() const {
  bool online = !_networkMonitor ||
                _networkMonitor->CurrentStatus() != Framework::NetworkConnectivityStatus::Offline;
  return online && Available(_primaryService) ? SystemStatus::Available : SystemStatus::Unavailable;
}

bool UserPresenceSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                                    Framework::Systems::SystemRegistry& systemRegistry) {
  auto primaryProvider = providerRegistry.GetProviderWithName(kPrimaryProviderName);
  if (!primaryProvider) {
    Log::Error(this, "Initialise: HeroicLabsServiceProvider is required as primary provider but is absent.");
    return false;
  }
  _primaryService = primaryProvider->GetService<IUserPresenceService>();
  if (!_primaryService) {
    Log::Error(this, "Initialise: NakamaUserPresenceService is required as primary provider but is absent.");
    return false;
  }
  // Cleared first, so that a repeated initialisation does not list a service twice.
  _secondaryServices.clear();
  for (const auto& provider : providerRegistry.GetProvidersFor<IUserPresenceService>(false)) {
    auto service = provider->GetService<IUserPresenceService>();
    // The registry's list may contain the primary too. Leaving it out here keeps it from getting
    // each heartbeat and query twice.
    if (service && service != _primaryService) _secondaryServices.push_back(std::move(service));
  }
  _authenticationSystem =
      systemRegistry.GetSystemWithInterface<Framework::Systems::Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialise: AuthenticationSystem is unavailable.");
    return false;
  }
  // Registered as the last step, so the failures above leave no listener behind.
  _authenticationSystem->AddListener(this);
  return true;
}

// --- requests ------------------------------------------------------------------------------------

bool UserPresenceSystem::UpdatePresence(UserPresenceHeartbeatArgs args, std::any context) {
  // One update at a time: the stored operation is the busy mark, and CompleteUpdateAsync clears
  // it.
  if (_updatePresenceOperation) {
    Log::Error(this, "UpdatePresence operation failed. Another operation is already in progress.");
    return false;
  }
  if (!Available(_primaryService)) {
    Log::Info(this, "UpdatePresence operation failed. At least primary presence service is required to be available.");
    return false;
  }
  Started<UserPresenceSendHeartbeatOperation> operations;
  // The primary is started first and so stands at the front of the list. Completion walks in this
  // order and therefore judges the primary before the secondaries.
  operations.emplace_back(_primaryService->SendHeartbeat(args), _primaryService);
  for (const auto& secondary : _secondaryServices)
    if (Available(secondary)) operations.emplace_back(secondary->SendHeartbeat(args), secondary);
  // Must be set before the coroutine starts. If the operations are already finished, the coroutine
  // could run to its end inside the call and clear the mark; setting it afterwards would leave it
  // standing and block later updates.
  _updatePresenceOperation = operations.back().first;
  CompleteUpdateAsync(this, m_alive, std::move(operations), std::move(context));
  return true;
}

Framework::Task<void> UserPresenceSystem::CompleteUpdateAsync(UserPresenceSystem* self, std::weak_ptr<int> alive,
                                                              Started<UserPresenceSendHeartbeatOperation> operations,
                                                              std::any context) {
  // The operations are already running, so waiting for them in turn takes about as long as the
  // slowest one, not the sum.
  for (const auto& [operation, service] : operations)
    if (operation) co_await operation->GetTask();
  // Expired when the system was destroyed or shut down during the wait; from here on the code
  // reads its members.
  if (alive.expired()) co_return;
  for (const auto& [operation, service] : operations) {
    if (operation && operation->Status() == AsyncOperationStatus::Success) continue;
    UserPresenceError error = operation ? ErrorOf(*operation) : UserPresenceError::Unavailable;
    std::optional<std::string> message =
        operation ? MessageOfResult(*operation) : std::optional<std::string>("no operation");
    // A primary failure ends the walk with the primary's error, so failed secondaries after it are
    // not logged. A failed secondary leaves the update a success.
    if (service == self->_primaryService) {
      Log::Error(self, "UpdatePresence: Primary Service {0} failed with {1}:{2}.", service->Name(),
                 Platform::EnumName(error), MessageOf(message));
      // Cleared before the listeners are told, so that a listener can start the next update from
      // within its callback.
      self->_updatePresenceOperation.reset();
      self->Listeners().Dispatch<&IUserPresenceSystemListener::OnUpdatePresenceCompleted>(error, message, context);
      co_return;
    }
    Log::Warn(self, "UpdatePresence: Secondary service {0} failed with {1}:{2}.", service->Name(),
              Platform::EnumName(error), MessageOf(message));
  }
  self->_updatePresenceOperation.reset();
  self->Listeners().Dispatch<&IUserPresenceSystemListener::OnUpdatePresenceCompleted>(
      UserPresenceError::None, std::optional<std::string>(), context);
}

bool UserPresenceSystem::GetUserPresences(std::vector<std::string> userIds, bool receiveLiveUpdates,
                                          std::any context) {
  // Unlike updates, queries may overlap; each has its own operation list and its own coroutine.
  if (!Available(_primaryService)) {
    Log::Error(this,
               "GetUserPresences operation failed. At least primary presence service is required to be available.");
    return false;
  }
  Started<UserPresenceGetSnapshotsOperation> operations;
  operations.emplace_back(_primaryService->GetSnapshots(userIds), _primaryService);
  for (const auto& secondary : _secondaryServices)
    if (Available(secondary)) operations.emplace_back(secondary->GetSnapshots(userIds), secondary);
  // Kept so that Shutdown can cancel them. They are recorded before the coroutine starts, because
  // ForgetQuery at its end is what takes them out again.
  for (const auto& [operation, service] : operations)
    if (operation) _getPresencesOperations.push_back(operation);
  CompleteQueryAsync(this, m_alive, std::move(operations), receiveLiveUpdates, std::move(context));
  return true;
}

Framework::Task<void> UserPresenceSystem::CompleteQueryAsync(UserPresenceSystem* self, std::weak_ptr<int> alive,
                                                             Started<UserPresenceGetSnapshotsOperation> operations,
                                                             bool receiveLiveUpdates, std::any context) {
  using Collections = std::optional<std::vector<std::shared_ptr<UserPresenceCollection>>>;
  for (const auto& [operation, service] : operations)
    if (operation) co_await operation->GetTask();
  if (alive.expired()) co_return;

  // 1. The primary decides.
  const auto& [primary, primaryService] = operations.front();
  // The front entry is the primary's, as GetUserPresences adds it first. A service that gave no
  // operation at all counts as Unavailable.
  if (!primary || primary->Status() != AsyncOperationStatus::Success) {
    UserPresenceError error = primary ? ErrorOf(*primary) : UserPresenceError::Unavailable;
    std::optional<std::string> message = primary ? MessageOfResult(*primary) : std::optional<std::string>("no operation");
    Log::Error(self, "GetUserPresences: Primary Service {0} failed with {1}:{2}.", primaryService->Name(),
               Platform::EnumName(error), MessageOf(message));
    self->ForgetQuery(operations);
    self->Listeners().Dispatch<&IUserPresenceSystemListener::OnGetUserPresencesCompleted>(Collections(), error,
                                                                                          message, context);
    co_return;
  }
  auto primaryValue = primary->Result()->Value();
  // One missing user fails the whole query: if a and b are asked for and the primary lists b as
  // not found, the listener gets NotFound and no collection for a either. Nothing has been
  // subscribed at this point.
  if (primaryValue && !primaryValue->NotFound.empty()) {
    self->ForgetQuery(operations);
    self->Listeners().Dispatch<&IUserPresenceSystemListener::OnGetUserPresencesCompleted>(
        Collections(), UserPresenceError::NotFound,
        std::optional<std::string>("Primary Service failed to find all requested users"), context);
    co_return;
  }

  // 2-4. Entries per user, the collections, and who to subscribe where.
  std::vector<std::shared_ptr<UserPresenceCollection>> collections;
  std::vector<std::pair<ServicePtr, std::vector<std::string>>> toSubscribe;
  self->MergeQuery(operations, receiveLiveUpdates, collections, toSubscribe);

  // 5. One subscription per service; a failed one does not fail the query.
  Started<UserPresenceSubscribeOperation> subscriptions;
  // Started only after MergeQuery attached the collections to their services, so a push that
  // arrives while a subscription is still under way already has its listener.
  for (auto& [service, ids] : toSubscribe) subscriptions.emplace_back(service->Subscribe(std::move(ids)), service);
  for (const auto& [operation, service] : subscriptions)
    if (operation) co_await operation->GetTask();
  // Checked a second time because the wait for the subscriptions is another stretch in which the
  // system can go.
  if (alive.expired()) co_return;
  for (const auto& [operation, service] : subscriptions) {
    if (!operation || operation->Status() == AsyncOperationStatus::Success) continue;
    Log::Warn(self, "UserPresenceSystem: Bulk Subscribe failed on service {0}: {1} - {2}", service->Name(),
              Platform::EnumName(ErrorOf(*operation)), MessageOf(MessageOfResult(*operation)));
  }

  // 6.
  self->ForgetQuery(operations);
  // The system tracks these collections weakly, apart from the current user's. A listener that
  // wants live updates to continue has to keep its collection, or the next clean-up drops the
  // subscription.
  self->Listeners().Dispatch<&IUserPresenceSystemListener::OnGetUserPresencesCompleted>(
      Collections(std::move(collections)), UserPresenceError::None, std::optional<std::string>(), context);
}

// Groups the snapshots by user, then builds the collections and the subscription lists. If the
// primary returns a and b and a secondary returns b, a gets one entry and b two; with live updates
// the primary is to subscribe a and b, the secondary b alone. The primary's snapshots come first,
// so they lead in each user's entries.
void UserPresenceSystem::MergeQuery(const Started<UserPresenceGetSnapshotsOperation>& operations,
                                    bool receiveLiveUpdates,
                                    std::vector<std::shared_ptr<UserPresenceCollection>>& collections,
                                    std::vector<std::pair<ServicePtr, std::vector<std::string>>>& toSubscribe) {
  // Read once, so that all entries of one query carry the same time.
  const auto now = std::chrono::system_clock::now();
  struct UserEntries {
    std::string userId;
    std::vector<std::shared_ptr<UserPresenceEntry>> entries;
    std::vector<ServicePtr> services;
  };
  std::vector<UserEntries> users;  // in order of first appearance
  for (const auto& [operation, service] : operations) {
    // Only a secondary can end up here, since the caller has already returned if the primary
    // failed. Its users are simply missing from the merge.
    if (!operation || operation->Status() != AsyncOperationStatus::Success) {
      Log::Warn(this, "GetUserPresences: Secondary service {0} failed with {1}:{2}.", service->Name(),
                Platform::EnumName(operation ? ErrorOf(*operation) : UserPresenceError::Unavailable),
                MessageOf(operation ? MessageOfResult(*operation) : std::optional<std::string>("no operation")));
      continue;
    }
    auto value = operation->Result()->Value();
    if (!value) continue;
    for (const auto& snapshot : value->Snapshots) {
      if (!snapshot) continue;
      auto user = std::find_if(users.begin(), users.end(), [&](const UserEntries& u) { return u.userId == snapshot->UserId; });
      // Inserting may move the vector's elements, so the iterator is taken anew from insert.
      if (user == users.end()) user = users.insert(users.end(), UserEntries{snapshot->UserId, {}, {}});
      user->entries.push_back(std::make_shared<UserPresenceEntry>(snapshot, now, std::nullopt, std::string()));
      // Grows in step with entries: the service at an index is the one that delivered the entry at
      // that index.
      user->services.push_back(service);
    }
  }

  const std::optional<std::string> current = CurrentAccountId();
  for (auto& user : users) {
    // The signed-in player's own collection is live even if the request did not ask for that.
    // Without a current account no user matches.
    const bool isCurrent = current && *current == user.userId;
    const bool live = isCurrent || receiveLiveUpdates;
    auto collection = std::make_shared<UserPresenceCollection>(user.userId, live, user.entries, user.services);
    // The one strong reference the system keeps. It holds the player's own collection, and with it
    // the subscription, until sign-out, shutdown or a newer query replaces it.
    if (isCurrent) _currentUserPresence = collection;
    if (live) {
      for (const auto& service : user.services) {
        collection->ListenTo(service);
        auto target = std::find_if(toSubscribe.begin(), toSubscribe.end(),
                                   [&](const auto& pending) { return pending.first == service; });
        if (target == toSubscribe.end())
          target = toSubscribe.insert(toSubscribe.end(), std::make_pair(service, std::vector<std::string>{}));
        // Avoids sending a service the same id twice when it delivered several snapshots for one
        // user.
        if (std::find(target->second.begin(), target->second.end(), user.userId) == target->second.end())
          target->second.push_back(user.userId);
      }
      // Only live collections are recorded; the others hold no subscription that would have to be
      // ended later.
      _issuedPresencesWithLiveUpdates.push_back({user.userId, collection});
    }
    collections.push_back(std::move(collection));
  }
}

// Takes out this query's operations by pointer, so those of overlapping queries stay in the list.
void UserPresenceSystem::ForgetQuery(const Started<UserPresenceGetSnapshotsOperation>& operations) {
  for (const auto& [operation, service] : operations)
    std::erase(_getPresencesOperations, operation);
}

// --- live subscriptions and heartbeats -----------------------------------------------------------

void UserPresenceSystem::CleanUpSubscriptions(bool force, bool unsubscribe) {
  _tempUserIdsToUnsubscribe.clear();
  // Walks from the back so that an erase moves only records already visited. With three records
  // the index runs 2, 1, 0; with none the loop is not entered.
  for (auto it = _issuedPresencesWithLiveUpdates.size(); it-- > 0;) {
    auto& record = _issuedPresencesWithLiveUpdates[it];
    auto collection = record.collection.lock();
    // Without force, a collection that someone still holds is left alone.
    if (collection && !force) continue;
    // A collection dropped by force stops hearing pushes for a player no longer followed.
    if (collection) collection->StopListening();
    _tempUserIdsToUnsubscribe.push_back(record.userId);
    _issuedPresencesWithLiveUpdates.erase(_issuedPresencesWithLiveUpdates.begin() + static_cast<std::ptrdiff_t>(it));
  }
  // An id stays subscribed while another record needs it: if a was queried twice and only one of
  // the two collections was dropped, a is taken off the list here. After a forced pass no records
  // remain, so no id is held back.
  for (auto it = _tempUserIdsToUnsubscribe.size(); it-- > 0;) {
    const std::string& id = _tempUserIdsToUnsubscribe[it];
    bool stillLive = std::any_of(_issuedPresencesWithLiveUpdates.begin(), _issuedPresencesWithLiveUpdates.end(),
                                 [&](const IssuedPresence& record) { return record.userId == id; });
    if (stillLive) _tempUserIdsToUnsubscribe.erase(_tempUserIdsToUnsubscribe.begin() + static_cast<std::ptrdiff_t>(it));
  }
  // With unsubscribe off, the records are cleared but no service is called.
  if (_tempUserIdsToUnsubscribe.empty() || !unsubscribe) return;
  // The records are made without naming a service, so the request goes to all of them.
  for (const auto& service : AllServices()) service->Unsubscribe(_tempUserIdsToUnsubscribe);
}

// There is a single slot, and a later status overwrites the earlier one: Online followed by
// Offline before the next PostUpdate sends Offline only. The game name is asked for now, not at
// sending time, and the account is noted for the comparison in PostUpdate.
void UserPresenceSystem::QueueCurrentUserStatusUpdate(UserPresenceStatus status) {
  UserPresenceHeartbeatArgs args;
  args.Status = status;
  args.ActiveGame = m_settings.gameName ? m_settings.gameName() : std::string();
  args.ActivePlatform = m_settings.platformName;
  _heartbeatQueued = std::move(args);
  m_heartbeatQueuedFor = CurrentAccountId();
}

void UserPresenceSystem::PostUpdate() {
  // While the system is unavailable nothing is sent or cleaned up; a queued heartbeat and a
  // pending query wait for a later call.
  if (Status() != SystemStatus::Available) return;
  CleanUpSubscriptions(false);
  // The first test is needed because two empty optionals compare equal, which would let the query
  // through with nothing pending and nobody signed in.
  if (m_ownQueryPending && m_ownQueryPending == CurrentAccountId()) {
    // Emptied as it is read, so the query goes out once and not again on each following call.
    std::string id = *std::exchange(m_ownQueryPending, std::nullopt);
    GetUserPresences({id}, true, std::any(static_cast<const UserPresenceSystem*>(this)));
  }
  // While an update is running the queued heartbeat stays in its slot, where a newer status can
  // still replace it.
  if (_heartbeatQueued && !_updatePresenceOperation) {
    // A heartbeat queued for one account never goes out under another one's session.
    if (m_heartbeatQueuedFor == CurrentAccountId() && m_heartbeatQueuedFor)
      UpdatePresence(*_heartbeatQueued, std::any());
    // Cleared in either case: a heartbeat whose account is no longer the current one is dropped,
    // not kept for that account's return.
    _heartbeatQueued.reset();
    m_heartbeatQueuedFor.reset();
  }
}

void UserPresenceSystem::OnStateChanged(AuthenticationState state,
                                        std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) {
  // Queries the player's own presence at once and leaves it to PostUpdate if the service is not
  // available yet. The context is this system's address, which distinguishes the query from those
  // of other callers.
  if (state == AuthenticationState::Authenticated) {
    if (!account) return;
    // Forgets a query still waiting for an earlier account before the new one is tried.
    m_ownQueryPending.reset();
    if (!GetUserPresences({account->Id()}, true, std::any(static_cast<const UserPresenceSystem*>(this))))
      m_ownQueryPending = account->Id();
    QueueCurrentUserStatusUpdate(UserPresenceStatus::Online);
    return;
  }
  // Clears what belongs to the leaving account. The Offline status takes the place of an Online
  // one not yet sent, and goes out only if PostUpdate still finds the same account current.
  if (state == AuthenticationState::SigningOut) {
    _currentUserPresence.reset();
    m_ownQueryPending.reset();
    // Whom the leaving account followed is its own business: every live collection goes.
    CleanUpSubscriptions(true);
    QueueCurrentUserStatusUpdate(UserPresenceStatus::Offline);
  }
}

// Sent at once instead of through the slot that PostUpdate empties. The test up front keeps a
// running update from being logged as an error by UpdatePresence.
void UserPresenceSystem::Pause() {
  if (_updatePresenceOperation) return;
  UserPresenceHeartbeatArgs args;
  args.Status = UserPresenceStatus::Offline;
  UpdatePresence(std::move(args), std::any());
}

// Only queues the status, so it waits for PostUpdate to find the system available and carries the
// game name as of now.
void UserPresenceSystem::Resume() { QueueCurrentUserStatusUpdate(UserPresenceStatus::Online); }

void UserPresenceSystem::Shutdown() {
  // Comes first, so that a sign-out during shutdown can no longer queue anything.
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  // What is still running reports nothing after this.
  m_alive = std::make_shared<int>(0);
  // The members are emptied before cancelling, so the loop walks a list nothing else can change. A
  // coroutine that wakes up because of the cancel finds its m_alive reference expired and returns
  // without telling the listeners.
  for (const auto& operation : std::exchange(_getPresencesOperations, {}))
    if (operation) operation->Cancel();
  if (auto update = std::exchange(_updatePresenceOperation, nullptr)) update->Cancel();
  _currentUserPresence.reset();
  m_ownQueryPending.reset();
  _heartbeatQueued.reset();
  // The subscriptions end with the socket, which goes down with the services; an unsubscribe
  // sent now would wait for good on an answer that never comes, holding the socket with it.
  CleanUpSubscriptions(true, false);
}

// Empty when there is no authentication system or no active account. Callers must tell that apart
// from a match, as two empty values are equal.
std::optional<std::string> UserPresenceSystem::CurrentAccountId() const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  if (!account) return std::nullopt;
  return account->Id();
}

std::vector<UserPresenceSystem::ServicePtr> UserPresenceSystem::AllServices() const {
  std::vector<ServicePtr> services;
  if (_primaryService) services.push_back(_primaryService);
  services.insert(services.end(), _secondaryServices.begin(), _secondaryServices.end());
  return services;
}

}  // namespace Quillarc::Systems::UserPresence
