/*
 * Passes friend requests to whichever registered service is available and hands each answer to the
 * listeners. A public call picks a service, then a coroutine starts the operation, waits for it
 * and dispatches the result; lists share RunListAsync and the six single-user actions share
 * RunUserAsync. Operations being waited for sit in _inFlightOperations, so that signing out or
 * shutting down can cancel them. Update drives the rest: status changes, the periodic refresh of
 * the cached pages and the delivery of invitations that were queued while the system was
 * unavailable. Initialise has to succeed before any of this works.
 */
#include "quillarc/social/friends/FriendsSystem.hpp"

#include <algorithm>

#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/social/friends/FriendRequestContext.hpp"

namespace Quillarc::Systems::Friends {

using Framework::Log;
using Framework::NetworkConnectivityStatus;
using Framework::Services::ServiceStatus;
using Framework::Services::Friends::FriendIds;
using Framework::Services::Friends::FriendListQuery;
using Framework::Services::Friends::FriendsError;
using Framework::Systems::SystemStatus;
using Framework::Systems::Authentication::AuthenticationState;
using Listener = Framework::Systems::Friends::IFriendsSystemListener;

namespace {

// For log texts only; no provider means that any service will do.
std::string ProviderText(Framework::Services::IServiceProvider* provider) {
  return provider ? provider->Name() : std::string("any");
}

}  // namespace

// What tells the six user requests apart: their names, log texts and the service call.
struct FriendsSystem::UserRequest {
  // Used twice, as the label of the dispatch and as the prefix of the failure logs.
  const char* name;
  const char* shuttingDown;
  const char* noService;     // {0}: the user's provider
  const char* choice;        // {0}: the service, {1}: its provider (SendFriendRequest: the target)
  const char* unavailableLog;
  const char* unavailableMessage;
  const char* successLog;    // may hold {0}: the user's id
  // Pointing at the listener method lets one coroutine serve all six actions, which differ only in
  // which callback hears the answer.
  void (Listener::*callback)(const FriendId&, FriendsError, const Framework::Systems::Friends::Message&,
                             const std::any&);
};

namespace {

// The arguments go straight into the fields in declaration order. Seven of them are plain strings,
// so two swapped texts would still compile.
FriendsSystem::UserRequest MakeRequest(const char* name, const char* shuttingDown, const char* noService,
                                       const char* choice, const char* unavailableLog,
                                       const char* unavailableMessage, const char* successLog,
                                       void (Listener::*callback)(const FriendsSystem::FriendId&, FriendsError,
                                                                  const Framework::Systems::Friends::Message&,
                                                                  const std::any&)) {
  return {name, shuttingDown, noService, choice, unavailableLog, unavailableMessage, successLog, callback};
}

// The two overloads let RunListAsync log a size for a page as well as for a list of ids; a null
// one counts as 0.
std::size_t Count(const Framework::Systems::Friends::FriendsPagePtr& page) { return page ? page->Ids.size() : 0; }
std::size_t Count(const FriendIds& ids) { return ids ? ids->size() : 0; }


// StartUserRequest recognises this record by its address, so a copy would not be treated as a
// send. Being static, the records also outlive the coroutines that keep a pointer to them.
const FriendsSystem::UserRequest kSend = MakeRequest(
    "SendFriendRequest", "SendFriendRequest operation failed. Shutdown is in progress.",
    "SendFriendRequest operation failed. No friend service is currently available based on supplied criteria.",
    "SendFriendRequest: Selected {0} for target '{1}'.", "SendFriendRequest: Failed. Service {0} is currently unavailable.",
    "Failed to send friend request. Selected service is currently unavailable", "SendFriendRequest: success for '{0}'.",
    &Listener::OnSendFriendRequestCompleted);
// The success text has no placeholder here, although RunUserAsync passes the user's id for every
// kind.
const FriendsSystem::UserRequest kAccept = MakeRequest(
    "AcceptFriendRequest", "AcceptFriendRequest failed. Shutdown is in progress.",
    "AcceptFriendRequest failed. No matching available service for provider '{0}'.",
    "AcceptFriendRequest: Selected {0} for provider '{1}'.", "AcceptFriendRequest: Service {0} is currently unavailable.",
    "Selected service is currently unavailable", "AcceptFriendRequest: success.",
    &Listener::OnAcceptFriendRequestCompleted);
const FriendsSystem::UserRequest kDecline = MakeRequest(
    "DeclineFriendRequest", "DeclineFriendRequest failed. Shutdown is in progress.",
    "DeclineFriendRequest failed. No matching available service for provider '{0}'.",
    "DeclineFriendRequest: Selected {0} for provider '{1}'.",
    "DeclineFriendRequest: Service {0} is currently unavailable.", "Selected service is currently unavailable",
    "DeclineFriendRequest: success.",
    &Listener::OnDeclineFriendRequestCompleted);
const FriendsSystem::UserRequest kRemove = MakeRequest(
    "RemoveFriend", "RemoveFriend failed. Shutdown is in progress.",
    "RemoveFriend failed. No matching available service for provider '{0}'.",
    "RemoveFriend: Selected {0} for provider '{1}'.", "RemoveFriend: Service {0} is currently unavailable.",
    "Selected service is currently unavailable", "RemoveFriend: success for '{0}'.",
    &Listener::OnRemoveFriendCompleted);
const FriendsSystem::UserRequest kBlock = MakeRequest(
    "BlockUser", "BlockUser failed. Shutdown is in progress.",
    "BlockUser failed. No matching available service for provider '{0}'.", "BlockUser: Selected {0} for provider '{1}'.",
    "BlockUser: Service {0} is currently unavailable.", "Selected service is currently unavailable",
    "BlockUser: success for '{0}'.",
    &Listener::OnBlockUserCompleted);
const FriendsSystem::UserRequest kUnblock = MakeRequest(
    "UnblockUser", "UnblockUser failed. Shutdown is in progress.",
    "UnblockUser failed. No matching available service for provider '{0}'.",
    "UnblockUser: Selected {0} for provider '{1}'.", "UnblockUser: Service {0} is currently unavailable.",
    "Selected service is currently unavailable", "UnblockUser: success for '{0}'.",
    &Listener::OnUnblockUserCompleted);

}  // namespace

FriendsSystem::FriendsSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                             std::function<std::string()> gameName)
    : _networkMonitor(std::move(networkMonitor)), m_gameName(std::move(gameName)) {}

