#pragma once
// The back-end provider's messaging service: the inbox of the live-operations service, read
// through the signed-in player's live-operations system, and direct messages to other
// players as back-end notifications. Available while the back-end socket is connected.
// Operations are handed out unstarted; main thread.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/framework/messaging/MessagingContracts.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Messaging {

using namespace Framework::Services::Messaging;

class HeroicLabsMessagingService final : public IMessagingService {
 public:
  explicit HeroicLabsMessagingService(HeroicLabsServiceProvider* provider) : _provider(provider) {}

  // What a post's button calls: the inbox system's handler once one is there.
  void SetOpenUrlHandler(InboxMessage::OpenUrlHandler handler) { m_openUrl = std::move(handler); }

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
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  bool HasInbox() const;

  HeroicLabsServiceProvider* _provider;
  InboxMessage::OpenUrlHandler m_openUrl;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Messaging
