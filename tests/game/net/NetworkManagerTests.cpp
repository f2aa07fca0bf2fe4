// The network manager's values on one device: game versions, regions and their record, the
// random level pre-choice with its weights, and the session rank it publishes.

#include "SessionTestSupport.hpp"
#include "game/core/player/SaveManager.hpp"

using namespace SessionTests;
using SKV::Managers::APP_VERSION_COMPARISON;
using SKV::Managers::REGIONS;

TEST(NetworkManagerVersions, CompareByTheirLastPart) {
  using V = APP_VERSION_COMPARISON;
  struct Case {
    const char* local;
    const char* other;
    V expected;
  };
  // A missing part ranks below a written zero, so 1.0 is older than 1.0.0. One part, five parts, a
  // negative part or letters make the version INVALID rather than older or newer.
  for (Case c : {Case{"2.3_Debug_1.0.0", "2.3_1.0.0", V::SAME}, Case{"x_1.0.0", "y_1.0.1", V::LOCAL_OLDER},
                 Case{"x_1.2", "y_1.1.9", V::LOCAL_NEWER}, Case{"1.0", "1.0.0", V::LOCAL_OLDER},
                 Case{"abc", "1.0", V::INVALID}, Case{"1.0_", "1.0", V::INVALID}, Case{"1", "1.0", V::INVALID},
                 Case{"1.0.0.0.0", "1.0", V::INVALID}, Case{"1.-1", "1.0", V::INVALID}, Case{"", "1.0", V::INVALID}})
    EXPECT_EQ(NetworkManager::CompareAppVersions(c.local, c.other), c.expected) << c.local << " vs " << c.other;
  EXPECT_EQ(NetworkManager::GetComparableAppVersion(std::nullopt), "");
  EXPECT_EQ(NetworkManager::GetComparableAppVersion(std::string("  ")), "");
  EXPECT_EQ(NetworkManager::GetComparableAppVersion(std::string("2.3_Debug_1.0.0")), "1.0.0");
  // With nothing after the underscore the whole string comes back, which is why "1.0_" fails to
  // parse in the cases above.
  EXPECT_EQ(NetworkManager::GetComparableAppVersion(std::string("1.0_")), "1.0_");
}

namespace {

class NetworkManagerTest : public NetFixture {};

}  // namespace

// Lookups of an unlisted region fall back differently: the code becomes empty, the name and index
// become those of the first entry, and an index outside the list becomes BEST.
TEST_F(NetworkManagerTest, RegionsComeFromTheConfiguredList) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    NetworkManager& n = *a.network;
    EXPECT_EQ(n.Region(), "") << "the settings' BEST is not in the list";
    n.RegionSettingChanged(static_cast<int>(REGIONS::USAEAST));
    EXPECT_EQ(n.Region(), "us");
    EXPECT_EQ(n.GetRegionName(REGIONS::EUROPE), "Europe");
    EXPECT_EQ(n.GetRegionName(REGIONS::ASIA), "Europe") << "the first entry's name";
    EXPECT_EQ(n.GetRegionList(), (std::vector<std::string>{"Europe", "USA East"}));
    EXPECT_EQ(n.GetRegionWithIndex(1), REGIONS::USAEAST);
    EXPECT_EQ(n.GetRegionWithIndex(-1), REGIONS::BEST);
    EXPECT_EQ(n.GetRegionWithIndex(2), REGIONS::BEST);
    EXPECT_EQ(n.GetRegionIndex(REGIONS::USAEAST), 1);
    EXPECT_EQ(n.GetRegionIndex(REGIONS::ASIA), 0);
    EXPECT_TRUE(n.IsSupportedRegionCode(std::string("eu")));
    // The configured code is "us", so this match ignores case.
    EXPECT_TRUE(n.IsSupportedRegionCode(std::string("US")));
    EXPECT_FALSE(n.IsSupportedRegionCode(std::string("")));
    EXPECT_FALSE(n.IsSupportedRegionCode(std::nullopt));
    EXPECT_FALSE(n.IsSupportedRegionCode(std::string("asia")));
    // "_1.0.0" is six characters long, and it ends the string so that the version comparison reads
    // 1.0.0.
    EXPECT_EQ(n.GameVersion().substr(n.GameVersion().size() - 6), "_1.0.0");
  });

  // Without entries there is no first name to fall back to, so the name becomes "Best Region" and
  // even a region set explicitly has no code.
  SKV::GameManagerConfig empty = TestConfig();
  empty.NetworkManagerConfig.networkRegions.clear();
  GameDevice& b = AddDevice("b", empty);
  b.Run([&] {
    b.network->UpdateRegion(REGIONS::EUROPE);
    EXPECT_EQ(b.network->Region(), "");
    EXPECT_EQ(b.network->GetRegionName(REGIONS::EUROPE), "Best Region");
  });
}

