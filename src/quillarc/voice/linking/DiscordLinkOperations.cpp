#include "quillarc/voice/linking/DiscordLinkOperations.hpp"

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/voice/provider/DiscordErrorMapper.hpp"
#include "quillarc/voice/provider/SdkAnswer.hpp"
#include "quillarc/voice/session/DiscordTokenOperations.hpp"

namespace Quillarc::Providers::Discord {

namespace {

namespace ChatVoice = Platform::ChatVoice;
using Framework::TaskCompletionSource;
using Framework::TaskCreationOptions;
using LinkResult = Framework::OperationResult<AccountLinkingError>;

constexpr const char* kLinkPrefix = "Linking operation failed: ";
constexpr const char* kUnlinkPrefix = "Unlinking operation failed: ";

std::shared_ptr<const LinkResult> Fail(const char* prefix, AccountLinkingError error, const std::optional<std::string>& message) {
  return std::make_shared<const LinkResult>(error, prefix + message.value_or(""));
}

}  // namespace

AccountLinkingError MapToLinkingError(AuthenticationError error) {
  switch (error) {
    case AuthenticationError::None: return AccountLinkingError::None;
    case AuthenticationError::Cancelled: return AccountLinkingError::Cancelled;
    default: return AccountLinkingError::Error;
  }
}

// --- authorise ----------------------------------------------------------------------------------

Framework::Task<DiscordAuthorizeOperation::ResultPtr> DiscordAuthorizeOperation::ExecuteAsync() {
  auto token = CancellationToken();
  auto cancelled = [] { return std::make_shared<const AuthorizeResult>(AccountLinkingError::Cancelled, kOperationCancelled); };
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return cancelled();
  const ChatVoice::AuthorizationCodeVerifier verifier = m_client->CreateAuthorizationCodeVerifier();
  ChatVoice::AuthorizationArgs args;
  args.clientId = m_config.ApplicationID;
  args.scopes = ChatVoice::ChatVoiceClient::GetDefaultCommunicationScopes();
  args.codeChallenge = verifier.challenge;

  TaskCompletionSource<ResultPtr> pending(TaskCreationOptions::RunContinuationsAsynchronously);
  std::weak_ptr<ChatVoice::ChatVoiceClient> client = m_client;
  auto registration = token.Register([pending, client, cancelled]() mutable {
    if (auto alive = client.lock()) alive->AbortAuthorize();
    pending.TrySetResult(cancelled());
  });
  m_client->Authorize(args, [pending, token, verifierText = verifier.verifier](const ChatVoice::ClientResult& result, const std::string& code,
                                                                              const std::string& redirectUri) mutable {
    if (token.IsCancellationRequested()) return;
    if (result.successful)
      pending.TrySetResult(std::make_shared<const AuthorizeResult>(DiscordAuthorizationData{verifierText, code, redirectUri}));
    else
      pending.TrySetResult(std::make_shared<const AuthorizeResult>(AccountLinkingError::Error, result.error, result.retryAfter));
  });
  const SdkWait wait = co_await WaitForAnswer(pending, ToMilliseconds(m_config.AuthorizeTimeoutSeconds), token, cancelled());
  registration.Dispose();
  if (wait == SdkWait::Cancelled) {
    m_client->AbortAuthorize();
    co_return cancelled();
  }
  if (wait == SdkWait::TimedOut) {
    m_client->AbortAuthorize();
    co_return std::make_shared<const AuthorizeResult>(AccountLinkingError::Timeout, kOperationTimedOut);
  }
  co_return pending.Task().Result();
}

DiscordAuthorizeOperation::ResultPtr DiscordAuthorizeOperation::CreateResultOnException(std::exception_ptr exception) {
  return std::make_shared<const AuthorizeResult>(AccountLinkingError::Error, Framework::ExceptionMessage(exception));
}

// --- exchange the code --------------------------------------------------------------------------

Framework::Task<DiscordGetTokenOperation::ResultPtr> DiscordGetTokenOperation::ExecuteAsync() {
  auto token = CancellationToken();
  auto cancelled = [] { return std::make_shared<const GetTokenResult>(AuthenticationError::Cancelled, kOperationCancelled); };
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return cancelled();
  TaskCompletionSource<ResultPtr> pending(TaskCreationOptions::RunContinuationsAsynchronously);
  std::weak_ptr<ChatVoice::ChatVoiceClient> client = m_client;
  auto registration = token.Register([pending, client, cancelled]() mutable {
    if (auto alive = client.lock()) alive->AbortGetTokenFromDevice();
    pending.TrySetResult(cancelled());
  });
  m_client->GetToken(m_config.ApplicationID, m_authorization.Code, m_authorization.VerificationCode, m_authorization.RedirectUri,
                     [pending, token](const ChatVoice::ClientResult& result, const ChatVoice::TokenAnswer& answer) mutable {
                       if (token.IsCancellationRequested()) return;
                       if (result.successful) {
                         pending.TrySetResult(std::make_shared<const GetTokenResult>(MakeToken(answer, false)));
                         return;
                       }
                       auto [error, message] = DiscordErrorMapper::MapAuthError(result);
                       pending.TrySetResult(std::make_shared<const GetTokenResult>(error, message, result.retryAfter));
                     });
  const SdkWait wait = co_await WaitForAnswer(pending, ToMilliseconds(m_config.OperationTimeoutSeconds), token, cancelled());
  registration.Dispose();
  if (wait == SdkWait::Cancelled) {
    m_client->AbortGetTokenFromDevice();
    co_return cancelled();
  }
  if (wait == SdkWait::TimedOut) {
    m_client->AbortGetTokenFromDevice();
    co_return std::make_shared<const GetTokenResult>(AuthenticationError::Network, kOperationTimedOut);
  }
  co_return pending.Task().Result();
}

DiscordGetTokenOperation::ResultPtr DiscordGetTokenOperation::CreateResultOnException(std::exception_ptr exception) {
  return std::make_shared<const GetTokenResult>(AuthenticationError::Unknown, Framework::ExceptionMessage(exception));
}

// --- link and unlink ----------------------------------------------------------------------------

Framework::Task<DiscordLinkAccountOperation::ResultPtr> DiscordLinkAccountOperation::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return Fail(kLinkPrefix, AccountLinkingError::Cancelled, kOperationCancelled);
  auto authorized = co_await RunStepAsync(std::make_shared<DiscordAuthorizeOperation>(m_client, m_config), token);
  if (!authorized->IsSuccess()) co_return Fail(kLinkPrefix, authorized->Error(), authorized->ErrorMessage());
  auto exchanged = co_await RunStepAsync(std::make_shared<DiscordGetTokenOperation>(m_client, m_config, authorized->Value()), token);
  if (!exchanged->IsSuccess()) co_return Fail(kLinkPrefix, MapToLinkingError(exchanged->Error()), exchanged->ErrorMessage());

