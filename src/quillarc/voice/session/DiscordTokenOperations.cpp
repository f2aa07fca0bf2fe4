/*
 * Supplies the SDK call for each token operation; the base class in the header handles cancelling,
 * the timeout and the wait. Each callback turns the SDK's answer into one result and passes it to
 * `complete`. The callbacks capture `complete` and not the operation, so a late answer does not
 * reach into an operation that has ended.
 */
#include "quillarc/voice/session/DiscordTokenOperations.hpp"

#include <chrono>

namespace Quillarc::Providers::Discord {

namespace ChatVoice = Platform::ChatVoice;

// The end time counts from when the answer is handled: an expiresIn of 3600 handled at 12:00:00
// gives 13:00:00.
DiscordToken MakeToken(const ChatVoice::TokenAnswer& answer, bool provisional) {
  DiscordToken token;
  token.IsProvisional = provisional;
  token.Token = answer.accessToken;
  // A provisional token is renewed through the identity token, so a refresh token in its answer is
  // not kept.
  if (!provisional) token.RefreshToken = answer.refreshToken;
  token.ExpirationTime = std::chrono::system_clock::now() + std::chrono::seconds(answer.expiresIn);
  return token;
}

void DiscordGetProvisionalTokenOperationCancellable::CallSdk(Complete complete) {
  m_client->GetProvisionalToken(m_config.ApplicationID, ChatVoice::ExternalAuthType::OIDC, m_identityToken,
                                [complete](const ChatVoice::ClientResult& result, const ChatVoice::TokenAnswer& answer) {
                                  if (result.successful)
                                    complete(std::make_shared<const Result>(MakeToken(answer, true)));
                                  else
                                    complete(FromSdk(result));
                                });
}

void DiscordRefreshTokenOperation::CallSdk(Complete complete) {
  m_client->RefreshToken(m_config.ApplicationID, m_refreshToken,
                         [complete](const ChatVoice::ClientResult& result, const ChatVoice::TokenAnswer& answer) {
                           // The answer replaces the whole record, including the refresh token, so
                           // the next refresh presents the new one.
                           if (result.successful)
                             complete(std::make_shared<const Result>(MakeToken(answer, false)));
                           else
                             complete(FromSdk(result));
                         });
}

void DiscordUpdateTokenOperationCancellable::CallSdk(Complete complete) {
  m_client->UpdateToken(ChatVoice::AuthorizationTokenType::Bearer, m_accessToken, [complete](const ChatVoice::ClientResult& result) {
    // This call yields no token, so the SDK's own result serves as the success value.
    if (result.successful)
      complete(std::make_shared<const Result>(result));
    else
      complete(FromSdk(result));
  });
}

}  // namespace Quillarc::Providers::Discord
