// The inbox's expiry and party sweeps on the real-time clock, its queries, and the friend
// notices' quiet periods in the device preferences on a clock of the test's own.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/party/Inbox.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Preferences.hpp"

namespace {

using namespace SKV::Managers;

// Times here are counted in ticks of 100 nanoseconds, so a second is ten million of them and a
// stored time needs seven digits after its seconds.
constexpr std::int64_t kSecond = 10'000'000LL;

class InboxTest : public ::testing::Test {
 protected:
  InboxTest() : scope(engine) {
    engine.Boot();
    Platform::Preferences::Open(folder / "preferences.sqlite3");
    // The clock is a lambda over this fixture that reads `now` at each call, so a test moves time
    // on just by adding to `now`. It does not move with the engine's clock, which Run() drives for
    // the inbox.
    SocialTimestamp::SetClock([this] { return now; });
    inbox.InboxUpdated.Add([this] { ++updates; });
  }
  ~InboxTest() override {
    // The clock is set through a static call and holds `this`, so it has to go before the fixture
    // does, or a later call would read a dead object. The preferences are closed here too, while
    // the folder with their file still exists, since members are destroyed after this body.
    SocialTimestamp::SetClock(nullptr);
    Platform::Preferences::Close();
  }
  Message MadeNow(float duration) {
    Message message;
    // An entry's age counts from this call, so entries made before a Run() age by the whole of it.
    message.TimeCreated = Platform::Time::realtimeSinceStartup();
    message.SetExpirationDuration(duration);
    return message;
  }
  // Frames of `step` seconds for `seconds`, the inbox checked each frame.
  void Run(float seconds, float step = 0.1f) {
    // Adding 0.1f repeatedly is not exact and can give one frame more or less, so the tests keep
    // their checks well away from the moment of expiry.
    for (float t = 0.0f; t < seconds; t += step) {
      engine.Tick(step);
      // The unscaled step is passed so that the sweep still sees time go by when the time scale is
      // zero.
      inbox.ValidateInbox(Platform::Time::unscaledDeltaTime());
    }
  }

  TempFolder folder;
  Platform::Engine engine;
  // Built from `engine`, so it is declared after it; members are destroyed in reverse order, which
  // ends the scope before the engine.
  Platform::EngineScope scope;
  Inbox inbox;
  int updates = 0;
  std::int64_t now = 638'000'000'000'000'000LL;
};

TEST_F(InboxTest, ExpiredEntriesLeaveInOneSweepEvenWhileTheGameIsPaused) {
  inbox.SentPartyJoinRequests["a"] = MadeNow(10.0f);
  inbox.SentRoomJoinRequests["b"] = MadeNow(10.0f);
  inbox.ReceivedPartyInvites["c"] = MadeNow(60.0f);
  Run(9.5f);
  EXPECT_EQ(inbox.Count(InboxCategory::SentPartyJoinRequest | InboxCategory::SentRoomJoinRequest), 2);
  EXPECT_EQ(updates, 0);
  // A zero time scale stops the game's clock, not the invites' expiry.
  Platform::Time::SetTimeScale(0.0f);
  // 9.5 s and 1.5 s make about 11 s: past the two 10 s entries, well short of the 60 s one.
  Run(1.5f);
  Platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(inbox.Count(InboxCategory::SentPartyJoinRequest | InboxCategory::SentRoomJoinRequest), 0);
  EXPECT_EQ(updates, 1) << "two maps emptied in one sweep, one event";
  EXPECT_TRUE(inbox.Contains("c", InboxCategory::ReceivedPartyInvite));
}

TEST_F(InboxTest, AUserWhoJoinedThePartyLeavesEveryMapAtOnce) {
  inbox.SentPartyInvites["friend"] = MadeNow(20.0f);
  inbox.ReceivedPartyInvites["friend"] = MadeNow(20.0f);
  inbox.SentPartyInvites["other"] = MadeNow(20.0f);
  // The predicate answers whether a user is in the party. When it matches no entry, the sweep must
  // stay silent.
  inbox.VerifyMessageValidityBasedOnParty([](const std::string& id) { return id == "nobody"; });
  EXPECT_EQ(updates, 0);
  inbox.VerifyMessageValidityBasedOnParty([](const std::string& id) { return id == "friend"; });
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(inbox.Contains("friend", InboxCategory::ReceivedPartyInvite | InboxCategory::SentPartyInvite));
  EXPECT_TRUE(inbox.Contains("other", InboxCategory::SentPartyInvite));
}

TEST_F(InboxTest, QueriesCountTheFlaggedMapsAndAListIsOfExactlyOneCategory) {
  inbox.ReceivedPartyInvites["a"] = MadeNow(10.0f);
  inbox.SentPartyInvites["b"] = MadeNow(10.0f);
  inbox.SentPartyInvites["c"] = MadeNow(10.0f);
  EXPECT_EQ(inbox.Count(InboxCategory::ReceivedPartyInvite | InboxCategory::SentPartyInvite), 3);
  EXPECT_EQ(inbox.Count(InboxCategory::None), 0);
  EXPECT_FALSE(inbox.Contains("a", InboxCategory::SentPartyInvite));
  EXPECT_EQ(inbox.List(InboxCategory::SentPartyInvite).size(), 2u);
  // A list is one map handed back, so no flag or two flags together have no answer and throw,
  // whereas Count simply adds up the flagged maps.
  for (InboxCategory bad : {InboxCategory::None, InboxCategory::ReceivedPartyInvite | InboxCategory::SentPartyInvite}) {
    try {
      inbox.List(bad);
      ADD_FAILURE() << "no list for " << static_cast<int>(bad);
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find("Invalid category"), std::string::npos);
    }
  }
  inbox.Clear();
  EXPECT_EQ(inbox.Count(static_cast<InboxCategory>(15)), 0);
  // Three entries in two maps went, yet Clear() raises one event, and the queries before it raised
  // none.
  EXPECT_EQ(updates, 1);
}

