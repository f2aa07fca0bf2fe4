#pragma once
// The options of a challenge being created (attempts, duration) and the outcomes the
// participant picker and a reward claim report, with what each means to the challenge
// system and to the player.

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::UI::Challenges {

// The option flyouts list their toggles in this order; a flyout with none on reports -1,
// which the start screen does not take as an option.
AERORIG_ENUM(AllowedAttempts, std::int32_t, (One, 0), (Three, 1), (Unlimited, 2));
AERORIG_ENUM(AllowedDuration, std::int32_t, (OneDay, 0), (OneWeek, 1));

struct AllowedAttemptsExtensions {
  // 0 is unlimited to the challenge system.
  static std::int32_t ToInt(AllowedAttempts attempts);
};
struct AllowedDurationExtensions {
  // Seconds.
  static std::int32_t ToInt(AllowedDuration duration);
};

AERORIG_ENUM(InviteParticipantsResult, std::int32_t, (OK, 0), (NetworkError, 1), (Generic, 2));
AERORIG_ENUM(ClaimRewardResult, std::int32_t, (OK, 0), (NetworkError, 1), (GenericError, 2), (NoReward, 3));

struct InviteParticipantsResultExtensions {
  // The player's-language text of a failure; "OK" for success.
  static std::string GetErrorMessage(InviteParticipantsResult result);
};
struct ClaimRewardResultExtensions {
  static std::string ErrorMessage(ClaimRewardResult result);
};

}  // namespace Quillarc::UI::Challenges
