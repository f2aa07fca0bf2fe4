#pragma once
// The tier's engagement tasks (enrichments), their errors and the records the tier system
// answers with.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/TierType.hpp"

namespace Quillarc::Framework::Systems::Tiers {

AERORIG_ENUM(TierEnrichmentType, std::int32_t, (Unknown, 0), (CreateEmailAccount, 1), (AllowPushNotifications, 2),
             (CreateUniqueUsername, 3), (SetAvatar, 4), (MakeFriend, 5), (PlayWithFriend, 6), (SignInDiscord, 7),
             (OpenInboxMessage, 8));

}  // namespace Quillarc::Framework::Systems::Tiers

namespace Quillarc::Framework::Services::Tiers {

using Systems::Tiers::TierEnrichmentType;

AERORIG_ENUM(AddEnrichmentError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (Server, 4), (InvalidRequest, 5), (NotFound, 6), (RateLimited, 7), (Configuration, 8),
             (EnrichmentNotFound, 9), (Conflict, 10), (Unknown, 11));

AERORIG_ENUM(GetTierInfoError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (InvalidRequest, 4), (NotFound, 5), (RateLimited, 6), (Configuration, 7), (Server, 8), (Unknown, 9));

struct TierEnrichmentData {
  TierEnrichmentType EnrichmentType = TierEnrichmentType::Unknown;
  bool Completed = false;
  bool Claimed = false;
};

// How much the tier multiplies the experience a player earns.
struct TierXpInfo {
  double Multiplier = 1.0;
  double MinMultiplier = 1.0;
  double MaxMultiplier = 1.0;
};

struct TierInfo {
  std::optional<std::string> TierId;
  Tiers::TierType TierType = Tiers::TierType::Unknown;
  TierXpInfo Xp;
  std::vector<TierEnrichmentData> Enrichments;
};

struct AddedEnrichmentResponse {
  std::vector<TierEnrichmentType> Enrichments;  // what the back-end reports as added
};

}  // namespace Quillarc::Framework::Services::Tiers
