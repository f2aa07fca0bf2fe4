/*
 * Declares a service that works from events rather than polling: the per-frame and pause hooks are
 * empty, and notifications come in through a handler on the followed socket. Two subscriptions
 * carry this, one on the connection's socket value and one on the socket itself, with their
 * handles kept as members for removal. Both handlers capture the service by raw pointer and test a
 * lifetime token before they use it.
 */
#pragma once
// The back-end provider's messaging service: the inbox of the live-operations service, read
// through the signed-in player's live-operations system, and direct messages to other
// players as back-end notifications, received from the back-end socket (whichever socket the
// connection holds now). Available while the back-end socket is connected. Operations are
// handed out unstarted; main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/ApiTypes.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/framework/messaging/MessagingContracts.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::HeroicLabs {
// A forward declaration is enough here, since the header only stores a pointer; the provider's
// full header is included by the source file.
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Messaging {

using namespace Framework::Services::Messaging;

class HeroicLabsMessagingService final
    : public Framework::Services::ServiceWithListenerBase<IMessagingServiceListener>,
      public IMessagingService {
 public:
  // The provider is not owned. Null is tolerated and leaves the service unavailable; otherwise the
  // provider must still exist when Shutdown runs, as that call reads it.
  explicit HeroicLabsMessagingService(HeroicLabsServiceProvider* provider) : _provider(provider) {}
  ~HeroicLabsMessagingService() override;

  void SetPostFactory(InboxPostFactory factory, InboxButtonClick onButtonClick) override;

  std::shared_ptr<MessagingGetOperationCancellable> GetMessageListAsync(std::any context, int limit,
                                                                         bool oldestToNewest,
                                                                         std::string cursor) override;
  std::shared_ptr<MessagingOperationCancellable> MarkMessageReadAsync(std::any context, std::string id) override;
  std::shared_ptr<MessagingOperationCancellable> DeleteMessagesAsync(std::any context,
                                                                     std::vector<std::string> ids) override;
  std::shared_ptr<MessagingSendDirectOperationCancellable> SendDirectMessageAsync(
      std::string targetUserId, std::string subject, std::int32_t code,
      std::vector<std::pair<std::string, std::string>> content, bool persistent) override;

  std::string Name() const override { return "HeroicLabsMessagingService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Messaging; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  using SocketPtr = std::shared_ptr<Platform::Backend::ISocket>;
  bool HasInbox() const;
  void Follow(const SocketPtr& socket);
  void Unfollow();
  void OnNotification(const Platform::Backend::ApiNotification& notification);

  HeroicLabsServiceProvider* _provider;
  InboxPostFactory m_postFactory;
  InboxButtonClick m_onButtonClick;
  Platform::EventHandle m_socketChanged;
  // Weak, so following a socket does not prolong its life after the connection has replaced it.
  std::weak_ptr<Platform::Backend::ISocket> m_socket;
  // Belongs to the socket in m_socket; the two are set and cleared together.
  Platform::EventHandle m_notifications;
  // The number is never read; only the lifetime matters. Handlers hold a weak pointer to it and
  // stop once it has expired. Being declared last, it is the first member destroyed, so the token
  // expires before the other members go.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Messaging