TEST_F(InboxTest, QuietPeriodsLastHalfAnHourForFriendNoticesOnly) {
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("u", MessageSubjects::FRIEND_RACING)) << "never saved";
  SocialTimestamp::SaveTimestamp("u", MessageSubjects::FRIEND_RACING);
  // The key is the subject's name, an underscore and the user. The value is 21 digits: 14 for the
  // date and time down to the second, 7 for the fraction.
  EXPECT_EQ(Platform::Preferences::GetString("FRIEND_RACING_u").size(), 21u);
  // 29 minutes is still inside the half hour; the 2 added below make 31 and end it.
  now += 29 * 60 * kSecond;
  EXPECT_FALSE(SocialTimestamp::TimestampHasExpired("u", MessageSubjects::FRIEND_RACING));
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("u", MessageSubjects::FRIEND_ONLINE)) << "per subject";
  now += 2 * 60 * kSecond;
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("u", MessageSubjects::FRIEND_RACING));
  EXPECT_FALSE(Platform::Preferences::HasKey("FRIEND_RACING_u")) << "a spent period is not kept";

  SocialTimestamp::SaveTimestamp("u", MessageSubjects::PARTY_INVITE);
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("u", MessageSubjects::PARTY_INVITE));
  EXPECT_FALSE(Platform::Preferences::HasKey("PARTY_INVITE_u")) << "no period, no entry";
}

TEST_F(InboxTest, StoredTimesReadOnlyInTheirExactFormAndOtherAccountsEntriesCount) {
  // Written by another account on this device twenty minutes ago, ending ten minutes ago.
  Platform::Preferences::SetString("FRIEND_ONLINE_v", SocialTimestamp::Format(now - 10 * 60 * kSecond));
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("v", MessageSubjects::FRIEND_ONLINE));
  // What is stored is the moment the quiet period ends, not when the notice was shown, so a time
  // ahead of the clock still holds notices back.
  Platform::Preferences::SetString("FRIEND_ONLINE_v", SocialTimestamp::Format(now + 10 * 60 * kSecond));
  EXPECT_FALSE(SocialTimestamp::TimestampHasExpired("v", MessageSubjects::FRIEND_ONLINE));
  // These are 19, 20, 22 and 20 characters long, not 21 digits. An entry that can't be read counts
  // as expired, so it cannot silence a friend's notices.
  for (const char* bad : {"2026-01-01 00:00:00", "20261301000000000000", "202601011200000000000x", "99991231250000000000"}) {
    Platform::Preferences::SetString("FRIEND_ONLINE_w", bad);
    EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("w", MessageSubjects::FRIEND_ONLINE)) << bad;
  }
  std::int64_t ticks = 0;
  ASSERT_TRUE(SocialTimestamp::Parse("202612300514131234567", ticks));
  EXPECT_EQ(SocialTimestamp::Format(ticks), "202612300514131234567");
}

