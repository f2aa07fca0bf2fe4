/*
 * Pins down small contracts of the profile types: their texts, JSON and update flags, and which
 * pushes may change a presence entry. Each test builds its own values with no service behind them,
 * and the providers are local objects passed by raw pointer.
 */
#include <gtest/gtest.h>

#include "quillarc/auth/EmailValidation.hpp"
#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/auth/profiles/FriendId.hpp"
#include "quillarc/auth/profiles/UserPresenceCollection.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"

namespace {

using namespace Quillarc::Framework::Services;
using Quillarc::Framework::Systems::UserPresence::UserPresenceCollection;
using Quillarc::Framework::Systems::UserPresence::UserPresenceEntry;

class NamedProvider final : public ServiceProviderBase {
 public:
  explicit NamedProvider(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }

 private:
  std::string m_name;
};

TEST(FriendId, PrintsTheIdAloneOrProviderIdAndBackendId) {
  NamedProvider provider("Nakama");
  EXPECT_EQ(Friends::FriendId("u1").ToString(), "u1");
  EXPECT_EQ(Friends::FriendId(&provider, "u1", "b1").ToString(), "Nakama:u1:b1");
  // A missing back-end id keeps its colon, so the text has three parts whenever a provider is
  // given.
  EXPECT_EQ(Friends::FriendId(&provider, "u1", std::nullopt).ToString(), "Nakama:u1:");
}

TEST(UpdateUserProfileArgs, WritingAValueSetsOnlyItsOwnFlag) {
  UserProfile::UpdateUserProfileArgs args;
  args.SetAvatarIdValue("avatar_3");
  EXPECT_TRUE(args.SetAvatarId);
  EXPECT_FALSE(args.SetGamerTag || args.SetSubState || args.SetInstalledGames);
}

TEST(UserPresenceSubState, RoundTripsAndRefusesWhatIsNotItsJson) {
  UserPresence::UserPresenceSubState state;
  state.GameState = "Race";
  state.PartyId = "p1";
  state.PartySize = 2;
  state.MaxPartySize = 3;
  // The 250 ms show that trailing zeros of the fraction are dropped: the text ends in .25Z, not
  // .250Z.
  state.PlaytimeStart = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9} +
                        std::chrono::milliseconds{250};
  state.CustomData = {{"ship", "falcon"}};
  std::string json;
  ASSERT_TRUE(UserPresence::UserPresenceSubState::TrySerialize(state, json));
  EXPECT_NE(json.find(R"("PlaytimeStart":"2026-03-14T09:00:00.25Z")"), std::string::npos) << json;
  EXPECT_LT(json.find("GameState"), json.find("CustomData"));

  std::shared_ptr<UserPresence::UserPresenceSubState> back;
  ASSERT_TRUE(UserPresence::UserPresenceSubState::TryDeserialize(json, back));
  EXPECT_EQ(back->PlaytimeStart, state.PlaytimeStart);
  EXPECT_EQ(back->CustomData, state.CustomData);
  EXPECT_EQ(back->PartySize, 2);

  // One input for each way to fail: empty, not JSON, not an object, a wrong type, an unreadable
  // time. On the first pass back still holds the value read above, so the null check shows that a
  // failed read clears it.
  for (const char* bad : {"", "not json", "[1]", R"({"PartySize":"two"})", R"({"PlaytimeStart":"yesterday"})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(UserPresence::UserPresenceSubState::TryDeserialize(bad, back));
    EXPECT_EQ(back, nullptr);
  }
}

TEST(UserPresenceCollection, TakesOnlyLivePushesForItsPlayerFromAProviderItHasAnEntryFor) {
  NamedProvider nakama("Nakama"), other("Other");
  auto presence = [](IServiceProvider* provider, const char* user, UserPresence::UserPresenceStatus status) {
    auto p = std::make_shared<UserPresence::UserPresence>();
    p->Provider = provider;
    p->UserId = user;
    p->Status = status;
    return std::shared_ptr<const UserPresence::UserPresence>(p);
  };
  auto first = presence(&nakama, "u1", UserPresence::UserPresenceStatus::Online);
  // Starts with an error and a default time, so that the accepted push below has something to
  // clear and to move forward.
  auto entry = std::make_shared<UserPresenceEntry>(first, UserPresence::DateTimeOffset{},
                                                   UserPresence::UserPresenceError::Timeout, "late");
  // Both collections hold the same entry and differ only in the live flag, so a push wrongly
  // accepted by either shows up in one place.
  UserPresenceCollection live("u1", true, {entry}, {});
  UserPresenceCollection still("u1", false, {entry}, {});

  // Each of these pushes breaks one condition: a collection that is not live, another player, a
  // provider without an entry, no presence at all.
  still.OnPresenceUpdate(presence(&nakama, "u1", UserPresence::UserPresenceStatus::Away));
  live.OnPresenceUpdate(presence(&nakama, "u2", UserPresence::UserPresenceStatus::Away));
  live.OnPresenceUpdate(presence(&other, "u1", UserPresence::UserPresenceStatus::Away));
  live.OnPresenceUpdate(nullptr);
  // Compares pointers, so even an equal copy would fail.
  EXPECT_EQ(entry->Presence().Value(), first);

  auto away = presence(&nakama, "u1", UserPresence::UserPresenceStatus::Away);
  live.OnPresenceUpdate(away);
  EXPECT_EQ(entry->Presence().Value(), away);
  EXPECT_FALSE(entry->LastError.has_value());
  EXPECT_TRUE(entry->LastErrorMessage.empty());
  EXPECT_GT(entry->LastUpdated, UserPresence::DateTimeOffset{});
}

TEST(EmailValidation, AcceptsAddressesOfTheScreensFormInAnyLetterCase) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The last two rows guard the matching itself: a final newline is refused, where some regex
  // engines let an end anchor match before it, and so is a UTF-8 letter outside ASCII.
  const Case cases[] = {
      {"a@b.co", true},           {"First.Last+tag@Mail.Example.COM", true}, {"o'neil!#$%&*=?^_`{|}~-@x-y.io", true},
      {"", false},                {"a@localhost", false},                    {"a..b@example.com", false},
      {".a@example.com", false},  {"a.@example.com", false},                 {"a@-example.com", false},
      {"a@example-.com", false},  {"a b@example.com", false},                {"a@b@example.com", false},
      {"a@example..com", false},  {"a@example.com.", false},                 {"a@example.com\n", false},
      {"\xc3\xa9@example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Quillarc::EmailValidation::IsEmailValid(c.text), c.valid) << c.text;
  // A matcher that recurses once per character could run out of stack on this length.
  std::string longLocal(100000, 'a');
  EXPECT_TRUE(Quillarc::EmailValidation::IsEmailValid(longLocal + "@example.com"));
}

}  // namespace