TEST_F(NetworkManagerTest, TheBestRegionIsStoredPerUser) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    auto* saves = SKV::GameManager::Get<SKV::Managers::SaveManager>();
    a.network->SetBestRegion("us");
    // Save reports success without a profile although it stores nothing, so only the failing Load
    // below shows that no record exists.
    EXPECT_TRUE(a.network->Save(*saves));
    EXPECT_FALSE(a.network->Load(*saves)) << "nothing is stored without a profile";
    a.auth->SignIn("player-a");
  });
  group.Step();
  a.Run([&] {
    auto* saves = SKV::GameManager::Get<SKV::Managers::SaveManager>();
    a.network->SetBestRegion("us");
    a.network->Save(*saves);
    // Overwriting the value in memory makes the check meaningful: "us" can only return from the
    // stored record.
    a.network->SetBestRegion("eu");
    EXPECT_TRUE(a.network->Load(*saves));
    EXPECT_EQ(a.network->BestRegion(), "us");
  });
}

TEST_F(NetworkManagerTest, ARolledLevelIsPassedOverNextTimeAndStoredOnlyWhenUsed) {
  // Two of the five levels are filtered out, so a rolled id indexes the shorter list Canyon,
  // Harbour, Summit and not the list given here.
  GameDevice& a = AddDevice("a", TestConfig(),
                            {Level("Canyon"), Level("Review", true, false), Level("Solo", false), Level("Harbour"),
                             Level("Summit")});
  a.Run([&] {
    NetworkManager& n = *a.network;
    n.RollRandomLevel();
    ASSERT_GE(n.ChosenRandomLevel(), 0);
    ASSERT_LT(n.ChosenRandomLevel(), 3) << "only the approved multiplayer levels";
    // Each weight starts at 1; a roll zeroes the winner and adds 1 to the others. Rolling Harbour
    // gives {2, 0, 2}.
    std::vector<int> expected{2, 2, 2};
    expected[static_cast<std::size_t>(n.ChosenRandomLevel())] = 0;
    EXPECT_EQ(n.LevelWeights(), expected);
    EXPECT_EQ(a.levels->saves, 0) << "kept in memory until a session is made with it";
    n.SaveLevelWeights();
    const char* scenes[] = {"Canyon", "Harbour", "Summit"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.levels->stored.at(scenes[i]), expected[static_cast<std::size_t>(i)]);

    // The picked track cannot come up again at once.
    const int before = n.ChosenRandomLevel();
    for (int i = 0; i < 20; ++i) {
      // A roll reads the stored weights, so they are put back before each pass. If the zero were
      // ignored, twenty even rolls would miss this level with a chance of only (2/3)^20, about
      // 0.0003.
      a.levels->stored = {{"Canyon", 1}, {"Harbour", 1}, {"Summit", 1}};
      a.levels->stored[scenes[before]] = 0;
      n.RollRandomLevel();
      EXPECT_NE(n.ChosenRandomLevel(), before);
    }
  });
}

TEST_F(NetworkManagerTest, StoredWeightsBelowZeroOrAllZeroStillGiveALevel) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    NetworkManager& n = *a.network;
    a.levels->stored = {{"Canyon", -1000}, {"Harbour", 0}, {"Summit", 3}};
    n.LoadLevelWeights();
    // Negative weights are clamped to 0 on loading. Summed as stored, they would total -997 and
    // leave no usable range to draw from.
    EXPECT_EQ(n.LevelWeights(), (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(n.TotalLevelWeightings(), 3);
    for (int i = 0; i < 10; ++i) {
      a.levels->stored = {{"Canyon", -1000}, {"Harbour", 0}, {"Summit", 3}};
      n.RollRandomLevel();
      EXPECT_EQ(n.ChosenRandomLevel(), 2) << "a negative weight never wins";
    }
    // Sixty even rolls over three levels leave one out less than once in ten billion runs, so the
    // set comparison is stable despite the randomness.
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
      a.levels->stored = {{"Canyon", 0}, {"Harbour", 0}, {"Summit", 0}};
      n.RollRandomLevel();
      picked.insert(n.ChosenRandomLevel());
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2})) << "all zero: any level";
    a.levels->stored.clear();
    n.LoadLevelWeights();
    EXPECT_EQ(n.LevelWeights(), (std::vector<int>{1, 1, 1})) << "new scenes start at 1";
    EXPECT_EQ(a.levels->weights.size(), 3u);
  });
}

