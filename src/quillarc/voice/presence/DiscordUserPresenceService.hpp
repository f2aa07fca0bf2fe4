#pragma once
// The chat-and-voice provider's presence service: each heartbeat of the presence system
// becomes the player's rich presence (game state, play time and party) on the chat-and-voice
// service. It cannot follow other players' presence and answers those requests empty.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendors/chatvoice/ChatVoiceTypes.hpp"
#include "quillarc/auth/profiles/IUserPresenceService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace Quillarc::Providers::Discord {

class DiscordServiceProvider;

using namespace Framework::Services::UserPresence;

class DiscordUserPresenceService final : public Framework::Services::ServiceWithListenerBase<IUserPresenceServiceListener>,
                                         public IUserPresenceService {
 public:
  explicit DiscordUserPresenceService(DiscordServiceProvider* provider) : m_provider(provider) {}

  std::string Name() const override { return "DiscordUserPresence"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::UserPresence; }
  Framework::Services::ServiceStatus Status() const override { return m_status; }
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override {
    m_status = Framework::Services::ServiceStatus::Available;
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<UserPresenceSubscribeOperation> Subscribe(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceUnsubscribeOperation> Unsubscribe(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceGetSnapshotsOperation> GetSnapshots(std::vector<std::string> userIds) override;
  std::shared_ptr<UserPresenceSendHeartbeatOperation> SendHeartbeat(UserPresenceHeartbeatArgs args) override;

  // The activity a sub-state gives; none when the text is not a sub-state.
  static std::optional<Platform::ChatVoice::Activity> TryParseSubstate(const std::string& subState, std::uint64_t applicationId);

 private:
  DiscordServiceProvider* m_provider;
  Framework::Services::ServiceStatus m_status = Framework::Services::ServiceStatus::Unavailable;
};

}  // namespace Quillarc::Providers::Discord
