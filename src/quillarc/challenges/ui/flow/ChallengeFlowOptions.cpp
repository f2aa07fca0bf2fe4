#include "quillarc/challenges/ui/flow/ChallengeFlowOptions.hpp"

#include "platform/engine/localization/LocalizedString.hpp"

namespace Quillarc::UI::Challenges {

std::int32_t AllowedAttemptsExtensions::ToInt(AllowedAttempts attempts) {
  switch (attempts) {
    case AllowedAttempts::One: return 1;
    case AllowedAttempts::Three: return 3;
    default: return 0;
  }
}

std::int32_t AllowedDurationExtensions::ToInt(AllowedDuration duration) {
  switch (duration) {
    case AllowedDuration::OneDay: return 86400;
    case AllowedDuration::OneWeek: return 604800;
    default: return 0;
  }
}

std::string InviteParticipantsResultExtensions::GetErrorMessage(InviteParticipantsResult result) {
  switch (result) {
    case InviteParticipantsResult::OK: return "OK";
    case InviteParticipantsResult::NetworkError: return Platform::LocalizedString("challenge_system/TXT_ERROR_CONNECTION").ToString();
    case InviteParticipantsResult::Generic: return Platform::LocalizedString("challenge_system/TXT_ERROR_GENERIC").ToString();
    default: return std::string();
  }
}

std::string ClaimRewardResultExtensions::ErrorMessage(ClaimRewardResult result) {
  switch (result) {
    case ClaimRewardResult::OK: return std::string();
    case ClaimRewardResult::NetworkError: return "network error";
    case ClaimRewardResult::NoReward: return "no reward";
    default: return "generic error";
  }
}

}  // namespace Quillarc::UI::Challenges
