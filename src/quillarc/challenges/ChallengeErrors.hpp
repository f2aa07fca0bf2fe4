#pragma once
// The errors of the challenge service's operations. CreateChallengeError is the only one
// whose zero value is not Error.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Challenges {

AERORIG_ENUM(GetChallengeListError, std::int32_t, (Error, 0), (Cancelled, 1), (Unauthorised, 2), (Unavailable, 3));
AERORIG_ENUM(GetDefinitionsError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(GetChallengeError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(CreateChallengeError, std::int32_t, (Unauthenticated, 0), (Error, 1), (Cancelled, 2));
AERORIG_ENUM(SubmitScoreError, std::int32_t, (Error, 0), (Cancelled, 1), (Unavailable, 2), (Unauthorised, 3));
AERORIG_ENUM(InviteError, std::int32_t, (Error, 0), (Cancelled, 1), (Unavailable, 2), (Unauthorised, 3));
AERORIG_ENUM(ClaimRewardError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(DebugSetEndTimeError, std::int32_t, (Error, 0), (Cancelled, 1), (Unavailable, 2), (Unauthorised, 3));

}  // namespace Quillarc::Framework::Services::Challenges
