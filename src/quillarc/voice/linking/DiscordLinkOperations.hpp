#pragma once
// The link and unlink of the player's own chat-and-voice account, and the two steps of a link:
// the authorisation (the player approves the game on the chat-and-voice service) and the
// exchange of its code for a full token, each against its own time limit.

#include <memory>
#include <string>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/auth/linking/IAccountLinkingService.hpp"
#include "quillarc/voice/provider/DiscordConfig.hpp"
#include "quillarc/voice/provider/DiscordOperationResult.hpp"
#include "quillarc/voice/session/DiscordAuthenticationService.hpp"

namespace Quillarc::Providers::Discord {

using Framework::Services::AccountLinking::AccountLinkingError;
using Framework::Services::Authentication::AuthenticationError;

struct DiscordAuthorizationData {
  std::string VerificationCode;  // the code verifier; stays on the device
  std::string Code;
  std::string RedirectUri;
};

using AuthorizeResult = DiscordOperationResultWithValue<AccountLinkingError, DiscordAuthorizationData>;
class DiscordAuthorizeOperation final : public Framework::AsyncOperationCancellable<AuthorizeResult, AccountLinkingError> {
 public:
  DiscordAuthorizeOperation(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config)
      : m_client(std::move(client)), m_config(config) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  DiscordConfig m_config;
};

using GetTokenResult = DiscordOperationResultWithValue<AuthenticationError, DiscordToken>;
class DiscordGetTokenOperation final : public Framework::AsyncOperationCancellable<GetTokenResult, AuthenticationError> {
 public:
  DiscordGetTokenOperation(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config,
                           DiscordAuthorizationData authorization)
      : m_client(std::move(client)), m_config(config), m_authorization(std::move(authorization)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  DiscordConfig m_config;
  DiscordAuthorizationData m_authorization;
};

class DiscordLinkAccountOperation final : public Framework::Services::AccountLinking::LinkAccountOperation {
 public:
  DiscordLinkAccountOperation(std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, DiscordConfig config,
                              std::shared_ptr<DiscordAuthenticationService> authentication)
      : m_client(std::move(client)), m_config(config), m_authentication(std::move(authentication)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  DiscordConfig m_config;
  std::shared_ptr<DiscordAuthenticationService> m_authentication;
};

class DiscordUnlinkAccountOperation final : public Framework::Services::AccountLinking::UnlinkAccountOperation {
 public:
  explicit DiscordUnlinkAccountOperation(std::shared_ptr<DiscordAuthenticationService> authentication)
      : m_authentication(std::move(authentication)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<DiscordAuthenticationService> m_authentication;
};

// Cancelled stays Cancelled, success stays None, everything else is Error.
AccountLinkingError MapToLinkingError(AuthenticationError error);

}  // namespace Quillarc::Providers::Discord
