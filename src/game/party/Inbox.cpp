/*
 * Sweeps four maps of waiting messages, keyed by user, and separately keeps quiet periods as text
 * in the device preferences. Operations on the whole inbox walk Lists(), whose order matches the
 * bits of InboxCategory, so the two must change together. A quiet period is written by
 * SaveTimestamp through Format and read back by TimestampHasExpired through Load and Parse. The
 * two halves share no state.
 */
#include "game/party/Inbox.hpp"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Preferences.hpp"

namespace SKV::Managers {

namespace {

using namespace std::chrono;

// 100-nanosecond ticks between 0001-01-01 and the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr std::int64_t kTicksPerSecond = 10'000'000LL;

// One microsecond is 10 ticks, so one second after the epoch gives 1,000,000 * 10 = 10,000,000
// ticks, which is kTicksPerSecond.
std::int64_t SystemNow() {
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return kUnixEpochTicks + since * 10;
}

// A local static is built on first use, so the clock is ready even if called during another file's
// static initialisation.
SocialTimestamp::Clock& ClockSlot() {
  static SocialTimestamp::Clock clock = SystemNow;
  return clock;
}

}  // namespace

// --- the inbox ----------------------------------------------------------------------------------

void Inbox::ValidateInbox(float unscaledDeltaTime) {
  // The timer starts at 0, so the first call sweeps at once.
  m_checkTimer -= unscaledDeltaTime;
  if (m_checkTimer > 0.0f) return;
  ExpireOldMessages();
  // Set afresh, not added to, so a five-second frame causes one sweep and not five.
  m_checkTimer = kCheckInterval;
}

void Inbox::ExpireOldMessages() {
  const float now = Platform::Time::realtimeSinceStartup();
  bool removed = false;
  for (Map* map : Lists()) {
    // Keys are gathered first because erasing the current entry would break the range loop over
    // the map.
    std::vector<std::string> invalid;
    for (const auto& [key, message] : *map)
      if (message.ExpirationTime <= now) invalid.push_back(key);
    for (const std::string& key : invalid) map->erase(key);
    removed = removed || !invalid.empty();
  }
  // Raised once, after all four maps are done, so listeners see the final state.
  if (removed) InboxUpdated.Invoke();
}

// Only the key is tested, not the message. The predicate runs while a map is being walked, so it
// must not change the inbox.
void Inbox::VerifyMessageValidityBasedOnParty(const std::function<bool(const std::string&)>& isMember) {
  bool removed = false;
  for (Map* map : Lists()) {
    std::vector<std::string> invalid;
    for (const auto& [key, message] : *map)
      if (isMember(key)) invalid.push_back(key);
    for (const std::string& key : invalid) map->erase(key);
    removed = removed || !invalid.empty();
  }
  if (removed) InboxUpdated.Invoke();
}

// Raises the event even when the inbox was already empty.
void Inbox::Clear() {
  for (Map* map : Lists()) map->clear();
  InboxUpdated.Invoke();
}

void Inbox::Free() {
  // Listeners go first, so emptying the maps reaches no one.
  InboxUpdated.Clear();
  for (Map* map : Lists()) map->clear();
  m_checkTimer = 0.0f;
}

// Bit i selects list i: categories 1 | 4 = 5 adds the sizes of lists 0 and 2, so 2 received
// invites and 3 join requests give 5. None gives 0.
std::int32_t Inbox::Count(InboxCategory categories) const {
  const auto flags = static_cast<std::int32_t>(categories);
  std::int32_t count = 0;
  const auto lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (flags & (1 << i)) count += static_cast<std::int32_t>(lists[i]->size());
  return count;
}

bool Inbox::Contains(const std::string& id, InboxCategory categories) const {
  const auto flags = static_cast<std::int32_t>(categories);
  const auto lists = Lists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if ((flags & (1 << i)) && lists[i]->count(id)) return true;
  return false;
}

Inbox::Map& Inbox::List(InboxCategory category) {
  // Casting const away is sound here because this overload runs only on a non-const inbox.
  return const_cast<Map&>(static_cast<const Inbox&>(*this).List(category));
}

const Inbox::Map& Inbox::List(InboxCategory category) const {
  switch (category) {
    case InboxCategory::ReceivedPartyInvite: return ReceivedPartyInvites;
    case InboxCategory::SentPartyInvite: return SentPartyInvites;
    case InboxCategory::SentPartyJoinRequest: return SentPartyJoinRequests;
    case InboxCategory::SentRoomJoinRequest: return SentRoomJoinRequests;
    // None and combined flags such as 1 | 2 = 3 land here.
    default: throw std::out_of_range("category: Invalid category");
  }
}

// --- quiet periods ------------------------------------------------------------------------------

double SocialTimestamp::TimestampExpirationTime(MessageSubjects subject) {
  return subject == MessageSubjects::FRIEND_ONLINE || subject == MessageSubjects::FRIEND_RACING ? 0.5 : 0.0;
}

std::string SocialTimestamp::Key(const std::string& userId, MessageSubjects subject) {
  // The subject is part of the key, so one user has a separate period for each subject.
  return Platform::EnumName(subject) + "_" + userId;
}

void SocialTimestamp::Save(const std::string& userId) const {
  Platform::Preferences::SetString(Key(userId, Subject), Format(ExpirationTime));
  Platform::Preferences::Save();
}

bool SocialTimestamp::Load(const std::string& userId) {
  // Reset first, so a missing key leaves 0 and not an earlier user's time.
  ExpirationTime = 0;
  const std::string key = Key(userId, Subject);
  if (!Platform::Preferences::HasKey(key)) return false;
  return Parse(Platform::Preferences::GetString(key), ExpirationTime);
}

void SocialTimestamp::SaveTimestamp(const std::string& userId, MessageSubjects subject) {
  const double hours = TimestampExpirationTime(subject);
  // A subject without a quiet period has nothing to keep: one entry per sender would only pile up.
  if (hours <= 0.0) {
    Platform::Preferences::DeleteKey(Key(userId, subject));
    return;
  }
  SocialTimestamp timestamp(subject);
  // Half an hour is 0.5 * 3600 * 10,000,000 = 18,000,000,000 ticks.
  timestamp.ExpirationTime = Now() + static_cast<Ticks>(hours * 3600.0 * static_cast<double>(kTicksPerSecond));
  timestamp.Save(userId);
}

bool SocialTimestamp::LoadTimestamp(const std::string& userId, MessageSubjects subject, Ticks& time) {
  SocialTimestamp timestamp(subject);
  const bool read = timestamp.Load(userId);
  time = timestamp.ExpirationTime;
  return read;
}

// Asking also deletes a spent entry, so this is not a pure query. The exact moment of expiry still
// counts as quiet.
bool SocialTimestamp::TimestampHasExpired(const std::string& userId, MessageSubjects subject) {
  Ticks until = 0;
  if (LoadTimestamp(userId, subject, until) && Now() <= until) return false;
  // Spent or unreadable: the entry goes, so the device keeps only the periods still running.
  Platform::Preferences::DeleteKey(Key(userId, subject));
  return true;
}

// An empty clock restores the system's.
void SocialTimestamp::SetClock(Clock clock) { ClockSlot() = clock ? std::move(clock) : Clock(SystemNow); }

std::int64_t SocialTimestamp::Now() { return ClockSlot()(); }

std::string SocialTimestamp::Format(std::int64_t ticks) {
  const std::int64_t unixTicks = ticks - kUnixEpochTicks;
  std::int64_t seconds = unixTicks / kTicksPerSecond;
  std::int64_t fraction = unixTicks % kTicksPerSecond;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 tick gives second 0 and
  // fraction -1, which become second -1 and fraction 9,999,999.
  if (fraction < 0) {
    fraction += kTicksPerSecond;
    --seconds;
  }
  const sys_seconds point{std::chrono::seconds(seconds)};
  const auto day = floor<days>(point);
  const year_month_day date{day};
  const hh_mm_ss time{point - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u%02lld%02lld%02lld%07lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()), static_cast<long long>(fraction));
  return text;
}

bool SocialTimestamp::Parse(const std::string& text, std::int64_t& ticks) {
  ticks = 0;
  // 14 digits of date and time plus 7 of fraction. With length and digits checked first, stoll
  // cannot throw below.
  if (text.size() != 21) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto number = [&](std::size_t at, std::size_t length) { return std::stoll(text.substr(at, length)); };
  const year_month_day date{year(static_cast<int>(number(0, 4))), month(static_cast<unsigned>(number(4, 2))),
                            day(static_cast<unsigned>(number(6, 2)))};
  const auto hours = number(8, 2), minutes = number(10, 2), secs = number(12, 2);
  // Refuses impossible dates such as 30 February before they are converted to days.
  if (!date.ok() || hours > 23 || minutes > 59 || secs > 59) return false;
  const auto point = sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(secs);
  // For example, 197001010000010000000 is one second past the epoch: kUnixEpochTicks + 1 *
  // 10,000,000 + 0.
  ticks = kUnixEpochTicks + point.time_since_epoch().count() * kTicksPerSecond + number(14, 7);
  return true;
}

}  // namespace SKV::Managers
