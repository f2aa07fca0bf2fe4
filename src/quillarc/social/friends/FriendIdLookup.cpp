#include "quillarc/social/friends/FriendIdLookup.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

using DateTimeOffset = FriendIdLookup::DateTimeOffset;

Framework::Task<std::optional<std::string>> FriendIdLookup::AccountIdOf(
    std::shared_ptr<Platform::Backend::IClient> client, std::shared_ptr<Platform::Backend::ISession> session,
    std::string backendId, Framework::CancellationToken token) {
  QueryCustomIDUserID request;
  request.SetUserId(session->UserId());
  request.SetQueryUserId(std::move(backendId));
  request.SetQuillarc(false);
  auto answer = co_await Api::QueryCustomIdAsync(*client, session, request, token).ConfigureAwait(false);
  if (!answer || !answer->CustomId()) co_return std::nullopt;
  co_return *answer->CustomId();
}

Framework::Task<std::optional<std::string>> FriendIdLookup::BackendIdOf(
    std::shared_ptr<Platform::Backend::IClient> client, std::shared_ptr<Platform::Backend::ISession> session,
    std::string accountId) {
  LinkID link;
  link.SetLinkId(accountId);
  link.SetType(0);
  LinkIDsRequest request;
  request.SetLinkIdsDecoded(std::vector<LinkID>{link});
  request.SetCursor(std::string());
  request.SetQuillarc(false);
  auto answer = co_await Api::GetNakamaIdsFromLinkIdsAsync(*client, session, request).ConfigureAwait(false);
  if (!answer) co_return std::nullopt;
  for (const auto& entry : answer->LinkIds()) {
    const ILinkID* id = entry.LinkId();
    if (!id || !id->LinkId() || *id->LinkId() != accountId) continue;
    if (!entry.NakamaId() || entry.NakamaId()->empty()) co_return std::nullopt;
    co_return *entry.NakamaId();
  }
  co_return std::nullopt;
}

namespace {

std::optional<DateTimeOffset> ParseDateTime(const std::string& text) {
  int year, month, day, hour, minute, second, consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6 &&
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6)
    return std::nullopt;
  std::size_t at = static_cast<std::size_t>(consumed);
  long long micros = 0;
  if (at < text.size() && text[at] == '.') {
    long long scale = 100000;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10)
      if (scale > 0) micros += (text[at] - '0') * scale;
  }
  long offsetSeconds = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int oh = 0, om = 0, used = 0;
    if (std::sscanf(text.c_str() + at + 1, "%2d:%2d%n", &oh, &om, &used) != 2) return std::nullopt;
    offsetSeconds = (text[at] == '-' ? -1 : 1) * (oh * 3600L + om * 60L);
    at += 1 + static_cast<std::size_t>(used);
  }
  if (at != text.size()) return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  const std::time_t utc = timegm(&parts);
  return std::chrono::system_clock::from_time_t(utc - offsetSeconds) + std::chrono::microseconds(micros);
}

}  // namespace

DateTimeOffset FriendIdLookup::ParseUpdateTime(const std::optional<std::string>& text) {
  if (!text || text->empty()) return DateTimeOffset::min();
  if (auto time = ParseDateTime(*text)) return *time;
  std::int64_t whole = 0;
  const char* end = text->data() + text->size();
  if (auto [at, error] = std::from_chars(text->data(), end, whole); error == std::errc() && at == end)
    return DateTimeOffset(std::chrono::seconds(whole));
  double decimal = 0;
  if (auto [at, error] = std::from_chars(text->data(), end, decimal); error == std::errc() && at == end &&
                                                                      decimal > -9.2e15 && decimal < 9.2e15)
    return DateTimeOffset(std::chrono::milliseconds(static_cast<std::int64_t>(decimal)));
  throw Framework::Exception("Unrecognized UpdateTime format: " + *text);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
