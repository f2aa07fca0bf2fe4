/*
 * Runs one request for the card configuration and converts the reply into the card system's own
 * record. Failures inside the coroutine are thrown, and CreateResultOnException turns an exception
 * into a result, keeping cancellation apart from errors.
 */
#include "quillarc/economy/cards/system/HiroCardsGetCardSystemConfigOperationCancellable.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"
#include "quillarc/economy/cards/system/CardSystemConfigConversion.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

using Framework::Services::Cards::GetCardSystemConfigError;

Framework::Task<HiroCardsGetCardSystemConfigOperationCancellable::ResultPtr>
HiroCardsGetCardSystemConfigOperationCancellable::ExecuteAsync() {
  std::shared_ptr<Platform::Backend::IClient> client = _provider->NakamaClient();
  // The session manager may be absent, in which case the session is null. Only the client is
  // required below; the session is passed on as it is.
  auto session = _provider->NakamaSessionManager() ? _provider->NakamaSessionManager()->Session().Value() : nullptr;
  if (!client) throw Framework::InvalidOperationException("No back-end client");
  std::shared_ptr<CardSystemConfigResponse> reply =
      co_await Api::RpcGetCardSystemConfigAsync(*client, session, CancellationToken());
  // Tested before the reply, so a request cancelled while waiting ends as Cancelled whether or not
  // an answer arrived, and a null answer is then not reported as an error.
  if (IsCancelRequested())
    co_return std::make_shared<const ResultType>(GetCardSystemConfigError::Cancelled, kCancelledBySdk);
  if (!reply) throw Framework::InvalidOperationException("The back-end answered no card configuration");
  co_return std::make_shared<const ResultType>(ToCardSystemConfig(*reply));
}

HiroCardsGetCardSystemConfigOperationCancellable::ResultPtr
HiroCardsGetCardSystemConfigOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  // Cancellation leaves before the log line, so a caller's own cancel is not recorded as an error.
  if (IsCancellation(exception))
    return std::make_shared<const ResultType>(GetCardSystemConfigError::Cancelled, kCancelledBySdk);
  Framework::Log::Error(this, Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(GetCardSystemConfigError::Error, Framework::ExceptionMessage(exception));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
