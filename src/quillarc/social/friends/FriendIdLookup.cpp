/*
 * Asks the back-end to translate between the two kinds of player id and turns time texts into time
 * points. The lookups are coroutines that answer with nullopt where the back-end names nobody,
 * while the time parser throws on text it can't read.
 */
#include "quillarc/social/friends/FriendIdLookup.hpp"

#include <charconv>

#include "platform/engine/core/IsoTime.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

using DateTimeOffset = FriendIdLookup::DateTimeOffset;

// Client, session and id are taken by value because the coroutine outlives the call; references
// could dangle once it is suspended.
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
    // Only the entry for the id that was asked for counts; entries without an id or for another
    // one are passed over.
    if (!id || !id->LinkId() || *id->LinkId() != accountId) continue;
    if (!entry.NakamaId() || entry.NakamaId()->empty()) co_return std::nullopt;
    co_return *entry.NakamaId();
  }
  co_return std::nullopt;
}

DateTimeOffset FriendIdLookup::ParseUpdateTime(const std::optional<std::string>& text) {
  if (!text || text->empty()) return DateTimeOffset::min();
  if (auto time = Platform::IsoTime::Parse(*text))
    return std::chrono::time_point_cast<DateTimeOffset::duration>(*time);
  std::int64_t whole = 0;
  const char* end = text->data() + text->size();
  // The whole text must be an integer. "1700000000" is read as seconds, while "1700000000000.0"
  // stops at the dot and goes on to the decimal reading as milliseconds.
  if (auto [at, error] = std::from_chars(text->data(), end, whole); error == std::errc() && at == end)
    return DateTimeOffset(std::chrono::seconds(whole));
  double decimal = 0;
  // The bounds keep the cast within 64 bits, with room for a unit a thousand times finer. An
  // integer too long for 64 bits lands here too and fails them, as do "nan" and "inf", and so
  // reaches the throw.
  if (auto [at, error] = std::from_chars(text->data(), end, decimal); error == std::errc() && at == end &&
                                                                      decimal > -9.2e15 && decimal < 9.2e15)
    return DateTimeOffset(std::chrono::milliseconds(static_cast<std::int64_t>(decimal)));
  throw Framework::Exception("Unrecognized UpdateTime format: " + *text);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