// m_alive goes away with the members, and its weak copies tell coroutines still waiting that the
// system is gone.
FriendsSystem::~FriendsSystem() = default;

SystemStatus FriendsSystem::Status() const {
  // Only a definite Offline rules the system out. Any other status, or having no monitor, leaves
  // the decision to the services, of which one available is enough.
  if (_networkMonitor && _networkMonitor->CurrentStatus() == NetworkConnectivityStatus::Offline)
    return SystemStatus::Unavailable;
  for (const auto& service : _services)
    if (service->Status() == ServiceStatus::Available) return SystemStatus::Available;
  return SystemStatus::Unavailable;
}

// --- life cycle -------------------------------------------------------------------------------------

bool FriendsSystem::Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                               Framework::Systems::SystemRegistry& systemRegistry) {
  for (const auto& provider : providerRegistry.GetProvidersFor<IFriendService>(false)) {
    auto service = provider->GetService<IFriendService>();
    // A provider that advertises the service but returns none is skipped; the others are still
    // registered.
    if (!service) {
      Log::Warn(this, "Initialise: provider '{0}' advertised IFriendService but returned null.", provider->Name());
      continue;
    }
    _services.push_back(service);
    service->AddListener(this);
    Log::Info(this, "Initialise: registered IFriendService '{0}' from provider '{1}'.", service->Name(),
              provider->Name());
    // The timer starts at 0, so the first refresh pass after sign-in fetches this service's list
    // at once.
    _cachedFriendLists.push_back({service, nullptr, 0.0f});
  }
  _authenticationSystem =
      systemRegistry.GetSystemWithInterface<Framework::Systems::Authentication::IAuthenticationSystem>();
  if (!_authenticationSystem) {
    Log::Error(this, "Initialise: Authentication system is not available.");
    // A system that is not registered leaves nothing of itself behind.
    for (const auto& service : _services) service->RemoveListener(this);
    _services.clear();
    _cachedFriendLists.clear();
    return false;
  }
  _authenticationSystem->AddListener(this);
  _deepLinkSystem = systemRegistry.GetSystemWithInterface<Framework::Systems::DeepLink::IDeepLinkSystem>();
  if (!_deepLinkSystem) {
    Log::Error(this, "Initialise: Deep Link system is not available.");
    // By now the authentication system holds this listener as well, so this exit has more to undo
    // than the one above.
    _authenticationSystem->RemoveListener(this);
    _authenticationSystem.reset();
    for (const auto& service : _services) service->RemoveListener(this);
    _services.clear();
    _cachedFriendLists.clear();
    return false;
  }
  _deepLinkSystem->AddListener(this);
  Log::Info(this, "Initialise: total friend services discovered = {0}.", _services.size());
  return true;
}

