/*
 * Lists three sets of error codes with explicit 32-bit numbers.
 */
#pragma once
// The card service's error enumerations.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Cards {

AERORIG_ENUM(CardError, std::int32_t, (Error, 0), (Cancelled, 1));

AERORIG_ENUM(GetCardSystemConfigError, std::int32_t, (Error, 0), (Cancelled, 1));

// Zero is None here but Error in the two enumerations above, so a zero value can't be read the
// same way across them.
AERORIG_ENUM(ClaimDailyRewardError, std::int32_t, (None, 0), (Cancelled, 1), (Unauthenticated, 2), (Network, 3),
             (Server, 4), (InvalidRequest, 5), (NotFound, 6), (RateLimited, 7), (Configuration, 8),
             (EnrichmentNotFound, 9), (Conflict, 10), (NotGranted, 11), (Unknown, 12));

}  // namespace Quillarc::Framework::Services::Cards
