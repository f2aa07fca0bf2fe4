#include "quillarc/auth/profiles/UserPresenceSubState.hpp"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Services::UserPresence {

namespace {

using Clock = std::chrono::system_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// ISO 8601 in UTC with up to seven fraction digits, trailing zeros left out.
std::string FormatIso(Clock::time_point time) {
  auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch());
  auto seconds = std::chrono::floor<std::chrono::seconds>(ticks);
  std::int64_t fraction = (ticks - seconds).count();
  std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::string out = text;
  if (fraction > 0) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
    std::string tail = digits;
    tail.erase(tail.find_last_not_of('0') + 1);
    out += "." + tail;
  }
  return out + "Z";
}

// Accepts "Z", "+hh:mm" and "-hh:mm" and no zone (read as UTC).
bool ParseIso(const std::string& text, Clock::time_point& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6)
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  std::size_t at = static_cast<std::size_t>(used);
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    int digits = 0;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits)
      if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
    if (digits == 0) return false;
    for (; digits < 7; ++digits) fraction *= 10;
  }
  int offsetMinutes = 0;
  if (at < text.size()) {
    char sign = text[at];
    if (sign == 'Z' && at + 1 == text.size()) {
    } else if ((sign == '+' || sign == '-') && text.size() == at + 6 && text[at + 3] == ':') {
      int oh = 0, om = 0;
      if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2) return false;
      offsetMinutes = (oh * 60 + om) * (sign == '-' ? -1 : 1);
    } else {
      return false;
    }
  }
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  std::time_t whole = timegm(&utc);
  time = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
      std::chrono::seconds(whole) - std::chrono::minutes(offsetMinutes) + Ticks(fraction)));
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
    json = document.dump();
    return true;
  } catch (const std::exception&) {
    json.clear();
    return false;
  }
}

bool UserPresenceSubState::TryDeserialize(const std::string& json, std::shared_ptr<UserPresenceSubState>& subState) {
  subState.reset();
  auto document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) return false;
  try {
    auto parsed = std::make_shared<UserPresenceSubState>();
    auto text = [&](const char* key, std::string& into) {
      auto it = document.find(key);
      if (it == document.end() || it->is_null()) return;
      into = it->get<std::string>();
    };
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
    if (!start.empty() && !ParseIso(start, parsed->PlaytimeStart)) return false;
    text("AppVersion", parsed->AppVersion);
    if (auto it = document.find("CustomData"); it != document.end() && !it->is_null())
      parsed->CustomData = it->get<std::map<std::string, std::string>>();
    subState = std::move(parsed);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Quillarc::Framework::Services::UserPresence
