/*
 * Adds an enrichment, claims its reward and reads a user's tier info, each as a coroutine around
 * one back-end call. ExecuteAsync tests for cancellation and then for a client and session, before
 * it builds a payload, awaits the call, tests for cancellation again and copies the reply into the
 * framework's own response type. Expected refusals come back as results holding an error, while a
 * reply that cannot be used is thrown. CreateResultOnException turns an exception into such a
 * result through the class's MapError, which tries the failure kind, then the gRPC code, then the
 * HTTP status.
 */
#include "quillarc/economy/tiers/system/NakamaTierOperations.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardOperationFailures.hpp"
#include "quillarc/economy/cards/system/RewardPackageRewards.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Tiers {

using Framework::Log;

namespace {

constexpr const char* kCancelled = "Operation cancelled";
constexpr const char* kNoSession = "No valid nakama client or session";

// Shared ownership of the client and session for one operation. Held in the coroutine's frame, it
// keeps both alive across the co_await, even if the provider replaces them meanwhile.
struct Signed {
  std::shared_ptr<Platform::Backend::IClient> client;
  std::shared_ptr<Platform::Backend::ISession> session;
  explicit operator bool() const { return client && session; }
};

// Without a session manager the session stays null, so the result tests false just as it does
// without a client. The provider itself is dereferenced unchecked and must not be null.
Signed SignedIn(HeroicLabsServiceProvider* provider) {
  Signed out;
  out.client = provider->NakamaClient();
  if (provider->NakamaSessionManager()) out.session = provider->NakamaSessionManager()->Session().Value();
  return out;
}

// True for the empty text too, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for a negative char, which UTF-8 bytes can be.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A reply without XP data gives a default TierXpInfo rather than a failure. The three values are
// assigned by position: multiplier, minimum, maximum.
FT::TierXpInfo XpOf(const ITierXpInfo* xp) {
  FT::TierXpInfo out;
  if (xp) out = {xp->Multiplier(), xp->MinMultiplier(), xp->MaxMultiplier()};
  return out;
}

// The table's last rows: by the HTTP status.
template <typename E>
E ByStatus(int status, E unknown) {
  // E has to name InvalidRequest, NotFound, RateLimited and Server for this to compile. The caller
  // picks the answer for all other statuses: with 503, add and claim pass Unknown and get Unknown,
  // while tier info passes Server and gets Server.
  switch (status) {
    case 400:
      return E::InvalidRequest;
    case 404:
      return E::NotFound;
    case 429:
      return E::RateLimited;
    case 500:
      return E::Server;
    default:
      return unknown;
  }
}

}  // namespace

// --- add --------------------------------------------------------------------------------------------

Framework::Task<NakamaAddEnrichmentAsyncOperationCancellable::ResultPtr>
NakamaAddEnrichmentAsyncOperationCancellable::ExecuteAsync() {
  // Tested before anything is sent, so an operation cancelled this early makes no back-end call.
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::AddEnrichmentError::Cancelled, kCancelled);
  Signed signedIn = SignedIn(_provider);
  if (!signedIn) co_return std::make_shared<const ResultType>(FT::AddEnrichmentError::Unauthenticated, kNoSession);
  // An id such as "" or "  " is refused here, without a round trip to the back-end.
  if (Blank(_enrichment))
    co_return std::make_shared<const ResultType>(FT::AddEnrichmentError::InvalidRequest,
                                                 "Empty enrichment id is not valid.");
  AddEnrichmentPayload payload;
  payload.SetEnrichment(_enrichment);
  auto reply = co_await Api::RpcAddEnrichmentAsync(*signedIn.client, signedIn.session, payload, CancellationToken());
  // Cancellation may have been asked for during the wait. The reply is then dropped and the caller
  // sees Cancelled, although the back-end may already have recorded the enrichment.
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::AddEnrichmentError::Cancelled, kCancelled);
  auto added = std::make_shared<FT::AddedEnrichmentResponse>();
  // A null reply still counts as success here, with no enrichments and default XP; claim and tier
  // info throw in that case.
  if (reply) {
    for (const std::string& name : reply->Enrichments())
      added->Enrichments.push_back(Framework::Systems::Tiers::TierEnrichmentTypeMapper::FromServerLiteral(name));
    added->Xp = XpOf(reply->Xp());
  }
  co_return std::make_shared<const ResultType>(std::shared_ptr<const FT::AddedEnrichmentResponse>(std::move(added)));
}

