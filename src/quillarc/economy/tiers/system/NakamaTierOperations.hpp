/*
 * Declares one class per tier procedure, each deriving from the matching cancellable operation of
 * the tier service interface. An object holds the arguments of a single request, copied at
 * construction, and reads the client and session from the provider only when ExecuteAsync runs.
 * ExecuteAsync and CreateResultOnException are private overrides, so they are reached through the
 * base class, while the static MapError needs no operation object.
 */
#pragma once
// The three tier procedures as operations: record a completed task, claim its reward, fetch
// a user's tier info. Each checks cancel and sign-in first, makes one call, and maps the
// back-end's failures to its own errors.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/economy/tiers/ITierService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Tiers {

namespace FT = Framework::Services::Tiers;

class NakamaAddEnrichmentAsyncOperationCancellable final : public FT::AddEnrichmentOperationCancellable {
 public:
  // Holds just the codes MapError treats specially. The values are compared with the number in the
  // failure, so they must equal what the back-end sends.
  enum class GrpcStatus { InvalidArgument = 3, Internal = 13, Unavailable = 14 };

  NakamaAddEnrichmentAsyncOperationCancellable(HeroicLabsServiceProvider* provider, std::string enrichment)
      : _provider(provider), _enrichment(std::move(enrichment)) {}

  static FT::AddEnrichmentError MapError(const std::exception_ptr& exception);

 private:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

  // Not owned: the provider has to outlive the operation, including the time it is suspended.
  HeroicLabsServiceProvider* _provider;
  std::string _enrichment;
};

class NakamaClaimEnrichmentRewardOperationCancellable final : public FT::ClaimEnrichmentRewardOperationCancellable {
 public:
  // The last three are this procedure's own meanings for 15 to 17, which is why each operation has
  // its own enum.
  enum class GrpcStatus {
    InvalidArgument = 3,
    Internal = 13,
    Unavailable = 14,
    AlreadyClaimed = 15,
    NotComplete = 16,
    NoRewards = 17
  };

  NakamaClaimEnrichmentRewardOperationCancellable(HeroicLabsServiceProvider* provider, std::string enrichment)
      : _provider(provider), _enrichment(std::move(enrichment)) {}

  static FT::ClaimEnrichmentError MapError(const std::exception_ptr& exception);

 private:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

  HeroicLabsServiceProvider* _provider;
  std::string _enrichment;
};

class NakamaGetTierInfoAsyncOperationCancellable final : public FT::GetTierInfoOperationCancellable {
 public:
  enum class GrpcStatus { InvalidArgument = 3, Internal = 13 };

  NakamaGetTierInfoAsyncOperationCancellable(HeroicLabsServiceProvider* provider, std::optional<std::string> userId,
                                             std::optional<std::string> vendorId)
      : _provider(provider), _userId(std::move(userId)), _vendorId(std::move(vendorId)) {}

  static FT::GetTierInfoError MapError(const std::exception_ptr& exception);
  // The features text as the tier's feature definitions; throws for text that is no JSON.
  static std::map<std::string, FT::TierFeatureDefinition> ReadFeatures(const std::optional<std::string>& text);

 private:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

  HeroicLabsServiceProvider* _provider;
  // May be none; it is passed to the request as it stands.
  std::optional<std::string> _userId;
  std::optional<std::string> _vendorId;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Tiers