  const std::string accountId = m_authentication->CanonicalId().value_or("");
  m_authentication->SaveToken(accountId, exchanged->Value());
  const std::string authToken = m_authentication->AuthToken().value_or("");
  auto signedOut = co_await RunStepAsync(m_authentication->SignOut(), token);
  if (!signedOut->IsSuccess()) co_return Fail(kLinkPrefix, MapToLinkingError(signedOut->Error()), signedOut->ErrorMessage());
  auto signedIn = co_await RunStepAsync(m_authentication->SignIn(accountId, authToken), token);
  if (!signedIn->IsSuccess()) co_return Fail(kLinkPrefix, MapToLinkingError(signedIn->Error()), signedIn->ErrorMessage());
  co_return std::make_shared<const LinkResult>();
}

DiscordLinkAccountOperation::ResultPtr DiscordLinkAccountOperation::CreateResultOnException(std::exception_ptr exception) {
  return Fail(kLinkPrefix, AccountLinkingError::Exception, Framework::ExceptionMessage(exception));
}

Framework::Task<DiscordUnlinkAccountOperation::ResultPtr> DiscordUnlinkAccountOperation::ExecuteAsync() {
  auto token = CancellationToken();
  if (IsCancelRequested() || token.IsCancellationRequested()) co_return Fail(kUnlinkPrefix, AccountLinkingError::Cancelled, kOperationCancelled);
  const std::string accountId = m_authentication->CanonicalId().value_or("");
  m_authentication->SaveToken(accountId, std::nullopt);
  const std::string authToken = m_authentication->AuthToken().value_or("");
  auto signedOut = co_await RunStepAsync(m_authentication->SignOut(), token);
  if (!signedOut->IsSuccess()) co_return Fail(kUnlinkPrefix, MapToLinkingError(signedOut->Error()), signedOut->ErrorMessage());
  auto signedIn = co_await RunStepAsync(m_authentication->SignIn(accountId, authToken), token);
  if (!signedIn->IsSuccess()) co_return Fail(kUnlinkPrefix, MapToLinkingError(signedIn->Error()), signedIn->ErrorMessage());
  co_return std::make_shared<const LinkResult>();
}

DiscordUnlinkAccountOperation::ResultPtr DiscordUnlinkAccountOperation::CreateResultOnException(std::exception_ptr exception) {
  return Fail(kUnlinkPrefix, AccountLinkingError::Exception, Framework::ExceptionMessage(exception));
}

}  // namespace Quillarc::Providers::Discord
