/*
 * Runs the season pass calls against the back-end. Each ExecuteAsync follows the same path:
 * CheckSignedIn yields a client and session or a finished failure, the request is filled from the
 * stored arguments, the call is awaited, and then a cancel request is looked for before the reply
 * is used. Where the reply has content, an empty one is an error and the rest goes through
 * NakamaSeasonPassMapper. CreateResultOnException turns an exception, such as one thrown by the
 * mapper, into a result. The claim differs most: it checks its arguments, refreshes the economy
 * and keeps the back-end's reason for a refusal.
 */
#include "quillarc/seasonpass/system/NakamaSeasonPassOperations.hpp"

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"
#include "quillarc/seasonpass/system/NakamaSeasonPassMapper.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

using Framework::Log;
using FSP::SeasonPassError;

namespace {

// Holds shared ownership of both, so the client and session used for a call stay alive across its
// co_await even if the provider lets go of them meanwhile.
struct Signed {
  std::shared_ptr<Platform::Backend::IClient> client;
  std::shared_ptr<Platform::Backend::ISession> session;
};

// The session to call with, or the failure that stops the call (after its error line).
template <typename Result>
std::shared_ptr<const Result> CheckSignedIn(Framework::LogContext context, HeroicLabsServiceProvider* provider,
                                            const std::string& prefix, Signed& out) {
  // The order matters, since each check guards the dereference after it. The first two failures
  // give Unavailable, and a missing session gives Unauthorised, which lets a caller tell a service
  // that is not ready from a player who is not signed in.
  if (!provider) {
    Log::Error(context, prefix + ": Provider is null.");
    return std::make_shared<const Result>(SeasonPassError::Unavailable, "Provider unavailable");
  }
  const auto& sessions = provider->NakamaSessionManager();
  // A missing client is reported with the same error and text as a missing session manager.
  if (!sessions || !provider->NakamaClient()) {
    Log::Error(context, prefix + ": Session manager is not available.");
    return std::make_shared<const Result>(SeasonPassError::Unavailable, "Session manager unavailable");
  }
  out.session = sessions->Session().Value();
  if (!out.session) {
    Log::Error(context, prefix + ": No active session.");
    return std::make_shared<const Result>(SeasonPassError::Unauthorised, "No active session");
  }
  out.client = provider->NakamaClient();
  // Null means go ahead: callers treat any non-null return as the final result. Only then are both
  // members of out filled in.
  return nullptr;
}

// A cancel is an expected end, so it is logged at debug level and not as an error.
template <typename Result>
std::shared_ptr<const Result> Cancelled(Framework::LogContext context, const std::string& prefix) {
  Log::Debug(context, prefix + ": Operation cancelled by SDK.");
  return std::make_shared<const Result>(SeasonPassError::Cancelled, kCancelledBySdk);
}

template <typename Result>
std::shared_ptr<const Result> Empty(Framework::LogContext context, const std::string& prefix) {
  Log::Error(context, prefix + ": RPC returned empty response");
  return std::make_shared<const Result>(SeasonPassError::Error, "RPC function returned empty response");
}

// The line must hold a {0}, which takes the exception's text. A cancellation returns before the
// log call, so it leaves no error line, and its message keeps the exception's own text after the
// common prefix.
template <typename Result>
std::shared_ptr<const Result> FromException(Framework::LogContext context, const std::exception_ptr& exception,
                                            const char* line) {
  if (IsCancellation(exception))
    return std::make_shared<const Result>(SeasonPassError::Cancelled,
                                          std::string(kCancelledBySdk) + ": " + Framework::ExceptionMessage(exception));
  Log::Error(context, line, Framework::ExceptionText(exception));
  return std::make_shared<const Result>(SeasonPassError::Error, Framework::ExceptionMessage(exception));
}

// These prefixes only reach the log, through the helpers above; the procedure to call is picked by
// the Api function. The claim's own two argument errors spell out the same prefix by hand.
constexpr const char* kGet = "GetSeasonPass";
constexpr const char* kClaim = "SeasonPass-ClaimRewards";
constexpr const char* kEarn = "EarnXpFromGameEvent";
constexpr const char* kReset = "DebugResetSeasonPass";
constexpr const char* kDebugEarn = "DebugEarnXP";

}  // namespace

// --- get ----------------------------------------------------------------------------------------

Framework::Task<NakamaGetSeasonPassOperation::ResultPtr> NakamaGetSeasonPassOperation::ExecuteAsync() {
  Signed signedIn;
  if (auto failure = CheckSignedIn<ResultType>(this, _provider, kGet, signedIn)) co_return failure;
  GetSeasonPassRequestV2 request;
  // The id is optional and is handed on as it is, set or not.
  request.SetPassId(_passId);
  // The token passed is a fresh default one, not tied to this operation, so a cancel request does
  // not stop the call. That is why the request is looked for once the await is over, and before
  // the reply is examined.
  auto reply = co_await Api::RpcV2GetSeasonPassAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  if (IsCancelRequested()) co_return Cancelled<ResultType>(this, kGet);
  if (!reply) co_return Empty<ResultType>(this, kGet);
  // The mapper throws for a season it refuses, so a reply that did arrive can still end as a
  // failure.
  co_return std::make_shared<const ResultType>(NakamaSeasonPassMapper::MapGetSeasonPass(*reply));
}

