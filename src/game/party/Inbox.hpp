#pragma once
// The invites and requests that wait for an answer, in memory only: the party invites the
// player received, and the party invites, join requests and room requests the player sent.
// Entries leave when answered, when they expire on the real-time clock, or when their user
// has joined the player's party. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/party/IMessageManager.hpp"
#include "platform/engine/core/Event.hpp"

namespace SKV::Managers {

struct Inbox {
  using Map = std::map<std::string, Message>;
  static constexpr float kCheckInterval = 1.0f;

  Map ReceivedPartyInvites;
  Map SentPartyInvites;
  Map SentPartyJoinRequests;
  Map SentRoomJoinRequests;
  // Raised when a sweep removed something or the inbox was cleared.
  Platform::Event<> InboxUpdated;

  // Once a frame: the expiry sweep runs once a second of unscaled time, so a game paused by
  // a zero time scale still lets its invites expire.
  void ValidateInbox(float unscaledDeltaTime);
  void ExpireOldMessages();
  // Drops every entry whose user (account or back-end id) is now in the player's party.
  void VerifyMessageValidityBasedOnParty(const std::function<bool(const std::string& userId)>& isMember);
  void Clear();
  // At the message manager's shutdown: no one hears the inbox any more and it holds nothing.
  void Free();

  std::int32_t Count(InboxCategory categories) const;
  bool Contains(const std::string& id, InboxCategory categories) const;
  // Exactly one category; any other value throws std::out_of_range("Invalid category").
  Map& List(InboxCategory category);
  const Map& List(InboxCategory category) const;

 private:
  std::vector<Map*> Lists() { return {&ReceivedPartyInvites, &SentPartyInvites, &SentPartyJoinRequests, &SentRoomJoinRequests}; }
  std::vector<const Map*> Lists() const {
    return {&ReceivedPartyInvites, &SentPartyInvites, &SentPartyJoinRequests, &SentRoomJoinRequests};
  }
  float m_checkTimer = 0.0f;
};

// The quiet periods of the friend notices, per subject and user, in the device preferences
// (shared by every account on the device): the time in UTC until which no further notice
// of that subject goes to, or is taken from, that user.
class SocialTimestamp {
 public:
  static constexpr const char* DateTimeStringFormat = "yyyyMMddHHmmssfffffff";
  // 100-nanosecond ticks since 0001-01-01, UTC; 0 is the smallest date.
  using Ticks = std::int64_t;

  // One subject's quiet period towards one user at a time.
  explicit SocialTimestamp(MessageSubjects subject) : Subject(subject) {}
  MessageSubjects Subject;
  Ticks ExpirationTime = 0;
  // Writes the entry of this subject for the user.
  void Save(const std::string& userId) const;
  // Reads the user's entry into ExpirationTime; false (and the smallest date) when there is
  // none or it is not in the exact stored form.
  bool Load(const std::string& userId);

  // The quiet period of a subject in hours: half an hour for the friend notices, none else.
  static double TimestampExpirationTime(MessageSubjects subject);

  static void SaveTimestamp(const std::string& userId, MessageSubjects subject);
  // The stored expiry; false, with the smallest date, when none could be read.
  static bool LoadTimestamp(const std::string& userId, MessageSubjects subject, Ticks& time);
  static bool TimestampHasExpired(const std::string& userId, MessageSubjects subject);

  // The UTC clock the periods are measured on; tests set their own.
  using Clock = std::function<std::int64_t()>;  // 100-nanosecond ticks since 0001-01-01
  static void SetClock(Clock clock);
  static std::int64_t Now();
  // The stored form, exactly 21 digits; false for any other text.
  static std::string Format(std::int64_t ticks);
  static bool Parse(const std::string& text, std::int64_t& ticks);
  static std::string Key(const std::string& userId, MessageSubjects subject);
};

}  // namespace SKV::Managers
