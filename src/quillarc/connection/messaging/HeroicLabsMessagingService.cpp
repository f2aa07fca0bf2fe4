/*
 * Connects the messaging service to whichever back-end socket is current and builds its
 * operations. Initialise subscribes to socket changes and follows the present socket; Follow moves
 * the notification handler from the old socket to the new one, and OnNotification passes what
 * arrives to the listeners. Requests take the other direction: a status check comes first, then an
 * operation is created from the provider's systems and session managers. A null return means the
 * service was not available, so callers must test the pointer before use.
 */
#include "quillarc/connection/messaging/HeroicLabsMessagingService.hpp"

#include "quillarc/connection/messaging/HeroicLabsMessagingOperations.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Messaging {

using Framework::Services::ServiceStatus;

// Drops only the notification handler, and does so without touching the provider. If Shutdown did
// not run, the socket-change handler is still registered, but its weak pointer has expired by then
// and it does nothing.
HeroicLabsMessagingService::~HeroicLabsMessagingService() { Unfollow(); }

Framework::Services::IServiceProvider* HeroicLabsMessagingService::Provider() const { return _provider; }

void HeroicLabsMessagingService::SetPostFactory(InboxPostFactory factory, InboxButtonClick onButtonClick) {
  // Affects list operations created from now on; those already handed out keep the callbacks they
  // were given.
  m_postFactory = std::move(factory);
  m_onButtonClick = std::move(onButtonClick);
}

bool HeroicLabsMessagingService::Initialise() {
  auto connection = _provider ? _provider->ConnectionManager() : nullptr;
  // No connection still counts as a successful start: nothing is subscribed, and Status reports
  // Unavailable.
  if (!connection) return true;
  std::weak_ptr<int> alive = m_alive;
  // The handler ignores the first argument and follows the second, the new socket. Only the latest
  // handle is kept for removal, so pair this call with Shutdown.
  m_socketChanged = connection->Socket().ValueChanged().Add([this, alive](const SocketPtr&, const SocketPtr& socket) {
    if (alive.lock()) Follow(socket);
  });
  // The subscription reports later changes only, so a socket that already exists has to be
  // followed here. A null value is fine.
  Follow(connection->Socket().Value());
  return true;
}

void HeroicLabsMessagingService::Shutdown() {
  if (auto connection = _provider ? _provider->ConnectionManager() : nullptr)
    connection->Socket().ValueChanged().Remove(m_socketChanged);
  // The change handler goes before the notification handler, so no socket change can start a new
  // Follow after Unfollow.
  m_socketChanged = {};
  Unfollow();
}

// One handler on the current socket only, so a reconnection delivers each notification once.
void HeroicLabsMessagingService::Follow(const SocketPtr& socket) {
  // Dropping the old handler first also makes it harmless to follow the same socket twice: one
  // handler remains, not two.
  Unfollow();
  m_socket = socket;
  if (!socket) return;
  std::weak_ptr<int> alive = m_alive;
  m_notifications = socket->ReceivedNotification().Add([this, alive](const Platform::Backend::ApiNotification& n) {
    if (alive.lock()) OnNotification(n);
  });
}

void HeroicLabsMessagingService::Unfollow() {
  // The socket is held weakly, so an old one can be destroyed in the meantime. Its event goes with
  // it, leaving nothing to remove; the handle and pointer are cleared either way, which makes a
  // second call a no-op.
  if (auto socket = m_socket.lock()) socket->ReceivedNotification().Remove(m_notifications);
  m_notifications = {};
  m_socket.reset();
}

// Every notification the followed socket delivers is dispatched as a direct message; nothing is
// filtered by code, subject or sender.
void HeroicLabsMessagingService::OnNotification(const Platform::Backend::ApiNotification& notification) {
  DirectMessage message;
  message.Code = notification.code;
  message.Content = notification.content;
  message.CreateTime = notification.create_time;
  message.Id = notification.id;
  message.Persistent = notification.persistent;
  message.SenderId = notification.sender_id;
  message.Subject = notification.subject;
  Listeners().Dispatch<&IMessagingServiceListener::OnDirectMessageReceived>(message);
}

