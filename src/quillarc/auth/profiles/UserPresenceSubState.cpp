/*
 * Turns a sub-state into JSON text and back. Writing puts out every field in a fixed order, while
 * reading lets fields be absent or null and fails the whole text when one has the wrong type.
 * Exceptions of the JSON library end inside the two methods and become a false result.
 */
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/core/IsoTime.hpp"

namespace Quillarc::Framework::Services::UserPresence {

namespace {

using Clock = std::chrono::system_clock;

// Rounds down rather than towards zero, so a time before 1970 also moves to the earlier tick.
std::string FormatIso(Clock::time_point time) {
  return Platform::IsoTime::Format(std::chrono::floor<Platform::IsoTime::Ticks>(time),
                                   Platform::IsoTime::Fraction::Trimmed);
}

// Leaves time untouched when the text does not parse.
bool ParseIso(const std::string& text, Clock::time_point& time) {
  const auto parsed = Platform::IsoTime::Parse(text);
  if (!parsed) return false;
  time = std::chrono::time_point_cast<Clock::duration>(*parsed);
  return true;
}

}  // namespace

bool UserPresenceSubState::TrySerialize(const UserPresenceSubState& subState, std::string& json) {
  try {
    nlohmann::ordered_json document;
    document["GameState"] = subState.GameState;
    document["PartyId"] = subState.PartyId;
    document["PartySize"] = subState.PartySize;
    document["MaxPartySize"] = subState.MaxPartySize;
    document["PlaytimeStart"] = FormatIso(subState.PlaytimeStart);
    document["AppVersion"] = subState.AppVersion;
    document["CustomData"] = subState.CustomData;
    // Throws when a string is not valid UTF-8, which ends in the catch below.
    json = document.dump();
    return true;
  } catch (const std::exception&) {
    json.clear();
    return false;
  }
}

bool UserPresenceSubState::TryDeserialize(const std::string& json, std::shared_ptr<UserPresenceSubState>& subState) {
  subState.reset();
  // With exceptions turned off, a syntax error yields a discarded value, so the object check below
  // covers broken text as well as arrays, numbers and null.
  auto document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) return false;
  try {
    auto parsed = std::make_shared<UserPresenceSubState>();
    auto text = [&](const char* key, std::string& into) {
      auto it = document.find(key);
      if (it == document.end() || it->is_null()) return;
      into = it->get<std::string>();
    };
    // A fraction is cut, so 2.7 reads as 2, but the text "2" throws.
    auto number = [&](const char* key, std::int32_t& into) {
      auto it = document.find(key);
      if (it == document.end() || it->is_null()) return;
      into = it->get<std::int32_t>();
    };
    text("GameState", parsed->GameState);
    text("PartyId", parsed->PartyId);
    number("PartySize", parsed->PartySize);
    number("MaxPartySize", parsed->MaxPartySize);
    std::string start;
    text("PlaytimeStart", start);
    // Empty text counts as absent and keeps the default start.
    if (!start.empty() && !ParseIso(start, parsed->PlaytimeStart)) return false;
    text("AppVersion", parsed->AppVersion);
    if (auto it = document.find("CustomData"); it != document.end() && !it->is_null())
      parsed->CustomData = it->get<std::map<std::string, std::string>>();
    // Handed over last, so the caller never sees a half-filled object.
    subState = std::move(parsed);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Quillarc::Framework::Services::UserPresence
