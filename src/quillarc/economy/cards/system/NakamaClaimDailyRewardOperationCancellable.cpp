/*
 * Sends one daily reward claim and turns the outcome into either a claimed reward record or one of
 * the claim's errors. ExecuteAsync settles cancellation and a missing client or session itself and
 * throws when the answer has no reward. CreateResultOnException handles exceptions, and MapError
 * picks the error from the classified failure.
 */
#include "quillarc/economy/cards/system/NakamaClaimDailyRewardOperationCancellable.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"
#include "quillarc/economy/cards/system/RewardPackageRewards.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

using Framework::Services::Cards::ClaimDailyRewardError;

namespace {
constexpr const char* kCancelled = "Operation cancelled";
}

Framework::Task<NakamaClaimDailyRewardOperationCancellable::ResultPtr>
NakamaClaimDailyRewardOperationCancellable::ExecuteAsync() {
  // Stops before anything is sent, so a claim cancelled this early never reaches the back-end.
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(ClaimDailyRewardError::Cancelled, kCancelled);
  std::shared_ptr<Platform::Backend::IClient> client = _provider->NakamaClient();
  auto session = _provider->NakamaSessionManager() ? _provider->NakamaSessionManager()->Session().Value() : nullptr;
  if (!client || !session)
    co_return std::make_shared<const ResultType>(ClaimDailyRewardError::Unauthenticated,
                                                 "No valid nakama client or session");
  std::shared_ptr<ClaimDailyRewardResponse> reply =
      co_await Api::RpcClaimDailyRewardAsync(*client, session, CancellationToken());
  // The request has already been made by now. Cancelled here means the answer was dropped, not
  // that the back-end did nothing.
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(ClaimDailyRewardError::Cancelled, kCancelled);
  // Success always carries a reward, so an answer without one becomes an exception instead of an
  // empty record. This test also guards the dereference below.
  if (!reply || !reply->Reward())
    throw Framework::InvalidOperationException("The daily reward answer holds no reward");
  co_return std::make_shared<const ResultType>(ClaimedRewardFrom(std::string(), *reply->Reward()));
}

NakamaClaimDailyRewardOperationCancellable::ResultPtr NakamaClaimDailyRewardOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  ClaimDailyRewardError error = MapError(exception);
  if (error != ClaimDailyRewardError::Cancelled)
    Framework::Log::Error(this, "Claim daily reward failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(error, Framework::ExceptionMessage(exception));
}

// Works from the most specific evidence to the least: the kind of failure, then the gRPC-style
// code, then the HTTP status. Only an Api failure gets past the first switch. For example, code 14
// gives Conflict whatever the HTTP status is, while code 8 with HTTP 429 matches no case in the
// second switch and ends as RateLimited.
ClaimDailyRewardError NakamaClaimDailyRewardOperationCancellable::MapError(const std::exception_ptr& exception) {
  const BackendFailure failure = ClassifyFailure(exception);
  switch (failure.kind) {
    case BackendFailure::Kind::None:
      return ClaimDailyRewardError::Unknown;
    case BackendFailure::Kind::Cancelled:
      return ClaimDailyRewardError::Cancelled;
    case BackendFailure::Kind::Network:
      return ClaimDailyRewardError::Network;
    case BackendFailure::Kind::Api:
      break;
    default:
      return ClaimDailyRewardError::Unknown;
  }
  // Has no default on purpose of the fall-through: a code outside the four listed drops to the
  // HTTP switch. Adding a default that returns would make that switch unreachable.
  switch (static_cast<GrpcStatus>(failure.grpcStatus)) {
    case GrpcStatus::InvalidArgument:
      // One code covers two refusals, so the message text separates them, and the match depends on
      // the back-end's wording.
      return failure.MessageContainsIgnoringCase("Tier-Enrichment") ? ClaimDailyRewardError::EnrichmentNotFound
                                                                    : ClaimDailyRewardError::InvalidRequest;
    case GrpcStatus::Internal:
      return ClaimDailyRewardError::Configuration;
    case GrpcStatus::Unavailable:
      return ClaimDailyRewardError::Conflict;
    case GrpcStatus::NoRewards:
      return ClaimDailyRewardError::NotGranted;
  }
  switch (failure.httpStatus) {
    case 400:
      return ClaimDailyRewardError::InvalidRequest;
    case 404:
      return ClaimDailyRewardError::NotFound;
    case 429:
      return ClaimDailyRewardError::RateLimited;
    case 500:
      return ClaimDailyRewardError::Server;
    default:
      return ClaimDailyRewardError::Unknown;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