// The inbox lives on the live-operations side: the service is there once the signed-in
// player's meta-game systems and live-operations session are, and the socket is connected.
ServiceStatus HeroicLabsMessagingService::Status() const {
  // The conditional yields a temporary, and binding it to this const reference keeps it alive
  // until the function returns.
  const auto& connection = _provider ? _provider->ConnectionManager() : nullptr;
  if (!connection || connection->Status() != ConnectionManager::ConnectionStatus::Connected)
    return ServiceStatus::Unavailable;
  const auto& liveOps = _provider->SatoriSessionManager();
  // The && chain binds tighter than the ?:, so it is the condition as a whole. The provider is
  // known to be non-null here, since a connection was obtained from it.
  return _provider->IsHeroicLabsSystemsInitialised() && liveOps && liveOps->Session().Value() ? ServiceStatus::Available
                                                                                              : ServiceStatus::Unavailable;
}

bool HeroicLabsMessagingService::HasInbox() const {
  // Status comes first because Available implies a non-null provider, which the second operand
  // dereferences.
  return Status() == ServiceStatus::Available && _provider->SatoriClient();
}

std::shared_ptr<MessagingGetOperationCancellable> HeroicLabsMessagingService::GetMessageListAsync(
    std::any context, int limit, bool oldestToNewest, std::string cursor) {
  if (!HasInbox()) return nullptr;
  return std::make_shared<SatoriMessagingGetMessageListOperationCancellable>(
      _provider->GetHeroicLabsSystem<Platform::MetaGame::LiveOpsSystem>(), _provider->SatoriSessionManager(),
      std::move(context), limit, oldestToNewest, std::move(cursor), m_postFactory, m_onButtonClick);
}

std::shared_ptr<MessagingOperationCancellable> HeroicLabsMessagingService::MarkMessageReadAsync(std::any context,
                                                                                               std::string id) {
  if (!HasInbox()) return nullptr;
  return std::make_shared<SatoriMessagingReadMessageOperationCancellable>(
      _provider->GetHeroicLabsSystem<Platform::MetaGame::LiveOpsSystem>(), _provider->SatoriSessionManager(),
      std::move(context), std::vector<std::string>{std::move(id)});
}

std::shared_ptr<MessagingOperationCancellable> HeroicLabsMessagingService::DeleteMessagesAsync(
    std::any context, std::vector<std::string> ids) {
  if (!HasInbox()) return nullptr;
  return std::make_shared<SatoriMessagingDeleteMessageOperationCancellable>(
      _provider->GetHeroicLabsSystem<Platform::MetaGame::LiveOpsSystem>(), _provider->SatoriSessionManager(),
      std::move(context), std::move(ids));
}

std::shared_ptr<MessagingSendDirectOperationCancellable> HeroicLabsMessagingService::SendDirectMessageAsync(
    std::string targetUserId, std::string subject, std::int32_t code,
    std::vector<std::pair<std::string, std::string>> content, bool persistent) {
  // Checks Status rather than HasInbox, because a direct message does not go through the
  // live-operations client.
  if (Status() != ServiceStatus::Available) return nullptr;
  NotificationPayload payload;
  payload.SetTargetUserId(std::move(targetUserId));
  payload.SetSubject(std::move(subject));
  std::vector<NotificationContent> pairs;
  // Content is a by-value parameter, so its strings can be moved out. Order and repeated keys
  // survive: {a,1},{a,2} becomes two entries, not one.
  for (auto& [key, value] : content) {
    NotificationContent pair;
    pair.SetKey(std::move(key));
    pair.SetValue(std::move(value));
    pairs.push_back(std::move(pair));
  }
  payload.SetContentDecoded(std::move(pairs));
  payload.SetCode(code);
  payload.SetPersistent(persistent);
  return std::make_shared<NakamaMessagingSendDirectOperationCancellable>(_provider->NakamaSessionManager(),
                                                                          std::move(payload));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Messaging
