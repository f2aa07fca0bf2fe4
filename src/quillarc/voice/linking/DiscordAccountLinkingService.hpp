#pragma once
// Links the chat-and-voice account the game uses for the player to the player's own account
// on the chat-and-voice service (authorisation with a code verifier, then the exchange of its
// code for a full token), and undoes it. The link lives in the stored token; a connection
// refused as unauthorised drops it by itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/linking/IAccountLinkingService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/voice/session/DiscordAuthenticationService.hpp"

namespace Quillarc::Providers::Discord {

class DiscordServiceProvider;

using namespace Framework::Services::AccountLinking;

class DiscordAccountLinkingService final : public Framework::Services::ServiceWithListenerBase<IAccountLinkingServiceListener>,
                                           public IAccountLinkingService,
                                           public std::enable_shared_from_this<DiscordAccountLinkingService> {
 public:
  DiscordAccountLinkingService(DiscordServiceProvider* provider, std::shared_ptr<DiscordAuthenticationService> authentication)
      : m_provider(provider), m_authentication(std::move(authentication)) {}

  std::string Name() const override { return "DiscordAccountLinking"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::AccountLinking; }
  Framework::Services::ServiceStatus Status() const override { return m_status; }
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  AccountLinkType GetAccountLinkType() const override { return AccountLinkType::Discord; }
  bool IsLinked() const override;
  std::optional<std::string> GetLinkedAccountName() const override;
  std::shared_ptr<LinkAccountOperation> LinkAsync() override;
  std::shared_ptr<UnlinkAccountOperation> UnlinkAsync() override;

 private:
  bool HoldsFullToken() const;
  static Framework::Task<void> ForcedUnlinkAsync(std::shared_ptr<DiscordAccountLinkingService> self);

  DiscordServiceProvider* m_provider;
  std::shared_ptr<DiscordAuthenticationService> m_authentication;
  Framework::Services::ServiceStatus m_status = Framework::Services::ServiceStatus::Unavailable;
  Platform::EventHandle m_connectFailedHandle;
};

}  // namespace Quillarc::Providers::Discord