NakamaGetSeasonPassOperation::ResultPtr NakamaGetSeasonPassOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType>(this, exception, "[SeasonPass] Get Current Season Pass failed with exception: {0}");
}

// --- claim --------------------------------------------------------------------------------------

Framework::Task<NakamaSeasonPassClaimRewardsOperation::ResultPtr> NakamaSeasonPassClaimRewardsOperation::ExecuteAsync() {
  Signed signedIn;
  if (auto failure = CheckSignedIn<ResultType>(this, _provider, kClaim, signedIn)) co_return failure;
  // Both argument checks come after the sign-in check and before the request is built, so a
  // signed-out player gets Unauthorised even when the pass id is empty too.
  if (_passID.empty()) {
    Log::Error(this, "SeasonPass-ClaimRewards: Provided argument for request payload is null.");
    co_return std::make_shared<const ResultType>(SeasonPassError::Error, "Request payload missing");
  }
  // Idempotency rests on this id, so a claim without one is turned down here and nothing is sent.
  if (_requestId.empty()) {
    Log::Error(this, "SeasonPass-ClaimRewards: RequestID is required for idempotency");
    co_return std::make_shared<const ResultType>(SeasonPassError::Error,
                                                 "payload RequestID is required for idempotency");
  }
  ClaimSeasonPassRewardsRequest request;
  request.SetPassId(_passID);
  request.SetRequestId(_requestId);
  std::vector<SeasonPassRewardClaimSpec> claims;
  // One wire entry per claim, in the given order: a rail and the levels wanted on it. Rails named
  // twice are not merged, and an empty list is sent as such.
  for (const SP::RewardClaimSpec& claim : _claims) {
    SeasonPassRewardClaimSpec wire;
    wire.SetRailId(claim.RailID);
    wire.SetLevelsDecoded(claim.Levels);
    claims.push_back(std::move(wire));
  }
  request.SetClaimsDecoded(std::move(claims));
  auto reply = co_await Api::RpcV2ClaimRewardsAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  // Cancelled here means the answer is not used; it does not tell whether the back-end carried out
  // the claim. The refresh below is skipped as well.
  if (IsCancelRequested()) co_return Cancelled<ResultType>(this, kClaim);
  if (!reply) co_return Empty<ResultType>(this, kClaim);
  // Refreshing before mapping means the wallet and items are read again even when the mapper then
  // throws. It also runs whatever the reply's Success says, and the result waits for it.
  co_await RefreshEconomy();
  co_return std::make_shared<const ResultType>(NakamaSeasonPassMapper::MapClaimRewards(*reply));
}

// The claim changed the wallet and the items: both are read again before the answer goes out.
Framework::Task<void> NakamaSeasonPassClaimRewardsOperation::RefreshEconomy() {
  // By now the back-end has answered the claim, so a failing refresh is only logged. Let out of
  // here, the exception would turn an answered claim into an error.
  try {
    // Both start before either is awaited, so they run side by side.
    std::shared_ptr<Framework::Services::Inventory::InventoryRefreshOperationCancellable> inventoryRefresh;
    // Declared outside the ifs so that both operations live until they are awaited. A service that
    // is missing, or that returns no operation, leaves its pointer null and is skipped.
    std::shared_ptr<Framework::Services::Economy::EconomyRefreshOperationCancellable> economyRefresh;
    if (auto inventory = _provider->GetService<Framework::Services::Inventory::IInventoryService>())
      if ((inventoryRefresh = inventory->RefreshAsync())) inventoryRefresh->Start();
    if (auto economy = _provider->GetService<Framework::Services::IEconomyService>())
      if ((economyRefresh = economy->RefreshAsync())) economyRefresh->Start();
    // Awaiting one after the other costs no extra time, as both are already running. If the first
    // throws, the second is not awaited.
    if (inventoryRefresh) co_await inventoryRefresh->GetTask();
    if (economyRefresh) co_await economyRefresh->GetTask();
  } catch (...) {
    // This one line also reports a failed economy refresh, since the catch covers both.
    Log::Warn(this, "[SeasonPass] Claim rewards inventory refresh failed with exception: {0}",
                 Framework::ExceptionText(std::current_exception()));
  }
}

