#pragma once
// The player messages' payload as JSON with one-letter keys, the same on the party channel,
// in direct messages and in pushes. Reading never throws: a payload that is no JSON object
// is no payload.

#include <optional>
#include <string>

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

std::string WriteMessageContent(const MessageContent& content);
std::optional<MessageContent> ReadMessageContent(const std::string& json);

// For logs: who and what, never the secret a message carries.
std::string Describe(const Message& message);

}  // namespace SKV::Managers