TEST_F(NetworkManagerTest, AnUnreadableWeightRecordIsReportedAndTheRollStartsFromEvenWeights) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    NetworkManager& n = *a.network;
    // Uneven weights are loaded first so that any left over after the failed read would show up as
    // something other than {1, 1, 1}.
    a.levels->stored = {{"Canyon", 9}, {"Harbour", 0}, {"Summit", 0}};
    n.LoadLevelWeights();
    a.levels->storedUnreadable = true;
    n.LoadLevelWeights();
    EXPECT_EQ(n.LevelWeights(), (std::vector<int>{1, 1, 1})) << "not the weights left from before";
  });
  EXPECT_EQ(LoggedCount("[NetworkManager] Stored level weights unreadable"), 1);
}

TEST_F(NetworkManagerTest, ChosenLevelsMustBeInTheFullList) {
  GameDevice& a = AddDevice("a");
  a.Run([&] {
    a.network->SetChosenLevel(2);
    EXPECT_EQ(a.network->ChosenLevel(), 2);
    // -1 and 3 lie just outside the valid ids 0 to 2. A rejected id leaves the earlier choice in
    // place instead of resetting it.
    for (int bad : {-1, 3, 1000}) {
      EXPECT_FALSE(a.network->IsValidLevelId(bad));
      a.network->SetChosenLevel(bad);
      EXPECT_EQ(a.network->ChosenLevel(), 2);
    }
  });
}

TEST_F(NetworkManagerTest, TheBossPublishesTheSessionRankOnTheTenTimesScale) {
  GameDevice& a = AddDevice("a");
  a.Run([&] { a.network->PlayGameInNewSession(); });
  // The rank is published only by the boss of a running session, so both conditions are asserted
  // before anything is read.
  ASSERT_TRUE(RunUntil([&] { return InRace(a); }, 8.0f));
  ASSERT_TRUE(a.Player()->Boss);
  NetworkRunner* runner = a.Player()->Runner();
  // Properties reach the session info with a delay, so time runs before each read. A key that was
  // never published makes at() throw.
  auto published = [&](const char* key) {
    group.Run(0.2f);
    return runner->SessionInfo().properties.at(key);
  };
  a.Run([&] {
    a.Player()->raceRank = 3;
    a.network->CalculateGameRank();
  });
  // The one human racer has rank 3, so the average is 3 and the published value 3 x 10 = 30.
  EXPECT_EQ(published("rank"), 30);
  // Halves round to the even neighbour: 42.5 gives 42 and 43.5 gives 44. Rounding up would give 43
  // for the first, truncating 43 for the second.
  for (auto [rank, expected] : {std::pair{42.5f, 42}, std::pair{43.5f, 44}}) {
    a.Run([&] {
      a.network->SessionRank = rank;
      a.network->ResubmitProperties();
    });
    EXPECT_EQ(published("rank"), expected) << rank;
  }
  a.Run([&] {
    a.network->ChangeGameStatus(SKV::Managers::SESSION_STATUS::STARTED);
    a.network->ChangeGameTime(19.9f);
  });
  EXPECT_EQ(published("play"), 1);
  // The time is cut to whole seconds, unlike the rank; rounding would publish 20.
  EXPECT_EQ(published("time"), 19);
  EXPECT_TRUE(a.network->IsSessionStarted);
  EXPECT_TRUE(a.network->HasStartedGame());

  // Only bots left: no NaN, the rank is 0.
  a.Run([&] {
    a.Player()->IsBot = true;
    a.network->CalculateGameRank();
  });
  EXPECT_EQ(a.network->SessionRank, 0.0f);
  EXPECT_EQ(published("rank"), 0);

  // A device that is not the boss writes nothing.
  a.Run([&] {
    a.Player()->Boss = false;
    a.network->SessionRank = 77.0f;
    a.network->ResubmitProperties();
  });
  // The 0 is left from the bots-only step; a write by this device would show 77.
  EXPECT_EQ(published("rank"), 0);
}