NakamaAddEnrichmentAsyncOperationCancellable::ResultPtr NakamaAddEnrichmentAsyncOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  // A cancellation is an expected end, so it is returned without an error log entry.
  FT::AddEnrichmentError error = MapError(exception);
  if (error != FT::AddEnrichmentError::Cancelled)
    Log::Error(this, "Add enrichment failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(error, Framework::ExceptionMessage(exception));
}

FT::AddEnrichmentError NakamaAddEnrichmentAsyncOperationCancellable::MapError(const std::exception_ptr& exception) {
  using E = FT::AddEnrichmentError;
  // The kind is settled first because the gRPC and HTTP codes are consulted for Api failures
  // alone. For example, an Api failure with gRPC code 5 and HTTP 404 matches no case of the switch
  // and becomes NotFound through ByStatus.
  const BackendFailure failure = ClassifyFailure(exception);
  if (failure.kind == BackendFailure::Kind::Cancelled) return E::Cancelled;
  if (failure.kind == BackendFailure::Kind::Network) return E::Network;
  if (failure.kind != BackendFailure::Kind::Api) return E::Unknown;
  // The cast is valid for codes the enum does not list, as a scoped enum has int beneath it; such
  // codes match no case and fall through to the HTTP status.
  switch (static_cast<GrpcStatus>(failure.grpcStatus)) {
    case GrpcStatus::InvalidArgument:
      // One gRPC code covers two errors, told apart by the message text alone: code 3 with
      // "tier-enrichment" somewhere in the message, in any letter case, is EnrichmentNotFound, and
      // without it InvalidRequest. A changed server message changes the result.
      return failure.MessageContainsIgnoringCase("Tier-Enrichment") ? E::EnrichmentNotFound : E::InvalidRequest;
    case GrpcStatus::Internal:
      return E::Configuration;
    case GrpcStatus::Unavailable:
      return E::Conflict;
  }
  return ByStatus(failure.httpStatus, E::Unknown);
}

// --- claim ------------------------------------------------------------------------------------------

Framework::Task<NakamaClaimEnrichmentRewardOperationCancellable::ResultPtr>
NakamaClaimEnrichmentRewardOperationCancellable::ExecuteAsync() {
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::ClaimEnrichmentError::Cancelled, kCancelled);
  Signed signedIn = SignedIn(_provider);
  if (!signedIn) co_return std::make_shared<const ResultType>(FT::ClaimEnrichmentError::Unauthenticated, kNoSession);
  if (Blank(_enrichment))
    co_return std::make_shared<const ResultType>(FT::ClaimEnrichmentError::InvalidRequest,
                                                 "Empty enrichment id is not valid.");
  ClaimEnrichmentRewardPayload payload;
  payload.SetEnrichment(_enrichment);
  auto reply =
      co_await Api::RpcClaimEnrichmentRewardAsync(*signedIn.client, signedIn.session, payload, CancellationToken());
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::ClaimEnrichmentError::Cancelled, kCancelled);
  // A claim without a reward has nothing to hand over, so it must not pass as a success. This
  // check also guards the dereferences of reply and its reward below.
  if (!reply || !reply->Reward()) throw Framework::InvalidOperationException("The claim answer holds no reward");
  auto claimed = std::make_shared<Framework::Systems::Tiers::ClaimedEnrichmentResponse>();
  claimed->Reward = ClaimedRewardFrom(std::string(), *reply->Reward());
  claimed->Xp = XpOf(reply->Xp());
  co_return std::make_shared<const ResultType>(
      std::shared_ptr<const Framework::Systems::Tiers::ClaimedEnrichmentResponse>(std::move(claimed)));
}

