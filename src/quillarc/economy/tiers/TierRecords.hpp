#pragma once
// The tier's engagement tasks (enrichments) with their server names, the errors of the tier
// operations and the records the tier service and system answer with.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/economy/tiers/TierType.hpp"

namespace Quillarc::Framework::Systems::Tiers {

AERORIG_ENUM(TierEnrichmentType, std::int32_t, (Unknown, 0), (CreateEmailAccount, 1), (AllowPushNotifications, 2),
             (CreateUniqueUsername, 3), (SetAvatar, 4), (MakeFriend, 5), (PlayWithFriend, 6), (SignInDiscord, 7),
             (OpenInboxMessage, 8));

AERORIG_ENUM(TierEnrichmentChangeType, std::int32_t, (Add, 0), (Remove, 1));

// The names by which the back-end knows the enrichments.
class TierEnrichmentTypeMapper {
 public:
  // The empty text for Unknown and for any value outside the table.
  static std::string ToServerLiteral(TierEnrichmentType type) {
    for (const auto& [entry, name] : Table())
      if (entry == type) return name;
    return {};
  }
  // Exact (case-sensitive) match; Unknown for anything else.
  static TierEnrichmentType FromServerLiteral(const std::optional<std::string>& literal) {
    if (!literal) return TierEnrichmentType::Unknown;
    for (const auto& [entry, name] : Table())
      if (name == *literal) return entry;
    return TierEnrichmentType::Unknown;
  }

 private:
  static const std::vector<std::pair<TierEnrichmentType, std::string>>& Table() {
    static const std::vector<std::pair<TierEnrichmentType, std::string>> table{
        {TierEnrichmentType::CreateEmailAccount, "Email"},
        {TierEnrichmentType::AllowPushNotifications, "AllowPushNotifications"},
        {TierEnrichmentType::CreateUniqueUsername, "CreateUniqueGamerTag"},
        {TierEnrichmentType::SetAvatar, "SetAvatar"},
        {TierEnrichmentType::MakeFriend, "MakeFriend"},
        {TierEnrichmentType::PlayWithFriend, "PlayWithFriend"},
        {TierEnrichmentType::SignInDiscord, "SignInDiscord"},
        {TierEnrichmentType::OpenInboxMessage, "NetworkEffectsInteraction"}};
    return table;
  }
};

}  // namespace Quillarc::Framework::Systems::Tiers

namespace Quillarc::Framework::Services::Tiers {

using Systems::Tiers::TierEnrichmentType;

AERORIG_ENUM(TierParameterValueType, std::int32_t, (Integer, 0), (Number, 1), (Boolean, 2), (String, 3));

AERORIG_ENUM(AddEnrichmentError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (Server, 4), (InvalidRequest, 5), (NotFound, 6), (RateLimited, 7), (Configuration, 8),
             (EnrichmentNotFound, 9), (Conflict, 10), (Unknown, 11));

AERORIG_ENUM(ClaimEnrichmentError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (Server, 4), (InvalidRequest, 5), (NotFound, 6), (RateLimited, 7), (Configuration, 8),
             (EnrichmentNotFound, 9), (Conflict, 10), (AlreadyClaimed, 11), (Incomplete, 12), (NotGranted, 13),
             (Unknown, 14));

AERORIG_ENUM(GetTierInfoError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (InvalidRequest, 4), (NotFound, 5), (RateLimited, 6), (Configuration, 7), (Server, 8), (Unknown, 9));

struct TierParameterDefinition {
  std::string Name;
  TierParameterValueType ValueType = TierParameterValueType::Integer;
  std::optional<std::int32_t> IntValue;
  std::optional<double> NumberValue;
  std::optional<bool> BoolValue;
  std::optional<std::string> StringValue;

  // The value that matches ValueType as text; empty when that value is absent.
  std::string AsString() const;
};

struct TierFeatureDefinition {
  std::string Name;
  std::set<std::string> Flags;
  std::map<std::string, TierParameterDefinition> Parameters;
};

// How much the tier multiplies the experience a player earns, and its bounds.
struct TierXpInfo {
  double Multiplier = 0.0;
  double MinMultiplier = 0.0;
  double MaxMultiplier = 0.0;
};

struct TierEnrichmentData {
  TierEnrichmentType EnrichmentType = TierEnrichmentType::Unknown;
  bool Completed = false;
  bool Claimed = false;
  std::shared_ptr<const Systems::Rewards::ClaimedRewardResponse> Reward;  // null: no reward
};

struct TierInfo {
  std::optional<std::string> TierId;
  Tiers::TierType TierType = Tiers::TierType::Unknown;
  std::map<std::string, TierFeatureDefinition> Features;
  TierXpInfo Xp;
  std::vector<TierEnrichmentData> Enrichments;
};

struct AddedEnrichmentResponse {
  std::vector<TierEnrichmentType> Enrichments;  // what the back-end reports as added
  TierXpInfo Xp;
};

}  // namespace Quillarc::Framework::Services::Tiers

namespace Quillarc::Framework::Systems::Tiers {

struct ClaimedEnrichmentResponse {
  std::shared_ptr<const Rewards::ClaimedRewardResponse> Reward;
  Services::Tiers::TierXpInfo Xp;
};

}  // namespace Quillarc::Framework::Systems::Tiers
