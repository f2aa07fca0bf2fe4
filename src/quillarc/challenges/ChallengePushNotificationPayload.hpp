#pragma once
// The data part of the push notices the challenge system sends other players: the id of the
// challenge, as {"ChallengeInstanceId":"..."}.

#include <optional>
#include <string>

namespace Quillarc::Framework::Systems::Challenges {

class ChallengePushNotificationPayload {
 public:
  static constexpr const char* InviteSubject = "challenge_invite";
  static constexpr const char* ScoredSubject = "challenge_score";
  static constexpr const char* TestSubject = "challenge_test";

  std::optional<std::string> ChallengeInstanceId;

  // Without spaces; a null id when there is none.
  std::string ToJson() const;
  // None for text that is no JSON object.
  static std::optional<ChallengePushNotificationPayload> FromJson(const std::string& text);
};

}  // namespace Quillarc::Framework::Systems::Challenges