// Does not use FromException, which knows only Cancelled and Error: a claim keeps the more exact
// error from MapError. A cancellation again leaves no error line.
NakamaSeasonPassClaimRewardsOperation::ResultPtr NakamaSeasonPassClaimRewardsOperation::CreateResultOnException(
    std::exception_ptr exception) {
  const SeasonPassError error = MapError(exception);
  if (error != SeasonPassError::Cancelled)
    Log::Error(this, "Season Pass Claim reward failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(error, Framework::ExceptionMessage(exception));
}

// Statuses 14 to 19 of an API failure become errors 5 to 10 by taking off 9: AlreadyClaimed, 18,
// becomes the SeasonPassError of value 9. The cast relies on that enum keeping these six values in
// the same order as GrpcStatus, so a change to either must be matched in the other. Any other
// status, such as 3 or 13, gives the general Error.
SeasonPassError NakamaSeasonPassClaimRewardsOperation::MapError(const std::exception_ptr& exception) {
  if (!exception) return SeasonPassError::Error;
  const BackendFailure failure = ClassifyFailure(exception);
  if (failure.kind == BackendFailure::Kind::Cancelled) return SeasonPassError::Cancelled;
  if (failure.kind == BackendFailure::Kind::Api && failure.grpcStatus >= 14 && failure.grpcStatus <= 19)
    return static_cast<SeasonPassError>(failure.grpcStatus - 9);
  return SeasonPassError::Error;
}

// --- earn ---------------------------------------------------------------------------------------

Framework::Task<NakamaSeasonPassEarnXpFromGameEventOperation::ResultPtr>
NakamaSeasonPassEarnXpFromGameEventOperation::ExecuteAsync() {
  Signed signedIn;
  if (auto failure = CheckSignedIn<ResultType>(this, _provider, kEarn, signedIn)) co_return failure;
  EarnXPFromGameEventRequest request;
  // Both strings go out as they were given; unlike the claim, this operation does not check them
  // first.
  request.SetRequestId(_requestId);
  request.SetEventType(_eventType);
  auto reply =
      co_await Api::RpcV2EarnXpFromGameEventAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  if (IsCancelRequested()) co_return Cancelled<ResultType>(this, kEarn);
  if (!reply) co_return Empty<ResultType>(this, kEarn);
  co_return std::make_shared<const ResultType>(NakamaSeasonPassMapper::MapEarnXp(*reply));
}

NakamaSeasonPassEarnXpFromGameEventOperation::ResultPtr
NakamaSeasonPassEarnXpFromGameEventOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<ResultType>(this, exception, "[SeasonPass] Earn Xp failed with exception: {0}");
}

// --- developer calls ----------------------------------------------------------------------------

Framework::Task<NakamaSeasonPassDebugResetOperation::ResultPtr> NakamaSeasonPassDebugResetOperation::ExecuteAsync() {
  Signed signedIn;
  if (auto failure = CheckSignedIn<ResultType>(this, _provider, kReset, signedIn)) co_return failure;
  DebugResetSeasonPassRequest request;
  request.SetPassId(_seasonPassId);
  request.SetResetInventoryItems(_resetInventoryItems);
  // No reply is kept here, so there is no empty-answer check: returning without an exception is
  // the sign that the reset went through.
  co_await Api::RpcV2DebugResetSeasonPassAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  if (IsCancelRequested()) co_return Cancelled<ResultType>(this, kReset);
  // A result built without arguments stands for success, whereas the failures are built from an
  // error and a message.
  co_return std::make_shared<const ResultType>();
}

NakamaSeasonPassDebugResetOperation::ResultPtr NakamaSeasonPassDebugResetOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType>(this, exception, "[SeasonPass] Debug reset user data failed with exception: {0}");
}

Framework::Task<NakamaSeasonPassDebugEarnXpOperation::ResultPtr> NakamaSeasonPassDebugEarnXpOperation::ExecuteAsync() {
  Signed signedIn;
  if (auto failure = CheckSignedIn<ResultType>(this, _provider, kDebugEarn, signedIn)) co_return failure;
  DebugEarnSeasonPassXPRequest request;
  // The amount travels as decimal text, so 250 is sent as "250" and a negative amount keeps its
  // sign. No pass id is part of this request.
  request.SetAmountDecoded(std::to_string(_amount));
  request.SetSkipMultiplier(_skipMultiplier);
  auto reply = co_await Api::RpcV2DebugEarnXpAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  if (IsCancelRequested()) co_return Cancelled<ResultType>(this, kDebugEarn);
  if (!reply) co_return Empty<ResultType>(this, kDebugEarn);
  co_return std::make_shared<const ResultType>(NakamaSeasonPassMapper::MapDebugEarnXp(*reply));
}

// Uses the same wording in the log as the game event operation above.
NakamaSeasonPassDebugEarnXpOperation::ResultPtr NakamaSeasonPassDebugEarnXpOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType>(this, exception, "[SeasonPass] Earn Xp failed with exception: {0}");
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
