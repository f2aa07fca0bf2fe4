/*
 * Starts friend operations on request and turns socket notifications into listener events. The
 * connection manager's socket is the source: each change of it moves the notification handler to
 * the new socket, and each notification is filtered, has its sender looked up and is then
 * dispatched. Handlers and the coroutine hold only a weak reference to m_alive and check it before
 * they touch the service, since they can run after it is gone. Initialise attaches the handlers
 * and Shutdown takes them off.
 */
#include "quillarc/social/friends/NakamaFriendsService.hpp"

#include <algorithm>
#include <cctype>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/social/friends/FriendIdLookup.hpp"
#include "quillarc/social/friends/NakamaFriendsOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

using Framework::AsyncOperationRunExtensions;
using Framework::Log;
using Framework::Services::ServiceStatus;
using Framework::Services::Friends::IFriendsServiceListener;
using Status = ConnectionManager::ConnectionStatus;

namespace {

constexpr int kRequestReceived = -2, kRequestAccepted = -3, kFriendRemoved = 1;

// Compares the whole subject without regard to case: "DeleteFriends" matches, "deletefriends2"
// fails on its length. Only the incoming character is lowered, so kSubject must stay in lower
// case. The cast is needed because std::tolower is undefined for negative char values.
bool IsDeleteFriends(const std::string& subject) {
  static const std::string kSubject = "deletefriends";
  return subject.size() == kSubject.size() &&
         std::equal(subject.begin(), subject.end(), kSubject.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// Takes off the notification handler only. A socket-changed handler that is still registered finds
// m_alive expired afterwards and does nothing.
NakamaFriendsService::~NakamaFriendsService() { Unfollow(); }

// OnNotification relies on the null checks here: once this gives Available, it uses the provider
// and the session manager without testing them again.
ServiceStatus NakamaFriendsService::Status() const {
  if (!_provider || !_provider->NakamaClient() || !_provider->NakamaSessionManager() || !_provider->ConnectionManager())
    return ServiceStatus::Unavailable;
  return _provider->ConnectionManager()->Status() == Status::Connected ? ServiceStatus::Available
                                                                         : ServiceStatus::Unavailable;
}

Framework::Services::IServiceProvider* NakamaFriendsService::Provider() const { return _provider; }

bool NakamaFriendsService::Initialise() {
  if (!_provider) {
    Log::Error(this, "Heroic labs provider is required and can't be null.");
    return false;
  }
  auto connection = _provider->ConnectionManager();
  // Without a connection manager there is nothing to follow, yet initialisation succeeds; Status()
  // reports Unavailable in that case.
  if (!connection) return true;
  std::weak_ptr<int> alive = m_alive;
  m_socketChanged = connection->Socket().ValueChanged().Add([this, alive](const SocketPtr&, const SocketPtr& socket) {
    if (alive.lock()) Follow(socket);
  });
  // A socket that is already there delivers too, not only the next one.
  Follow(connection->Socket().Value());
  return true;
}

void NakamaFriendsService::Shutdown() {
  if (!_provider) return;
  // The socket-changed handler goes before Unfollow, so that a socket change cannot attach a new
  // notification handler after the old one was removed.
  if (auto connection = _provider->ConnectionManager()) connection->Socket().ValueChanged().Remove(m_socketChanged);
  m_socketChanged = {};
  Unfollow();
}

// Detaching first keeps the service on one socket at a time; otherwise a replaced socket could go
// on delivering. A null socket, as after a lost connection, just ends the following.
void NakamaFriendsService::Follow(const SocketPtr& socket) {
  Unfollow();
  m_socket = socket;
  if (!socket) return;
  std::weak_ptr<int> alive = m_alive;
  m_notifications = socket->ReceivedNotification().Add([this, alive](const Platform::Backend::ApiNotification& n) {
    if (alive.lock()) OnNotification(n);
  });
}

void NakamaFriendsService::Unfollow() {
  // If the socket no longer exists, its event went with it and there is nothing to remove from.
  if (auto socket = m_socket.lock()) socket->ReceivedNotification().Remove(m_notifications);
  m_notifications = {};
  m_socket.reset();
}

void NakamaFriendsService::OnNotification(const Platform::Backend::ApiNotification& notification) {
  if (Status() != ServiceStatus::Available || !_provider->NakamaSessionManager()->Session().Value()) return;
  // This filter is wider than the dispatch: code 1 passes with any subject, and the deletion
  // subject passes with any code. RaiseAsync makes the final choice, so that subject with code 5
  // gets through here but raises no event.
  const bool deleteFriends = IsDeleteFriends(notification.subject);
  if (notification.code != kRequestReceived && notification.code != kRequestAccepted &&
      notification.code != kFriendRemoved && !deleteFriends)
    return;
  // The task is not awaited. The notification is passed by value because the handler's reference
  // would not last across the coroutine's suspension.
  RaiseAsync(this, m_alive, notification);
}

// Static, with the service as a plain pointer, so that nothing is read from it after the await
// until the weak reference proves it still exists. The session is a local copy, which keeps it
// valid for the comparison with its user id further down.
Framework::Task<void> NakamaFriendsService::RaiseAsync(NakamaFriendsService* self, std::weak_ptr<int> alive,
                                                       Platform::Backend::ApiNotification notification) {
  try {
    auto client = self->_provider->NakamaClient();
    auto session = self->_provider->NakamaSessionManager()->Session().Value();
    if (!client || !session) co_return;
    auto accountId = co_await FriendIdLookup::AccountIdOf(client, session, notification.sender_id);
    if (!alive.lock()) co_return;
    // A sender without a known account id is still reported, with an empty id next to the back-end
    // one.
    FriendId user(self->_provider, accountId.value_or(""), notification.sender_id,
                  FriendIdLookup::ParseUpdateTime(notification.create_time));
    auto time = user.UpdateTime();
    auto& listeners = self->Listeners();
    if (notification.code == kRequestAccepted) {
      listeners.Dispatch<&IFriendsServiceListener::OnFriendRequestAccepted>(user, time);
    } else if (notification.code == kRequestReceived) {
      // A removal must have code 1 and the deletion subject, and must come from someone else: a
      // notice whose sender is the session's own user raises nothing.
      listeners.Dispatch<&IFriendsServiceListener::OnFriendRequestReceived>(user, time);
    } else if (notification.code == kFriendRemoved && IsDeleteFriends(notification.subject) &&
               notification.sender_id != session->UserId()) {
      // Code 1 is also a direct message's code: only the back-end's own removal notice counts.
      listeners.Dispatch<&IFriendsServiceListener::OnFriendRemoved>(user, time);
    }
  } catch (...) {
    // No caller receives the exception, so it ends here as a log entry. Logging uses the service
    // as well, hence the check.
    if (alive.lock())
      Log::Error(self, "Failed to parse friend notification: {0}", Framework::ExceptionMessage(std::current_exception()));
  }
}

// The operation makes its own checks when it runs, so even without a provider the caller gets an
// operation, which then fails with a result.
std::shared_ptr<Framework::Services::Friends::GetFriendsOperation> NakamaFriendsService::GetFriends(
    Framework::Services::Friends::FriendListQuery query) {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGetFriendsOperation>(_provider, std::move(query)));
}

std::shared_ptr<Framework::Services::Friends::GetIncomingRequestsOperation> NakamaFriendsService::GetIncomingRequests() {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGetIncomingRequestsOperation>(_provider));
}

std::shared_ptr<Framework::Services::Friends::GetOutgoingRequestsOperation> NakamaFriendsService::GetOutgoingRequests() {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGetOutgoingRequestsOperation>(_provider));
}

