#pragma once
// The player messages' payload as JSON with one-letter keys, the same on the party channel,
// in direct messages and in pushes. Reading never throws: a payload that is no JSON object
// is no payload.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/party/IMessageManager.hpp"

namespace SKV::Managers {

// Party messages' operation codes (the party manager's).
enum class EPartyMessageOps : std::int32_t {
  START = 321,
  MIN = 321,
  REQUEST_JOIN = 322,
  LEAVE_MATCH = 323,
  WAIT = 324,
  CANCEL = 325,
  FIND_MATCH = 326,
  JOIN_MATCH = 327,
  MAX = 328,
};
const char* PartyMessageName(std::int32_t code);

// A member tells the party whom it let in or invited: `TargetUserID` is that player's back-end
// user id, the one the server stamps on their join request. The leader answers the request.
inline constexpr std::int64_t kPartyGuestOp = 222225;

std::string WriteMessageContent(const MessageContent& content);
std::optional<MessageContent> ReadMessageContent(const std::string& json);

// For logs: who and what, never the secret a message carries.
std::string Describe(const Message& message);

// The direct message's content: one pair, "details" = the payload's JSON.
std::vector<std::pair<std::string, std::string>> CreateDirectMessagePayload(const Message& message);
// One language, "en", with the title, the body and the language as data.
nlohmann::json CreatePushMessageTemplate(const Message& message);
// "code" (decimal text), "subject" (its name) and "content" (the payload's JSON).
std::map<std::string, std::string> CreatePushMessagePayload(const Message& message);

// Both hand out a message made now (its expiry counted from now), even when they answer
// false: false for an unknown subject or a payload that does not read.
bool TryParseDirectMessage(const std::string& subject, std::int32_t code, const std::string& content, Message& out);
bool TryParsePushMessage(const std::map<std::string, std::string>& data, Message& out);

}  // namespace SKV::Managers