void FriendsSystem::Shutdown() {
  // Set before anything is cancelled, so that a listener reacting to a cancelled request can't
  // start a new one.
  _isShuttingDown = true;
  _queuedFriendInvites.clear();
  Log::Info(this, "Shutdown initiated.");
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  if (_deepLinkSystem) _deepLinkSystem->RemoveListener(this);
  CancelInFlight();
  // The services drop this listener before the references to them are released.
  for (const auto& service : _services) service->RemoveListener(this);
  _services.clear();
}

void FriendsSystem::Update() {
  const SystemStatus status = Status();
  // The status is polled, not pushed: listeners hear of a change in the Update that first sees it,
  // and two flips between Updates go unnoticed.
  if (status != _lastStatus) {
    _lastStatus = status;
    Listeners().Dispatch<&Listener::OnSystemStatusChanged>(status);
  }
  // Stricter than Status: without a monitor, or in any state other than Online, neither the
  // refresh nor the queue is served.
  if (!_networkMonitor || _networkMonitor->CurrentStatus() != NetworkConnectivityStatus::Online) return;
  RefreshCachedLists();
  FlushInvitations();
}

void FriendsSystem::OnStateChanged(AuthenticationState state,
                                   std::shared_ptr<const Framework::Systems::Authentication::AccountView>) {
  // Authenticated and SigningOut are the only states acted on; the others leave the flag as it
  // was.
  if (state == AuthenticationState::Authenticated) {
    _isUserSignedIn = true;
  } else if (state == AuthenticationState::SigningOut) {
    _isUserSignedIn = false;
    CancelInFlight();
    // The pages belong to the player who is leaving. They are reset after the cancelling, so that
    // whatever an operation stores while being cancelled is wiped too, and the zero timer makes
    // the next sign-in fetch again.
    for (auto& cached : _cachedFriendLists) {
      cached.FriendPage.reset();
      cached.RefreshTimer = 0.0f;
    }
    // Invitations opened for this player are not the next player's.
    _queuedFriendInvites.clear();
  }
}

void FriendsSystem::CancelInFlight() {
  if (_inFlightOperations.empty()) return;
  Log::Info(this, "Shutdown: Cancelling {0} inflight operations.", _inFlightOperations.size());
  // The list is moved out first because Cancel may resume a coroutine, which calls Forget; erasing
  // from the vector being walked would invalidate the loop.
  auto running = std::move(_inFlightOperations);
  _inFlightOperations.clear();
  for (const auto& operation : running) operation->Cancel();
}

void FriendsSystem::Forget(const std::shared_ptr<Framework::IAsyncOperationCancellable>& operation) {
  // Does nothing when CancelInFlight has already taken the operation off the list.
  std::erase(_inFlightOperations, operation);
}

// --- selection ---------------------------------------------------------------------------------------

Framework::Services::Friends::IFriendService* FriendsSystem::SelectService(Provider providerFilter) const {
  // The first match in registration order wins. With no filter, the provider is ignored and only
  // availability counts.
  for (const auto& service : _services)
    if ((!providerFilter || service->Provider() == providerFilter) && service->Status() == ServiceStatus::Available)
      return service.get();
  return nullptr;
}

std::shared_ptr<Framework::Services::Friends::IFriendService> FriendsSystem::SharedService(
    IFriendService* service) const {
  // Finds the owning pointer for a selected service. The coroutine holds on to it, so the service
  // stays alive even if Shutdown empties _services during the wait.
  for (const auto& shared : _services)
    if (shared.get() == service) return shared;
  return nullptr;
}

