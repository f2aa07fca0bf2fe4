/*
 * Checks how the player's profile is requested, accepted and dropped, how stats are counted and
 * stored, and how a user id is hashed. With answerAtOnce off, a profile request waits in a list
 * until the test answers it by index, and Tick advances the frames that drive retries and
 * time-outs. A profile is accepted only for the signed-in account, and then that user's records
 * load and the listener is told. The tests at the end need no engine and call the stats and hash
 * code directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;

namespace {

class ProfileLog : public IProfileManagerListener {
 public:
  void UserChanged() override { calls.push_back("UserChanged"); }
  void EquippedCosmeticsChanged() override { calls.push_back("Cosmetics"); }
  void EquippedCharacterChanged() override { calls.push_back("Character"); }
  void EquippedShipChanged() override { calls.push_back("Ship"); }
  void EquippedTrailChanged() override { calls.push_back("Trail"); }
  void EquippedEmotesChanged() override { calls.push_back("Emotes"); }
  std::vector<std::string> calls;
};

class ProfileManagerTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    Boot();
    profile->AddListener(&listener);
  }
  void TearDown() override { profile->RemoveListener(&listener); }

  std::size_t Warnings() const {
    return console.Count(Platform::LogType::Warning, "failed to get our profile! Account is null");
  }

  ProfileLog listener;
};

}  // namespace

TEST_F(ProfileManagerTest, WaitsForASignedInAccountAskingAgainEveryTwoSeconds) {
  EXPECT_EQ(profile->State(), EManagerState::Initialising);
  EXPECT_EQ(profile->GetLastUpdatedState(), EFriendGameState::Initializing);
  Tick();
  EXPECT_EQ(Warnings(), 1u) << "the first request goes out on the first frame";
  // Frames 1 + 118 = 119 must fall short of the two seconds and 119 + 4 = 123 must pass them,
  // which leaves a few frames for rounding at about 60 frames per second.
  Tick(118);
  EXPECT_EQ(Warnings(), 1u);
  Tick(4);
  EXPECT_EQ(Warnings(), 2u) << "and again once 2 s have passed";
  EXPECT_TRUE(profiles->requests.empty());
  EXPECT_FALSE(root->AllManagersFullyInitialized());
}

TEST_F(ProfileManagerTest, OneRequestAtATimeThenTheProfileLoadsTheUsersRecords) {
  profiles->answerAtOnce = false;
  auth->SignIn("user-1");
  Tick(3);
  ASSERT_EQ(profiles->requests.size(), 1u) << "a second request is not sent while the first is outstanding";
  EXPECT_EQ(profiles->requests[0].userIds, (std::vector<std::string>{"user-1"}));
  EXPECT_EQ(std::any_cast<std::string>(profiles->requests[0].context), "ProfileManager_FetchPublicProfile");
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[Profile] Request current profile"));

  profiles->Answer(0);
  EXPECT_EQ(profile->State(), EManagerState::Ready);
  // The five record notices come before UserChanged, so a listener that waits for UserChanged has
  // already heard about the new records.
  EXPECT_EQ(listener.calls,
            (std::vector<std::string>{"Character", "Ship", "Trail", "Emotes", "Cosmetics", "UserChanged"}));
  EXPECT_EQ(profile->UserId(), "user-1");
  EXPECT_EQ(profile->BackendId(), "backend-user-1");
  EXPECT_EQ(profile->DisplayName(), "Racer user-1");
  EXPECT_EQ(profile->AvatarId(), "avatar-user-1");
  EXPECT_EQ(profile->Tier(), "Silver");
  EXPECT_EQ(onboarding->State(), EManagerState::Ready) << "the onboarding state loaded with the user";
  EXPECT_TRUE(root->AllManagersFullyInitialized());
}

TEST_F(ProfileManagerTest, AnswersOfOtherRequestsOrWithoutProfilesAreNotTaken) {
  profiles->answerAtOnce = false;
  auth->SignIn("user-1");
  Tick();
  // Another screen's request, answered with a profile: not ours.
  profiles->requests.push_back({{"user-1"}, std::any(std::string("FriendsScreen"))});
  // Index 0 is the manager's own request, still open, and index 1 is the one the test pushed. Both
  // ask for user-1, so only the context string tells them apart.
  profiles->Answer(1);
  EXPECT_EQ(profile->State(), EManagerState::Initialising);
  EXPECT_TRUE(profile->IsFetchingProfile());

  auto empty = std::make_shared<ProfileRecords::PublicProfilesResult>();
  // emplace creates the list but leaves it empty, which stands for an answer that succeeded yet
  // carries no profile.
  empty->Profiles.emplace();
  profiles->AnswerWith(0, empty, Profiles::UserProfileError::None);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "Error getting our public profileNone"))
      << "no profile is an error even without an error code";
  EXPECT_FALSE(profile->IsFetchingProfile());

  profiles->answerAtOnce = true;
  Tick(118);
  EXPECT_EQ(profiles->requests.size(), 2u);
  Tick(4);
  EXPECT_EQ(profiles->requests.size(), 3u) << "asked again 2 s later";
  EXPECT_EQ(profile->State(), EManagerState::Ready);
}

TEST_F(ProfileManagerTest, SigningOutDropsTheProfileAtOnce) {
  SignIn("user-1");
  ASSERT_EQ(profile->UserId(), "user-1");
  // No Tick follows, so the fields have to fall back to their defaults within the sign-out call
  // itself.
  auth->SignOut();
  EXPECT_EQ(profile->UserId(), "");
  EXPECT_EQ(profile->DisplayName(), "Aerorig Racer");
  EXPECT_EQ(profile->Tier(), "Base");
  EXPECT_EQ(profile->UserIdSimpleHash(), 17);
  EXPECT_FALSE(saves->SetValue("SKV_TEST", "x")) << "the store refuses writes until the next profile";
  EXPECT_EQ(profile->State(), EManagerState::Ready) << "never set back";
}

TEST_F(ProfileManagerTest, ALateProfileOfAnAccountThatSignedOutIsNotCached) {
  profiles->answerAtOnce = false;
  auth->SignIn("user-1");
  Tick();
  ASSERT_EQ(profiles->requests.size(), 1u);
  // The request for user-1 is still open here. The one-at-a-time rule must not hold back the new
  // account, so its request goes out on the next frame.
  auth->SwitchTo("user-2");
  Tick();
  ASSERT_EQ(profiles->requests.size(), 2u) << "the new account is asked for at once";

  profiles->Answer(0);  // user-1's answer comes in late
  EXPECT_EQ(profile->UserId(), "") << "user-2 is signed in: user-1's profile must not become ours";
  EXPECT_TRUE(listener.calls.empty()) << "no records were loaded for the wrong user";
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[Profile] Ignoring the profile of user-1"));

  profiles->Answer(1);
  EXPECT_EQ(profile->UserId(), "user-2");
}

TEST_F(ProfileManagerTest, AnAnswerWithAStrangersProfileEndsTheRequestAndTheProfileIsAskedForAgain) {
  profiles->answerAtOnce = false;
  auth->SignIn("user-1");
  Tick();
  ASSERT_EQ(profiles->requests.size(), 1u);
  auto stranger = std::make_shared<ProfileRecords::PublicProfilesResult>();
  stranger->Profiles.emplace();
  stranger->Profiles->push_back(MakeProfile("user-9"));
  // The error code is None and the list is not empty, so only comparing the user id can reject
  // this answer. The fetching flag must clear all the same, or the retry below would be held back.
  profiles->AnswerWith(0, stranger, Profiles::UserProfileError::None);
  EXPECT_FALSE(profile->IsFetchingProfile()) << "no answer to this request is still to come";
  EXPECT_EQ(profile->UserId(), "");

  Tick(118);
  EXPECT_EQ(profiles->requests.size(), 1u);
  Tick(4);
  ASSERT_EQ(profiles->requests.size(), 2u) << "asked again after the usual 2 s";
  profiles->Answer(1);
  EXPECT_EQ(profile->UserId(), "user-1");
  EXPECT_EQ(profile->State(), EManagerState::Ready);
  EXPECT_TRUE(root->AllManagersFullyInitialized());
}

TEST_F(ProfileManagerTest, ARequestThatIsNeverAnsweredTimesOutAndIsSentAgain) {
  profiles->answerAtOnce = false;
  auth->SignIn("user-1");
  Tick();
  ASSERT_EQ(profiles->requests.size(), 1u);
  // 1 + 590 = 591 frames are still inside the wait and 611 are past it, which puts the time-out
  // near ten seconds at 60 frames per second.
  Tick(590);
  EXPECT_EQ(profiles->requests.size(), 1u) << "still waiting before the time-out";
  Tick(20);
  ASSERT_EQ(profiles->requests.size(), 2u);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[Profile] No answer to the profile request"));
  profiles->Answer(1);
  EXPECT_EQ(profile->State(), EManagerState::Ready);
  EXPECT_TRUE(root->AllManagersFullyInitialized());

  profiles->Answer(0);  // the first answer comes after all: the same user, nothing breaks
  EXPECT_EQ(profile->UserId(), "user-1");
}

TEST_F(ProfileManagerTest, ProfileUpdatesAreTakenOnlyForTheSignedInAccount) {
  SignIn("user-1");
  listener.calls.clear();

  profiles->CompleteUpdate(MakeProfile("user-9", "Somebody"));
  EXPECT_EQ(profile->UserId(), "user-1");
  EXPECT_TRUE(listener.calls.empty());

  profiles->CompleteUpdate(MakeProfile("user-1", "Renamed"));
  EXPECT_EQ(profile->DisplayName(), "Renamed");
  EXPECT_EQ(listener.calls.back(), "UserChanged");

  std::size_t asked = profiles->requests.size();
  // The new request must appear without a Tick, so a failed update does not wait for the
  // two-second retry.
  profiles->CompleteUpdate(std::nullopt, Profiles::UserProfileError::Network);
  EXPECT_EQ(profiles->requests.size(), asked + 1) << "a failed update asks for the profile again";
}

TEST_F(ProfileManagerTest, ANewUserStartsFromDefaultRecordsNotThePreviousUsers) {
  SignIn("user-a");
  profile->UpdateStat(EPlayerStats::GamesPlayed, 5, false);
  profile->UpdateStat(EPlayerStats::Speed, 42, true);
  profile->UpdateEquippedCosmetic(ShipItem::SHIP::UFO, true);
  profile->SetCameraPermissionFlag(true);

  auth->SwitchTo("user-b");
  Tick();
  ASSERT_EQ(profile->UserId(), "user-b");
  EXPECT_EQ(profile->GetStats().Public.GamesPlayed, 0);
  EXPECT_EQ(profile->GetStats().Private.Speed, 0.0f);
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, ShipItem::SHIP::AERORIG);
  EXPECT_FALSE(profile->GetCameraPermissionFlag());

  // Saving writes under the signed-in user's key, so stats left over from user-a would land in
  // user-b's record here. A find result of npos means the text is absent.
  saves->Save(profile->GetStats());  // what entering the hub does
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-bSKV_STATS").find("\"g\":5"), std::string::npos);
  EXPECT_NE(Platform::Preferences::GetString("RELuser-aSKV_STATS").find("\"g\":5"), std::string::npos);

  auth->SwitchTo("user-a");
  Tick();
  EXPECT_EQ(profile->GetStats().Public.GamesPlayed, 5) << "user-a's own records come back";
  EXPECT_EQ(profile->GetEquippedCosmetics().Ship, ShipItem::SHIP::UFO);
  EXPECT_TRUE(profile->GetCameraPermissionFlag());
}

TEST_F(ProfileManagerTest, StoredRecordsHaveTheirJsonForm) {
  SignIn("user-1");
  profile->SetPushPermissionFlag(true);
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_PERMISSIONS"), R"({"c":false,"p":true})");
  profile->UpdateStat(EPlayerStats::Wins, 2, true);
  // The whole text is compared, so renaming or reordering a field fails here. Public uses the
  // short keys g and p while Private spells its names out, and a float keeps its .0 even when it
  // is zero.
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_STATS"),
            R"({"Public":{"g":0,"p":0},"Private":{"Wins":2,"Tokens":0,"Collisions":0,"Boosts":0,"GamesPlayedInParty":0,"Distance":0.0,"Speed":0.0,"Grind":0.0,"Rank":0.0,"CompletedRaces":0}})");
}

TEST_F(ProfileManagerTest, EmptyBracesOrABrokenStatsRecordLeaveTheStatsAlone) {
  Platform::Preferences::SetString("RELuser-1SKV_STATS", "{}");
  SignIn("user-1");
  profile->UpdateStat(EPlayerStats::Boosts, 3, false);
  // This text is valid JSON, but g is not a number, so it cannot be read as stats. The user stays
  // the same, so the Boosts counted in memory remain 3; a change of user would start from defaults
  // instead.
  Platform::Preferences::SetString("RELuser-1SKV_STATS", "{\"Public\": {\"g\": \"many\"}}");
  profiles->CompleteUpdate(MakeProfile("user-1"));  // the same user again: the record reloads
  EXPECT_EQ(profile->GetStats().Private.Boosts, 3);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[SaveManager] loading a record failed"));
}

TEST(PlayerStats, UpdateRules) {
  struct Case {
    EPlayerStats stat;
    float before;
    float value;
    float expected;
  };
  // Speed and Grind keep the larger value: 4.0 with 3.5 stays 4.0. Rank is capped at 1, so 0 with
  // 2 gives 1. Distance adds up as a float, 1.5 + 2.25 = 3.75. The integer counters drop the
  // fraction toward zero: 2.9 takes a placement of 1 to 3, and -1.7 moves Collisions from 0 to -1,
  // not -2.
  const Case cases[] = {
      {EPlayerStats::Speed, 4.0f, 3.5f, 4.0f},       {EPlayerStats::Speed, 4.0f, 4.5f, 4.5f},
      {EPlayerStats::Grind, 1.0f, 2.0f, 2.0f},       {EPlayerStats::Rank, 0.0f, 2.0f, 1.0f},
      {EPlayerStats::Distance, 1.5f, 2.25f, 3.75f},  {EPlayerStats::Placement, 1.0f, 2.9f, 3.0f},
      {EPlayerStats::Collisions, 0.0f, -1.7f, -1.0f}, {EPlayerStats::GamesPlayed, 2.0f, 1.0f, 3.0f},
  };
  for (const Case& c : cases) {
    PlayerStatsHandler stats;
    auto& pub = stats.Collection().Public;
    auto& priv = stats.Collection().Private;
    // Reads back the field that belongs to the row's stat. A stat without a case gives -99, which
    // no row expects, so a new row fails until its case is added.
    auto read = [&]() -> float {
      switch (c.stat) {
        case EPlayerStats::Speed: return priv.Speed;
        case EPlayerStats::Grind: return priv.Grind;
        case EPlayerStats::Rank: return priv.Rank;
        case EPlayerStats::Distance: return priv.Distance;
        case EPlayerStats::Placement: return static_cast<float>(pub.TotalPlacement);
        case EPlayerStats::Collisions: return static_cast<float>(priv.Collisions);
        case EPlayerStats::GamesPlayed: return static_cast<float>(pub.GamesPlayed);
        default: return -99.0f;
      }
    };
    priv.Speed = priv.Grind = priv.Rank = priv.Distance = c.before;
    pub.TotalPlacement = pub.GamesPlayed = static_cast<std::int32_t>(c.before);
    priv.Collisions = static_cast<std::int32_t>(c.before);
    stats.UpdateStatistic(c.stat, c.value);
    EXPECT_FLOAT_EQ(read(), c.expected) << Platform::EnumName(c.stat) << " " << c.before << " + " << c.value;
  }
  PlayerStatsHandler wraps;
  // This is the largest 32-bit integer, so adding 1 must give the smallest. Signed overflow is
  // undefined in C++, so a plain signed addition would not guarantee that result.
  wraps.Collection().Private.Wins = 2147483647;
  wraps.UpdateStatistic(EPlayerStats::Wins, 1);
  EXPECT_EQ(wraps.Collection().Private.Wins, -2147483647 - 1) << "counters wrap like the game's 32-bit integers";
}

TEST(PlayerStats, AveragePlacementAndPublicForms) {
  PlayerStatsHandler::PublicStats stats;
  // Starting at 0 lets the -1 below show that the output is written even when the call returns
  // false for zero games.
  float average = 0;
  EXPECT_FALSE(stats.CalcAveragePlacement(average));
  EXPECT_EQ(average, -1.0f);
  // The average is TotalPlacement divided by GamesPlayed, held between 1 and 6: 27 / 3 = 9 becomes
  // 6, 2 / 4 = 0.5 becomes 1, and 10 / 4 = 2.5 passes unchanged.
  stats = {3, 27};
  EXPECT_TRUE(stats.CalcAveragePlacement(average));
  EXPECT_EQ(average, 6.0f);
  stats = {4, 2};
  EXPECT_TRUE(stats.CalcAveragePlacement(average));
  EXPECT_EQ(average, 1.0f);
  stats = {4, 10};
  stats.CalcAveragePlacement(average);
  EXPECT_FLOAT_EQ(average, 2.5f);

  EXPECT_EQ(stats.ConvertToLegacyStringRepresentation(), (std::vector<std::string>{"4", "10"}));
  auto fromArray = PlayerStatsHandler::PublicStats::ConvertFromIntArray({7, 21});
  EXPECT_EQ(fromArray.GamesPlayed, 7);
  EXPECT_EQ(fromArray.TotalPlacement, 21);
  auto fromPresence = PlayerStatsHandler::PublicStats::TryParseFromDictionary(
      {{"GamesPlayed", "12"}, {"TotalPlacement", "x9"}, {"GAME_STATE", "MainMenu"}});
  EXPECT_EQ(fromPresence.GamesPlayed, 12);
  EXPECT_EQ(fromPresence.TotalPlacement, 0) << "a value that is not an integer stays 0";
  auto bytes = stats.Serialize();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"g":4,"p":10})");
  auto back = PlayerStatsHandler::PublicStats::Deserialize(bytes);
  EXPECT_EQ(back.GamesPlayed, 4);
  EXPECT_EQ(back.TotalPlacement, 10);
}

TEST(UserIdSimpleHash, SeventeenThenTimesThirtyOnePlusEachUtf8Byte) {
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string()), 17);
  // A missing id gives 0 while an empty one gives the starting 17, so the two can be told apart.
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::nullopt), 0);
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string("a")), 17 * 31 + 97);
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string("ab")), (17 * 31 + 97) * 31 + 98);
  // A long id wraps at 32 bits.
  std::uint32_t expected = 17;
  // Unsigned arithmetic makes the wrap well defined, and the cast keeps a byte of 0x80 or more
  // from turning negative where char is signed.
  for (char c : std::string("0f8fad5b-d9cb-469f-a165-70867728950e")) expected = expected * 31u + static_cast<unsigned char>(c);
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string("0f8fad5b-d9cb-469f-a165-70867728950e")),
            static_cast<std::int32_t>(expected));
  // "é" composed and decomposed are one id after normalisation.
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string("\xC3\xA9")), ProfileManager::UserIdSimpleHash(std::string("e\xCC\x81")));
  // Both spellings hash as the composed bytes C3 A9: (527 + 195) * 31 + 169 = 22551.
  EXPECT_EQ(ProfileManager::UserIdSimpleHash(std::string("\xC3\xA9")), (17 * 31 + 0xC3) * 31 + 0xA9);
}
