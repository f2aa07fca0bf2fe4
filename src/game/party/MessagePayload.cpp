/*
 * Turns a message's content into JSON with short keys and back, and wraps that text for its two
 * carriers: direct messages hold it as a string under "details", and pushes hold it in a map
 * beside the code and subject. The write and read functions use the same keys, so a key changed in
 * one must change in the other. The two TryParse functions end in ReadMessageContent, which
 * replaces missing or mistyped fields with defaults and refuses a text that is not a JSON object.
 */
#include "game/party/MessagePayload.hpp"

#include <charconv>
#include <cmath>

#include "platform/engine/core/Time.hpp"

#include <nlohmann/json.hpp>

namespace SKV::Managers {

namespace {

using nlohmann::json;

// An absent value writes no key at all, while an empty string is still written, so the reader can
// tell the two apart.
void Put(nlohmann::ordered_json& j, const char* key, const std::optional<std::string>& value) {
  if (value) j[key] = *value;
}

std::optional<std::string> Take(const json& j, const char* key) {
  auto it = j.find(key);
  // A value of another JSON type counts as absent; calling get on it would throw.
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::int32_t TakeInt(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  const auto value = it->get<std::int64_t>();
  // Out-of-range numbers become 0 instead of wrapping: 3000000000 is above INT32_MAX, so it reads
  // as 0. A fraction such as 2.5 already failed the integer test.
  return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<std::int32_t>(value);
}

}  // namespace

const char* PartyMessageName(std::int32_t code) {
  // MIN has no case because it shares the value 321 with START, and a duplicate case would not
  // compile. A code outside the enum, such as 400, falls through to "UNKNOWN".
  switch (static_cast<EPartyMessageOps>(code)) {
    case EPartyMessageOps::START: return "START";
    case EPartyMessageOps::REQUEST_JOIN: return "REQUEST_JOIN";
    case EPartyMessageOps::LEAVE_MATCH: return "LEAVE_MATCH";
    case EPartyMessageOps::WAIT: return "WAIT";
    case EPartyMessageOps::CANCEL: return "CANCEL";
    case EPartyMessageOps::FIND_MATCH: return "FIND_MATCH";
    case EPartyMessageOps::JOIN_MATCH: return "JOIN_MATCH";
    case EPartyMessageOps::MAX: return "MAX";
  }
  return "UNKNOWN";
}

std::string WriteMessageContent(const MessageContent& content) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = content.SenderUserID;
  j["n"] = content.SenderDisplayName;
  Put(j, "a", content.SenderAvatarID);
  Put(j, "q", content.TargetUserID);
  Put(j, "s", content.Secret);
  Put(j, "r", content.Region);
  const float d = content.ExpirationDuration;
  // Whole durations are written as integers, so 10.0f becomes 10 while 2.5f stays 2.5. The 1e9
  // bound keeps the cast well inside the integer's range, and infinity or NaN, which JSON cannot
  // express, is written as zero.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9f) j["d"] = static_cast<std::int64_t>(d);
  else j["d"] = std::isfinite(d) ? d : 0.0f;
  j["v"] = content.Version;
  j["p"] = content.Private;
  j["l"] = content.LevelId;
  // The replace handler swaps invalid UTF-8, for example in a display name, for the replacement
  // character; the default handler would throw.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<MessageContent> ReadMessageContent(const std::string& text) {
  // With exceptions turned off, a syntax error yields a discarded value, which the next line
  // tests.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  MessageContent content;
  content.SenderUserID = Take(j, "id").value_or("");
  content.SenderDisplayName = Take(j, "n").value_or("");
  content.SenderAvatarID = Take(j, "a");
  content.TargetUserID = Take(j, "q");
  content.Secret = Take(j, "s");
  content.Region = Take(j, "r");
  content.ExpirationDuration = 0.0f;
  // Accepts both number forms, since the writer emits an integer for whole durations and a float
  // for the rest.
  if (auto d = j.find("d"); d != j.end() && d->is_number()) {
    const double value = d->get<double>();
    content.ExpirationDuration = std::isfinite(value) ? static_cast<float>(value) : 0.0f;
  }
  content.Version = Take(j, "v").value_or("");
  content.Private = TakeInt(j, "p");
  content.LevelId = TakeInt(j, "l");
  return content;
}

std::string Describe(const Message& message) {
  return "[Message Subject=" + Platform::EnumName(message.Subject) + ", Code=" + std::to_string(message.Code) +
         ", Sender=" + message.Content.SenderUserID + "]";
}

std::vector<std::pair<std::string, std::string>> CreateDirectMessagePayload(const Message& message) {
  return {{"details", WriteMessageContent(message.Content)}};
}

nlohmann::json CreatePushMessageTemplate(const Message& message) {
  return {{"en", {{"title", message.Title}, {"body", message.Body}, {"data", {{"language", "en"}}}}}};
}

std::map<std::string, std::string> CreatePushMessagePayload(const Message& message) {
  return {{"code", std::to_string(message.Code)},
          {"subject", Platform::EnumName(message.Subject)},
          {"content", WriteMessageContent(message.Content)}};
}

namespace {

// Gives both parsers a message stamped with the current time before anything is checked, so the
// output is usable even when they return false.
Message Received() {
  Message message;
  message.TimeCreated = Platform::Time::realtimeSinceStartup();
  message.RefreshExpirationTime();
  return message;
}

// A subject name the game knows, UNKNOWN for any other text.
bool ReadSubject(const std::string& name, MessageSubjects& subject) {
  auto parsed = Platform::EnumParse<MessageSubjects>(name);
  subject = parsed.value_or(MessageSubjects::UNKNOWN);
  return parsed.has_value();
}

}  // namespace

// The content is JSON inside JSON: the outer object's "details" is a string that is parsed again.
// An unknown subject does not stop the parsing; the content is still filled in and only the result
// is false.
bool TryParseDirectMessage(const std::string& subject, std::int32_t code, const std::string& content, Message& out) {
  out = Received();
  const bool known = ReadSubject(subject, out.Subject);
  out.Code = code;
  json pairs = json::parse(content, nullptr, false);
  if (pairs.is_discarded() || !pairs.is_object()) return false;
  auto details = pairs.find("details");
  if (details == pairs.end() || !details->is_string()) return false;
  auto payload = ReadMessageContent(details->get<std::string>());
  if (!payload) return false;
  out.Content = std::move(*payload);
  // The expiry is refreshed again because the received content has just replaced the default one,
  // duration included.
  out.RefreshExpirationTime();
  return known;
}

bool TryParsePushMessage(const std::map<std::string, std::string>& data, Message& out) {
  out = Received();
  auto code = data.find("code");
  auto subject = data.find("subject");
  auto content = data.find("content");
  if (code == data.end() || subject == data.end() || content == data.end()) return false;
  std::int32_t value = 0;
  const std::string& text = code->second;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "322" passes, while "322x", "+322" and an empty text
  // fail.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  const bool known = ReadSubject(subject->second, out.Subject);
  out.Code = value;
  auto payload = ReadMessageContent(content->second);
  if (!payload) return false;
  out.Content = std::move(*payload);
  out.RefreshExpirationTime();
  return known;
}

}  // namespace SKV::Managers