bool FriendsSystem::Refused(const char* shuttingDown, const char* noService, IFriendService*& service,
                            Provider provider) const {
  if (_isShuttingDown) {
    Log::Error(this, shuttingDown);
    return true;
  }
  // Filled in for the caller and non-null whenever the result is false. During shutdown it isn't
  // touched, which is why callers start it at nullptr.
  service = SelectService(provider);
  if (!service) {
    Log::Error(this, noService, ProviderText(provider));
    return true;
  }
  return false;
}

// --- lists -------------------------------------------------------------------------------------------

template <typename TOperation, typename TDispatch>
Framework::Task<void> FriendsSystem::RunListAsync(FriendsSystem* self, std::weak_ptr<int> alive,
                                                  std::shared_ptr<IFriendService> service, const char* name,
                                                  std::function<std::shared_ptr<TOperation>(IFriendService&)> start,
                                                  std::string unavailableLog, std::string unavailableMessage,
                                                  std::string successLog, TDispatch dispatch) {
  using Value = typename TOperation::ResultType::ValueType;
  // The caller gets true even on this path; the refusal reaches it as an answer with Unavailable
  // and an empty value.
  if (service->Status() != ServiceStatus::Available) {
    Log::Error(self, unavailableLog, service->Name());
    dispatch(FriendsError::Unavailable, std::optional<std::string>(unavailableMessage), Value{});
    co_return;
  }
  std::shared_ptr<TOperation> operation;
  std::optional<std::string> failure;
  try {
    operation = start(*service);
    // Throwing sends a missing operation down the same path as a service that throws: both are
    // answered as Unknown.
    if (!operation) throw Framework::InvalidOperationException("the service gave no operation");
    // Listed before the wait, so CancelInFlight can reach it for as long as the coroutine is
    // suspended.
    self->_inFlightOperations.push_back(operation);
    co_await operation;
  } catch (...) {
    // Only the text is kept here. Answering needs the system, and whether that still exists is
    // checked after the handler.
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  // The system may have been destroyed during the wait. Nothing that touches self, dispatch
  // included, may move above this line.
  if (!alive.lock()) co_return;
  if (operation) self->Forget(operation);
  if (failure) {
    Log::Error(self, std::string(name) + ": Service operation failure: {0}", *failure);
    dispatch(FriendsError::Unknown, failure, Value{});
    co_return;
  }
  auto result = operation->Result();
  if (result->IsSuccess()) {
    // A reference into result, which stays in scope until the dispatch is over.
    const auto& value = result->Value();
    Log::Info(self, successLog, Count(value));
    dispatch(FriendsError::None, std::nullopt, value);
  } else {
    Log::Error(self, std::string(name) + ": service failed error={0} message={1}",
               std::string(Platform::EnumName(result->Error())), result->ErrorMessage().value_or(""));
    // The service's own error and message are passed on; the value is empty, so listeners have to
    // look at the error first.
    dispatch(result->Error(), result->ErrorMessage(), Value{});
  }
}

bool FriendsSystem::GetFriends(std::optional<FriendListQuery> query, Provider provider, std::any context) {
  IFriendService* service = nullptr;
  if (Refused("GetFriends operation failed. Shutdown is in progress.",
              "GetFriends operation failed. No friend service is currently available based on supplied criteria.",
              service, provider))
    return false;
  Log::Info(this, "GetFriends: Selected {0} for query.", service->Name());
  auto shared = SharedService(service);
  // The raw service pointer is captured only as a key: StoreCachedPage compares it and never
  // follows it.
  auto dispatch = [this, service, context](FriendsError error, std::optional<std::string> message,
                                           FriendsPagePtr page) {
    // Whoever asked, the service's cached page is the answer's, then the listeners hear it.
    StoreCachedPage(service, page);
    Listeners().Dispatch<&Listener::OnGetFriendsCompleted>(error, message, page, context);
  };
  // A missing query becomes a default one, and the lambda keeps its own copy because the caller's
  // is gone once GetFriends returns.
  RunListAsync<Framework::Services::Friends::GetFriendsOperation>(
      this, m_alive, shared, "GetFriends",
      [query = query.value_or(FriendListQuery{})](IFriendService& s) { return s.GetFriends(query); },
      "GetFriends: Failed to get friends list. Service {0} is currently unavailable.",
      "Failed to get friends list. Selected service is currently unavailable", "GetFriends: success. Returning {0} friends.",
      dispatch);
  return true;
}

bool FriendsSystem::GetIncomingRequests(Provider provider, std::any context) {
  IFriendService* service = nullptr;
  if (Refused("GetIncomingRequests operation failed. Shutdown is in progress.",
              "GetIncomingRequests operation failed. No friend service is currently available based on supplied "
              "criteria.",
              service, provider))
    return false;
  Log::Info(this, "GetIncomingRequests: Selected {0}.", service->Name());
  // Takes the same path as GetFriends but caches nothing. The dispatch lambda owns a copy of the
  // context, so requests running side by side each answer with their own.
  RunListAsync<Framework::Services::Friends::GetIncomingRequestsOperation>(
      this, m_alive, SharedService(service), "GetIncomingRequests", [](IFriendService& s) { return s.GetIncomingRequests(); },
      "GetIncomingRequests: Failed. Service {0} is currently unavailable.",
      "Failed to get incoming requests. Selected service is currently unavailable",
      "GetIncomingRequests: success. Returning {0} request ids.",
      [this, context](FriendsError error, std::optional<std::string> message, FriendIds ids) {
        Listeners().Dispatch<&Listener::OnGetIncomingRequestsCompleted>(error, message, ids, context);
      });
  return true;
}

bool FriendsSystem::GetOutgoingRequests(Provider provider, std::any context) {
  IFriendService* service = nullptr;
  if (Refused("GetOutgoingRequests operation failed. Shutdown is in progress.",
              "GetOutgoingRequests operation failed. No friend service is currently available based on supplied "
              "criteria.",
              service, provider))
    return false;
  Log::Info(this, "GetOutgoingRequests: Selected {0}.", service->Name());
  // The operation type named here also fixes the type of the value, and with it which Count
  // overload the success log uses.
  RunListAsync<Framework::Services::Friends::GetOutgoingRequestsOperation>(
      this, m_alive, SharedService(service), "GetOutgoingRequests", [](IFriendService& s) { return s.GetOutgoingRequests(); },
      "GetOutgoingRequests: Failed. Service {0} is currently unavailable.",
      "Failed to get outgoing requests. Selected service is currently unavailable",
      "GetOutgoingRequests: success. Returning {0} ids.",
      [this, context](FriendsError error, std::optional<std::string> message, FriendIds ids) {
        Listeners().Dispatch<&Listener::OnGetOutgoingRequestsCompleted>(error, message, ids, context);
      });
  return true;
}

bool FriendsSystem::GetBlocked(Provider provider, std::any context) {
  IFriendService* service = nullptr;
  if (Refused("GetBlocked operation failed. Shutdown is in progress.",
              "GetBlocked operation failed. No friend service is currently available based on supplied criteria.",
              service, provider))
    return false;
  Log::Info(this, "GetBlocked: Selected {0}.", service->Name());
  // A failure here gives a null id list, not an empty one, so listeners must test it before
  // reading.
  RunListAsync<Framework::Services::Friends::GetBlockedOperation>(
      this, m_alive, SharedService(service), "GetBlocked", [](IFriendService& s) { return s.GetBlocked(); },
      "GetBlocked: Failed. Service {0} is currently unavailable.",
      "Failed to get blocked users. Selected service is currently unavailable", "GetBlocked: success. Returning {0} ids.",
      [this, context](FriendsError error, std::optional<std::string> message, FriendIds ids) {
        Listeners().Dispatch<&Listener::OnGetBlockedCompleted>(error, message, ids, context);
      });
  return true;
}

// --- the cache ---------------------------------------------------------------------------------------

void FriendsSystem::StoreCachedPage(IFriendService* service, FriendsPagePtr page) {
  // Replaces the page whatever the outcome: a failed fetch brings a null page, which takes the
  // place of the earlier one.
  for (auto& cached : _cachedFriendLists)
    if (cached.Service.get() == service) cached.FriendPage = page;
}

FriendsSystem::FriendsPagePtr FriendsSystem::GetCachedFriends(Provider provider) const {
  // Stops at the first matching service even if its page is null. With no filter, a first service
  // without a page gives null although a second one has a page.
  for (const auto& cached : _cachedFriendLists)
    if (!provider || cached.Service->Provider() == provider) return cached.FriendPage;
  return nullptr;
}

void FriendsSystem::RefreshCachedLists() {
  if (!_isUserSignedIn) return;
  for (std::size_t i = 0; i < _cachedFriendLists.size(); ++i) {
    CachedFriendList& cached = _cachedFriendLists[i];
    // Time counts down only in passes that get this far, so it stands still while signed out or
    // not online. From 0, a frame of 0.016 s gives -0.016 and the fetch is due.
    cached.RefreshTimer -= Platform::Time::deltaTime();
    if (cached.RefreshTimer > 0.0f) continue;
    if (cached.Service->Status() != ServiceStatus::Available) {
      // Held at 0 so that the list is fetched in the first pass after the service becomes
      // available again.
      cached.RefreshTimer = 0.0f;
      continue;
    }
    // Set before the request, not on its answer: otherwise every Update would send another one
    // while the first is running. A failed fetch waits out the full delay as well.
    cached.RefreshTimer = FRIEND_LIST_REFRESH_DELAY;
    // The refresh answers through the same callback as a caller's request, with an empty context,
    // so listeners must expect pages they did not ask for.
    GetFriends(std::nullopt, cached.Service->Provider(), std::any());
  }
}

// --- one user ----------------------------------------------------------------------------------------

template <typename TOperation>
bool FriendsSystem::StartUserRequest(const UserRequest& kind, FriendId user, std::any context,
                                     std::shared_ptr<TOperation> (IFriendService::*start)(FriendId)) {
  IFriendService* service = nullptr;
  if (_isShuttingDown) {
    Log::Error(this, kind.shuttingDown);
    return false;
  }
  service = SelectService(user.Provider());
  if (!service) {
    Log::Error(this, kind.noService, ProviderText(user.Provider()));
    return false;
  }
  // For a send, {1} in the text is the target's id; for the other actions it is the provider.
  if (&kind == &kSend)
    Log::Info(this, kind.choice, service->Name(), user.Id());
  else
    Log::Info(this, kind.choice, service->Name(), ProviderText(service->Provider()));
  // The id may have come without a provider. It is rebuilt with that of the chosen service, so
  // (none, "42") goes out, and is answered, as (that provider, "42").
  FriendId rebuilt(service->Provider(), user.Id(), user.BackendId());
  RunUserAsync<TOperation>(this, m_alive, &kind, SharedService(service), std::move(rebuilt), std::move(context),
                           start);
  return true;
}

template <typename TOperation>
Framework::Task<void> FriendsSystem::RunUserAsync(FriendsSystem* self, std::weak_ptr<int> alive,
                                                  const UserRequest* kind, std::shared_ptr<IFriendService> service,
                                                  FriendId user, std::any context,
                                                  std::shared_ptr<TOperation> (IFriendService::*start)(FriendId)) {
  // Captures by reference, which works because the lambda never leaves the coroutine's frame. It
  // uses self, so after the wait it may be called only once the alive check has passed.
  auto tell = [&](const FriendId& id, FriendsError error, std::optional<std::string> message) {
    // The callback is known only at run time and can't be a template argument as in the other
    // dispatches, hence the form with a label and a lambda.
    self->Listeners().Dispatch(kind->name,
                               [callback = kind->callback](Listener& listener, const FriendId& i, FriendsError e,
                                                           const std::optional<std::string>& m, const std::any& c) {
                                 (listener.*callback)(i, e, m, c);
                               },
                               id, error, message, context);
  };
  // Asked again although SelectService has just checked. The answer names the rebuilt user, so
  // listeners can tell which request failed.
  if (service->Status() != ServiceStatus::Available) {
    Log::Error(self, kind->unavailableLog, service->Name());
    tell(user, FriendsError::Unavailable, std::string(kind->unavailableMessage));
    co_return;
  }
  std::shared_ptr<TOperation> operation;
  std::optional<std::string> failure;
  try {
    // The coroutine's shared pointer keeps the service alive for the call and the wait.
    operation = ((*service).*start)(user);
    if (!operation) throw Framework::InvalidOperationException("the service gave no operation");
    self->_inFlightOperations.push_back(operation);
    co_await operation;
  } catch (...) {
    failure = Framework::ExceptionMessage(std::current_exception());
  }
  // Same rule as in RunListAsync: once the system is gone, the coroutine ends without answering
  // anybody.
  if (!alive.lock()) co_return;
  if (operation) self->Forget(operation);
  if (failure) {
    Log::Error(self, std::string(kind->name) + ": Service operation failure: {0}", *failure);
    tell(user, FriendsError::Unknown, failure);
    co_return;
  }
  auto result = operation->Result();
  const FriendsError error = result->Error();
  const std::optional<std::string>& message = result->ErrorMessage();
  // Message and id are references into result, which has to stay in scope until tell has returned.
  const std::optional<FriendId>& id = result->Value();
  if (result->IsSuccess()) {
    Log::Info(self, kind->successLog, user.Id());
    // The id reported by the service takes precedence; the one that was sent stands in when it
    // reports none.
    tell(id.value_or(user), FriendsError::None, std::nullopt);
  } else {
    Log::Error(self, std::string(kind->name) + ": service failed error={0} message={1}",
               std::string(Platform::EnumName(error)), message.value_or(""));
    // The answer names whom it was about, also when the service's failure carries nobody.
    tell(id.value_or(user), error, message);
  }
}

bool FriendsSystem::SendFriendRequest(FriendId user, std::any context) {
  // The operation type is deduced from the return type of the service method passed last.
  return StartUserRequest(kSend, std::move(user), std::move(context), &IFriendService::SendFriendRequest);
}
// Record and service method have to name the same action. The records share one type, so the
// compiler can't catch a mismatch, and the answer would reach the wrong callback.
bool FriendsSystem::AcceptFriendRequest(FriendId user, std::any context) {
  return StartUserRequest(kAccept, std::move(user), std::move(context), &IFriendService::AcceptFriendRequest);
}
bool FriendsSystem::DeclineFriendRequest(FriendId user, std::any context) {
  return StartUserRequest(kDecline, std::move(user), std::move(context), &IFriendService::DeclineFriendRequest);
}
bool FriendsSystem::RemoveFriend(FriendId user, std::any context) {
  return StartUserRequest(kRemove, std::move(user), std::move(context), &IFriendService::RemoveFriend);
}
bool FriendsSystem::BlockUser(FriendId user, std::any context) {
  return StartUserRequest(kBlock, std::move(user), std::move(context), &IFriendService::BlockUser);
}
bool FriendsSystem::UnblockUser(FriendId user, std::any context) {
  return StartUserRequest(kUnblock, std::move(user), std::move(context), &IFriendService::UnblockUser);
}

// --- live events -------------------------------------------------------------------------------------

void FriendsSystem::OnFriendRequestReceived(const FriendId& user, DateTimeOffset requestTime) {
  // Live pushes are forwarded as they come, with no context because nobody asked for them. They
  // end when Shutdown removes this listener from the services.
  Listeners().Dispatch<&Listener::OnFriendRequestReceived>(user, requestTime);
}
void FriendsSystem::OnFriendRequestAccepted(const FriendId& user, DateTimeOffset acceptTime) {
  Listeners().Dispatch<&Listener::OnFriendRequestAccepted>(user, acceptTime);
}
void FriendsSystem::OnFriendRemoved(const FriendId& user, DateTimeOffset time) {
  Listeners().Dispatch<&Listener::OnFriendRemoved>(user, time);
}

// --- the invitation link -----------------------------------------------------------------------------

void FriendsSystem::GetFriendRequestShortUrl(
    std::shared_ptr<const Framework::Services::UserProfile::UserPublicProfile> fromUser, std::any context,
    std::optional<Metadata> metadata) {
  // Reads the context by reference, so it may be used only before the context is moved into the
  // shrink request.
  auto fail = [&] {
    Listeners().Dispatch<&Listener::OnGetFriendRequestShortUrl>(
        std::optional<Framework::Services::ShortUrl::ShrinkUrlResult>(), false, context);
  };
  if (!fromUser) Log::Debug(this, "Error generating friend deeplink. 'from user' is not valid.");
  // Every early exit still answers, with no result and false, because the method returns nothing
  // the caller could check.
  if (!fromUser || fromUser->InternalDisplayName().empty() || !_deepLinkSystem) return fail();
  if (!metadata) {
    const std::string title = "Add " + fromUser->InternalDisplayName() + " on Quillarc";
    // One title under three keys: a player called Ann gives "Add Ann on Quillarc" in each.
    // Metadata from the caller replaces the whole set and is not merged with it.
    metadata = Metadata{{"og:title", title}, {"title", title}, {"twitter:title", title}};
  }
  const std::string link = _deepLinkSystem->CompileAppCampaignDeeplink(
      m_gameName ? m_gameName() : std::string(), Framework::Systems::DeepLink::IDeepLinkSystem::UTM_INVITE_FRIEND,
      fromUser->UserId(), std::nullopt);
  if (link.empty()) return fail();
  // The wrapper marks the request as this system's own; the caller's context travels inside it
  // until OnUrlShrunk takes it out.
  _deepLinkSystem->ShrinkUrl(link, std::any(FriendRequestContext{std::move(context)}), std::move(metadata));
}

void FriendsSystem::OnUrlShrunk(const std::optional<Framework::Services::ShortUrl::ShrinkUrlResult>& result,
                                bool successful, const std::any& context) {
  // The pointer form of any_cast gives null for another type instead of throwing, so shrink
  // results meant for others are dropped quietly.
  const auto* mine = std::any_cast<FriendRequestContext>(&context);
  if (!mine) return;
  Listeners().Dispatch<&Listener::OnGetFriendRequestShortUrl>(result, successful, mine->Context);
}

void FriendsSystem::ProcessDeepLink(const std::string&, const std::string& action, const LinkParameters& parameters,
                                    Framework::Systems::DeepLink::DeepLinkProcessedResult& result) {
  // A missing parameter and an empty one both come back as an empty string, so the code below
  // needs just one test.
  auto parameter = [&](const char* key) {
    auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
  };
  // Two kinds of link are understood. The friend request action takes the friend id alone; the
  // invite campaign prefers the content parameter and falls back to the friend id when that is
  // empty.
  std::string value;
  if (action == SEND_FRIEND_REQUEST_KEY)
    value = parameter(FRIEND_ID_KEY);
  else if (parameter("utm_campaign") == Framework::Systems::DeepLink::IDeepLinkSystem::UTM_INVITE_FRIEND)
    value = parameter(UTM_CONTENT_KEY).empty() ? parameter(FRIEND_ID_KEY) : parameter(UTM_CONTENT_KEY);
  // The link is left unclaimed: result is not touched, so IsProcessed stays as the caller set it.
  if (value.empty()) return;
  // Claimed before the value is looked at, so a link to the player's own account counts as
  // processed too, although it leads to no event.
  result.IsProcessed = true;
  QueueFriendInvitation(value);
}

bool FriendsSystem::IsOwnId(const std::string& value) const {
  auto account = _authenticationSystem ? _authenticationSystem->CurrentActiveAccount() : nullptr;
  // Both ids are compared because a link may carry either one. With no active account nothing
  // counts as the player's own.
  return account && (value == account->Id() || value == account->BackendUserId());
}

// A link only names someone: the player is asked before any request goes out, and a link to
// the player's own account is no invitation at all.
void FriendsSystem::QueueFriendInvitation(const std::string& value) {
  if (value.empty()) return;
  Log::Debug(this, "Invite friend requests " + value);
  if (IsOwnId(value)) {
    Log::Info(this, "Invitation link to the player's own account ignored.");
    return;
  }
  // Told at once only when the system can act on a yes; otherwise the raw value waits for
  // FlushInvitations.
  if (Status() == SystemStatus::Available && !_isShuttingDown)
    Listeners().Dispatch<&Listener::OnFriendInvitationOpened>(FriendId(value));
  else
    _queuedFriendInvites.push_back(value);
}

void FriendsSystem::FlushInvitations() {
  // Update has checked only the network; this also requires an available service, since a yes
  // could not be sent without one.
  if (Status() != SystemStatus::Available || _queuedFriendInvites.empty()) return;
  // Moved out before dispatching: a listener may open another link, which could add to the queue
  // while it is being walked.
  auto queued = std::move(_queuedFriendInvites);
  _queuedFriendInvites.clear();
  // The own-id test is repeated because the value may have been queued before any account was
  // active to compare it with.
  for (const std::string& value : queued)
    if (!IsOwnId(value)) Listeners().Dispatch<&Listener::OnFriendInvitationOpened>(FriendId(value));
}

}  // namespace Quillarc::Systems::Friends