NakamaClaimEnrichmentRewardOperationCancellable::ResultPtr
NakamaClaimEnrichmentRewardOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  FT::ClaimEnrichmentError error = MapError(exception);
  if (error != FT::ClaimEnrichmentError::Cancelled) Log::Error(this, Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(error, Framework::ExceptionMessage(exception));
}

FT::ClaimEnrichmentError NakamaClaimEnrichmentRewardOperationCancellable::MapError(const std::exception_ptr& exception) {
  using E = FT::ClaimEnrichmentError;
  // Same order as for adding, with three more gRPC codes for the state of the claim. They are
  // matched before the HTTP status, so code 15 gives AlreadyClaimed even when the status is 400.
  const BackendFailure failure = ClassifyFailure(exception);
  if (failure.kind == BackendFailure::Kind::Cancelled) return E::Cancelled;
  if (failure.kind == BackendFailure::Kind::Network) return E::Network;
  if (failure.kind != BackendFailure::Kind::Api) return E::Unknown;
  switch (static_cast<GrpcStatus>(failure.grpcStatus)) {
    case GrpcStatus::InvalidArgument:
      return failure.MessageContainsIgnoringCase("Tier-Enrichment") ? E::EnrichmentNotFound : E::InvalidRequest;
    case GrpcStatus::Internal:
      return E::Configuration;
    case GrpcStatus::Unavailable:
      return E::Conflict;
    case GrpcStatus::AlreadyClaimed:
      return E::AlreadyClaimed;
    case GrpcStatus::NotComplete:
      return E::Incomplete;
    case GrpcStatus::NoRewards:
      return E::NotGranted;
  }
  return ByStatus(failure.httpStatus, E::Unknown);
}

// --- tier info --------------------------------------------------------------------------------------

std::map<std::string, FT::TierFeatureDefinition> NakamaGetTierInfoAsyncOperationCancellable::ReadFeatures(
    const std::optional<std::string>& text) {
  // Absent or empty text means no features, and so does valid JSON that is not an object, such as
  // [1]. For {"boost":{"flags":["a",3],"params":{"rate":1.5,"x":"y"}}} the result is one feature
  // "boost" with flag "a" and parameter rate = 1.5; the 3 and the "y" are skipped.
  std::map<std::string, FT::TierFeatureDefinition> features;
  if (!text || text->empty()) return features;
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& error) {
    // Logged here, where the parser's message is at hand, then rethrown so that MapError can
    // report Configuration. Returning an empty map instead would make broken text look like a tier
    // without features.
    Log::Error("NakamaTierService", "Failed to parse tier features JSON: {0}", std::string(error.what()));
    throw;
  }
  if (!parsed.is_object()) return features;
  for (const auto& [name, model] : parsed.items()) {
    FT::TierFeatureDefinition feature;
    feature.Name = name;
    // A feature whose value is not an object is still entered, with its name and no flags or
    // parameters.
    if (model.is_object()) {
      if (auto flags = model.find("flags"); flags != model.end() && flags->is_array())
        for (const auto& flag : *flags)
          if (flag.is_string()) feature.Flags.insert(flag.get<std::string>());
      if (auto params = model.find("params"); params != model.end() && params->is_object())
        for (const auto& [key, value] : params->items()) {
          // Number is the one parameter type read here, so texts, booleans and nested values are
          // left out. Integers pass as well and are stored as double.
          if (!value.is_number()) continue;
          FT::TierParameterDefinition parameter;
          parameter.Name = key;
          parameter.ValueType = FT::TierParameterValueType::Number;
          parameter.NumberValue = value.get<double>();
          feature.Parameters.emplace(key, std::move(parameter));
        }
    }
    features.emplace(name, std::move(feature));
  }
  return features;
}

