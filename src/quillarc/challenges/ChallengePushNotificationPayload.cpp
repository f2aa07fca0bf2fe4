/*
 * Converts the push payload to JSON text and back, telling unreadable text apart from a payload
 * without an id.
 */
#include "quillarc/challenges/ChallengePushNotificationPayload.hpp"

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Systems::Challenges {

std::string ChallengePushNotificationPayload::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  out["ChallengeInstanceId"] = ChallengeInstanceId ? nlohmann::json(*ChallengeInstanceId) : nlohmann::json(nullptr);
  return out.dump();
}

std::optional<ChallengePushNotificationPayload> ChallengePushNotificationPayload::FromJson(const std::string& text) {
  // The false argument turns off exceptions, so malformed text comes back as a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  ChallengePushNotificationPayload payload;
  // A missing, null or non-string id still yields a payload: {"ChallengeInstanceId":7} gives one
  // without an id, while [] gives none.
  if (auto id = parsed.find("ChallengeInstanceId"); id != parsed.end() && id->is_string())
    payload.ChallengeInstanceId = id->get<std::string>();
  return payload;
}

}  // namespace Quillarc::Framework::Systems::Challenges