std::shared_ptr<Framework::Services::Friends::GetBlockedOperation> NakamaFriendsService::GetBlocked() {
  return AsyncOperationRunExtensions::Run(std::make_shared<NakamaGetBlockedOperation>(_provider));
}

namespace {
// Takes the client and the session manager at the time of the request. Without a provider both are
// null, and the operation's first check turns that into a Server failure instead of a crash here.
template <typename TOperation>
std::shared_ptr<TOperation> RunFor(HeroicLabsServiceProvider* provider, FriendId user) {
  return AsyncOperationRunExtensions::Run(std::make_shared<TOperation>(
      provider ? provider->NakamaClient() : nullptr, provider ? provider->NakamaSessionManager() : nullptr,
      std::move(user)));
}
}  // namespace

std::shared_ptr<Framework::Services::Friends::SendFriendRequestOperation> NakamaFriendsService::SendFriendRequest(
    FriendId user) {
  return RunFor<NakamaSendFriendRequestOperation>(_provider, std::move(user));
}
std::shared_ptr<Framework::Services::Friends::AcceptFriendRequestOperation> NakamaFriendsService::AcceptFriendRequest(
    FriendId user) {
  return RunFor<NakamaAcceptFriendRequestOperation>(_provider, std::move(user));
}
std::shared_ptr<Framework::Services::Friends::DeclineFriendRequestOperation>
NakamaFriendsService::DeclineFriendRequest(FriendId user) {
  return RunFor<NakamaDeclineFriendRequestOperation>(_provider, std::move(user));
}
std::shared_ptr<Framework::Services::Friends::RemoveFriendOperation> NakamaFriendsService::RemoveFriend(FriendId user) {
  return RunFor<NakamaRemoveFriendOperation>(_provider, std::move(user));
}
std::shared_ptr<Framework::Services::Friends::BlockUserOperation> NakamaFriendsService::BlockUser(FriendId user) {
  return RunFor<NakamaBlockUserOperation>(_provider, std::move(user));
}
std::shared_ptr<Framework::Services::Friends::UnblockUserOperation> NakamaFriendsService::UnblockUser(FriendId user) {
  return RunFor<NakamaUnblockUserOperation>(_provider, std::move(user));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