Framework::Task<NakamaGetTierInfoAsyncOperationCancellable::ResultPtr>
NakamaGetTierInfoAsyncOperationCancellable::ExecuteAsync() {
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::GetTierInfoError::Cancelled, "Operation cancelled.");
  Signed signedIn = SignedIn(_provider);
  if (!signedIn)
    co_return std::make_shared<const ResultType>(FT::GetTierInfoError::Unauthenticated,
                                                 "No Nakama client or session available.");
  GetTierInfoParams request;
  request.SetUserId(_userId);
  request.SetLegacyVendorId(_vendorId);
  auto reply = co_await Api::RpcGetTierInfoAsync(*signedIn.client, signedIn.session, request, CancellationToken());
  if (IsCancelRequested()) co_return std::make_shared<const ResultType>(FT::GetTierInfoError::Cancelled, "Operation cancelled.");
  // Unlike the optional parts below, the reply itself is required, as everything that follows
  // reads from it.
  if (!reply) throw Framework::InvalidOperationException("The back-end answered no tier info");
  auto info = std::make_shared<FT::TierInfo>();
  info->TierId = reply->Tier();
  // The raw id is kept beside the mapped type, so a tier id that maps to Unknown can still be told
  // from others by its text.
  info->TierType = FT::TierMapping::Map(reply->Tier());
  info->Features = ReadFeatures(reply->Features());
  info->Xp = XpOf(reply->Xp());
  // A reply without an enrichment block leaves the list empty.
  if (const IEnrichmentInfoV2* enrichment = reply->Enrichment())
    for (const IEnrichmentData& data : enrichment->Enrichments()) {
      FT::TierEnrichmentData entry;
      entry.EnrichmentType = Framework::Systems::Tiers::TierEnrichmentTypeMapper::FromServerLiteral(data.EnrichmentId());
      entry.Completed = data.Completed();
      entry.Claimed = data.Claimed();
      if (const IRewardPackageResponse* reward = data.Reward()) entry.Reward = ClaimedRewardFrom(std::string(), *reward);
      info->Enrichments.push_back(std::move(entry));
    }
  // Orders entries by the enum's numeric value, whatever order the server sent. Being stable, it
  // keeps the server's order among equal types: values 2, 1, 2 become 1, 2, 2 with the first 2
  // still ahead of the second.
  std::stable_sort(info->Enrichments.begin(), info->Enrichments.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a.EnrichmentType) < static_cast<int>(b.EnrichmentType);
  });
  co_return std::make_shared<const ResultType>(std::shared_ptr<const FT::TierInfo>(std::move(info)));
}

NakamaGetTierInfoAsyncOperationCancellable::ResultPtr NakamaGetTierInfoAsyncOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  FT::GetTierInfoError error = MapError(exception);
  if (error != FT::GetTierInfoError::Cancelled)
    Log::Error(this, "GetTierInfo failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(error, Framework::ExceptionText(exception));
}

FT::GetTierInfoError NakamaGetTierInfoAsyncOperationCancellable::MapError(const std::exception_ptr& exception) {
  using E = FT::GetTierInfoError;
  if (!exception) return E::Unknown;
  // Rethrowing is the way to learn the type inside an exception_ptr. The JSON error from
  // ReadFeatures is picked out before ClassifyFailure runs; any other type is swallowed by the
  // catch-all and classified below. The null check above is needed because rethrowing a null
  // pointer is undefined.
  try {
    std::rethrow_exception(exception);
  } catch (const nlohmann::json::exception&) {
    return E::Configuration;
  } catch (...) {
  }
  const BackendFailure failure = ClassifyFailure(exception);
  if (failure.kind == BackendFailure::Kind::Cancelled) return E::Cancelled;
  if (failure.kind == BackendFailure::Kind::Network) return E::Network;
  if (failure.kind != BackendFailure::Kind::Api) return E::Unknown;
  switch (static_cast<GrpcStatus>(failure.grpcStatus)) {
    case GrpcStatus::InvalidArgument:
      return E::InvalidRequest;
    case GrpcStatus::Internal:
      return E::Configuration;
  }
  // Here an unlisted status counts as a Server error, where add and claim answer Unknown.
  return ByStatus(failure.httpStatus, E::Server);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Tiers