// A stored expiry reads back to the tick, through the record of one subject as through the
// inbox's call; anything else reads as the smallest date and counts as not read.
TEST_F(InboxTest, AStoredExpiryLoadsBackOnlyForItsSubjectAndUserAndInItsExactForm) {
  SocialTimestamp::SaveTimestamp("u", MessageSubjects::FRIEND_ONLINE);
  const std::int64_t halfAnHour = 30 * 60 * kSecond;
  // Starting from -1 shows that the call really wrote the time; the failing cases below reset it
  // so that their 0 cannot be a leftover.
  std::int64_t time = -1;
  ASSERT_TRUE(SocialTimestamp::LoadTimestamp("u", MessageSubjects::FRIEND_ONLINE, time));
  EXPECT_EQ(time, now + halfAnHour);
  SocialTimestamp online(MessageSubjects::FRIEND_ONLINE);
  ASSERT_TRUE(online.Load("u"));
  EXPECT_EQ(online.ExpirationTime, now + halfAnHour);

  struct Case {
    const char* user;
    MessageSubjects subject;
    const char* stored;  // null: nothing stored under that key
  };
  // In turn: another subject, another user, a time of only 19 digits, and one of the right length
  // with hour 25 and a letter at its end.
  for (const Case& c : {Case{"u", MessageSubjects::FRIEND_RACING, nullptr}, Case{"x", MessageSubjects::FRIEND_ONLINE, nullptr},
                        Case{"y", MessageSubjects::FRIEND_ONLINE, "2026123005141312345"},
                        Case{"z", MessageSubjects::FRIEND_ONLINE, "20261230251413123456a"}}) {
    if (c.stored) Platform::Preferences::SetString(SocialTimestamp::Key(c.user, c.subject), c.stored);
    time = -1;
    EXPECT_FALSE(SocialTimestamp::LoadTimestamp(c.user, c.subject, time)) << c.user;
    EXPECT_EQ(time, 0) << "the smallest date, " << c.user;
  }

  // A record saved by hand is what the next notice is held to.
  SocialTimestamp racing(MessageSubjects::FRIEND_RACING);
  // Save() keeps the time set here instead of working out half an hour, so this period lasts 5
  // seconds and is over after the 6 added below.
  racing.ExpirationTime = now + 5 * kSecond;
  racing.Save("w");
  EXPECT_FALSE(SocialTimestamp::TimestampHasExpired("w", MessageSubjects::FRIEND_RACING));
  now += 6 * kSecond;
  EXPECT_TRUE(SocialTimestamp::TimestampHasExpired("w", MessageSubjects::FRIEND_RACING));
}

// Once freed the inbox holds nothing and tells no one, sweeps and clears included.
TEST_F(InboxTest, AFreedInboxIsEmptyAndHeardByNobody) {
  inbox.ReceivedPartyInvites["a"] = MadeNow(1.0f);
  inbox.SentPartyInvites["b"] = MadeNow(1.0f);
  inbox.SentPartyJoinRequests["c"] = MadeNow(1.0f);
  inbox.SentRoomJoinRequests["d"] = MadeNow(1.0f);
  inbox.Free();
  EXPECT_EQ(inbox.Count(static_cast<InboxCategory>(15)), 0);
  // The maps can still be written to after Free(). This entry expires during the 2 s run, so the
  // sweep has something to remove and still raises no event.
  inbox.SentPartyInvites["e"] = MadeNow(0.5f);
  Run(2.0f);
  inbox.Clear();
  EXPECT_EQ(inbox.Count(InboxCategory::SentPartyInvite), 0);
  EXPECT_EQ(updates, 0);
}

}  // namespace
