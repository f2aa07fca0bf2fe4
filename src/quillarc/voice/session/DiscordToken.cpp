/*
 * Converts a token to and from its stored JSON record. Reading is strict: a record with a missing
 * or wrongly typed required field gives no token at all, never a half-filled one.
 */
#include "quillarc/voice/session/DiscordToken.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/core/IsoTime.hpp"

namespace Quillarc::Providers::Discord {

std::string DiscordToken::ToJson() const {
  nlohmann::ordered_json j;
  j["IsProvisional"] = IsProvisional;
  j["Token"] = Token;
  // Written as an explicit null when absent, which FromJson reads back as no refresh token.
  j["RefreshToken"] = RefreshToken ? nlohmann::ordered_json(*RefreshToken) : nlohmann::ordered_json(nullptr);
  j["ExpirationTime"] = Platform::IsoTime::Format(
      std::chrono::time_point_cast<Platform::IsoTime::Ticks>(ExpirationTime), Platform::IsoTime::Fraction::Trimmed);
  return j.dump();
}

std::optional<DiscordToken> DiscordToken::FromJson(const std::string& json) {
  // With exceptions turned off, malformed text yields a discarded value, which the object check
  // below rejects.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto provisional = j.find("IsProvisional");
  const auto token = j.find("Token");
  const auto refresh = j.find("RefreshToken");
  const auto expiry = j.find("ExpirationTime");
  if (provisional == j.end() || !provisional->is_boolean() || token == j.end() || !token->is_string() ||
      expiry == j.end() || !expiry->is_string())
    return std::nullopt;
  auto time = Platform::IsoTime::Parse(expiry->get<std::string>());
  if (!time) return std::nullopt;
  DiscordToken record;
  record.IsProvisional = provisional->get<bool>();
  record.Token = token->get<std::string>();
  // The one optional field: missing or null leaves it empty, a string is taken, and anything else,
  // such as a number, rejects the record.
  if (refresh != j.end() && refresh->is_string()) record.RefreshToken = refresh->get<std::string>();
  else if (refresh != j.end() && !refresh->is_null()) return std::nullopt;
  // The parsed time has its own tick length, so it is cast to the clock's before being stored.
  record.ExpirationTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(*time);
  return record;
}

}  // namespace Quillarc::Providers::Discord
