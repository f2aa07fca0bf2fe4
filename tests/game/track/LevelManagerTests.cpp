// The levels: the filter, the next level with its wrap, the target and the switch with the
// listeners' order, a new target during a load, and the level weights in the preferences.

#include <gtest/gtest.h>

#include "game/core/GameCoreFixture.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace {

using SKV::LevelConfig;
using SKV::LevelFilter;
using SKV::Managers::LevelManager;

// Every callback goes into one list as text, so a single comparison checks the order between
// different callbacks as well as their arguments.
class RecordingLevels : public SKV::Managers::ILevelManagerListener {
 public:
  void OnTargetLevelChanged(const LevelConfig* oldTarget, const LevelConfig* newTarget) override {
    calls.push_back("target " + Name(oldTarget) + ">" + Name(newTarget));
  }
  void OnLevelLoad(const LevelConfig* level) override { calls.push_back("load " + Name(level)); }
  void OnLevelLoaded(const LevelConfig* level) override { calls.push_back("loaded " + Name(level)); }
  void OnLevelUnload(const LevelConfig* level) override { calls.push_back("unload " + Name(level)); }
  void OnLevelUnloaded(const LevelConfig* level) override { calls.push_back("unloaded " + Name(level)); }

  // A missing level is written as "-". Setting R as the target when there was none therefore
  // records "target ->R", which is "target ", "-", ">" and "R" joined.
  static std::string Name(const LevelConfig* level) { return level ? level->Scene : "-"; }
  std::vector<std::string> calls;
};

LevelConfig Level(const std::string& scene, bool approved = true, bool multiplayer = true) {
  LevelConfig level;
  level.Scene = scene;
  level.IsApproved = approved;
  level.IsMultiplayer = multiplayer;
  return level;
}

class LevelManagers : public GameCoreTests::GameCoreFixture {
 protected:
  LevelManagers() {
    // The scenes need no content. Only their names and loaded state matter here, so each is
    // registered with an empty builder.
    for (const char* scene : {"Persistent", "P", "Q", "R"})
      Platform::SceneManager::RegisterScene(scene, [](Platform::Scene&) {});
    // This scene is not in the level list, so it stays beside whatever level is loaded and the
    // manager has no current level at the start.
    Platform::SceneManager::LoadScene("Persistent");
    SKV::GameManagerConfig config;
    // P and R pass the approved multiplayer filter. Q is unapproved, so indices 0 and 2 are the
    // ones the shared filter lets through.
    config.LevelManagerConfig.Levels = {Level("P"), Level("Q", false), Level("R")};
    levels.Initialise(config);
    levels.AddListener(&recorder);
  }

  // Levels are known by their address in the manager's own list, so the tests must take pointers
  // from there. Such a pointer is good only until the next Initialise replaces the list.
  const LevelConfig* At(int index) const { return &levels.Levels()[static_cast<std::size_t>(index)]; }

  LevelManager levels;
  RecordingLevels recorder;
};

TEST_F(LevelManagers, TheFilterAndTheNextLevelWithItsWrap) {
  const LevelFilter shared = LevelFilter::ApprovedMultiplayerFilter();
  EXPECT_EQ(levels.GetLevels(shared), (std::vector<const LevelConfig*>{At(0), At(2)}));
  EXPECT_EQ(levels.GetLevels({}).size(), 3u) << "a filter with both cleared lets every level through";
  // From 0 the search skips Q at 1 and stops at R. From 2 it runs off the end and wraps to P at 0.
  EXPECT_EQ(levels.GetNextLevelId(0, shared), 2);
  EXPECT_EQ(levels.GetNextLevelId(2, shared), 0);
  // An index of -1, the id of no level, starts the search before the first entry, so index 0
  // itself can be the answer.
  EXPECT_EQ(levels.GetNextLevelId(-1, shared), 0);
  EXPECT_EQ(levels.GetLevelId(At(1)), 1);
  LevelConfig stranger = Level("P");
  EXPECT_EQ(levels.GetLevelId(&stranger), -1) << "the same values are not the listed level";

  SKV::GameManagerConfig config;
  config.LevelManagerConfig.Levels = {Level("P", false), Level("Q"), Level("R", true, false)};
  LevelManager single;
  single.Initialise(config);
  // Only Q at index 1 passes: P is not approved and R is not multiplayer. Starting at 1 also gives
  // 1, so the search goes full circle and may come back to the level it started from.
  for (int start : {-1, 0, 1, 2}) EXPECT_EQ(single.GetNextLevelId(start, shared), 1) << start;
  config.LevelManagerConfig.Levels = {Level("P", false)};
  LevelManager none;
  none.Initialise(config);
  EXPECT_EQ(none.GetNextLevelId(0, shared), -1);
}

TEST_F(LevelManagers, ASwitchUnloadsTheCurrentLevelAndLoadsTheTarget) {
  levels.SetTargetLevel(At(0));
  levels.SwitchToTargetLevel();
  // The change is flagged as soon as it is asked for, while the scenes only finish loading over
  // the following ticks.
  EXPECT_TRUE(levels.IsChangingLevel());
  Tick(3);
  ASSERT_EQ(levels.CurrentLevel(), At(0));
  EXPECT_EQ(levels.TargetLevel(), nullptr) << "cleared once loaded";
  EXPECT_TRUE(levels.IsLevelLoaded());
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[LevelManager] Set target level: P"));

  // Drops the entries of the first switch, so the comparison below covers the second one alone.
  recorder.calls.clear();
  levels.SetTargetLevel(At(2));
  levels.SwitchToTargetLevel();
  levels.SwitchToTargetLevel();  // ignored while changing
  Tick(3);
  // The load entry carries P, the level being left, and only the loaded entry names R. The second
  // switch call adds nothing, and clearing the target after the load gives no target entry either.
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"target ->R", "unload P", "load P", "unloaded P", "loaded R"}));
  EXPECT_EQ(levels.CurrentLevel(), At(2));
  EXPECT_FALSE(Platform::SceneManager::IsSceneLoaded("P"));
  EXPECT_TRUE(Platform::SceneManager::IsSceneLoaded("R"));
}

TEST_F(LevelManagers, ANewTargetDuringALoadEndsOnTheNewTarget) {
  levels.SetTargetLevel(At(0));
  levels.LoadTargetLevel();
  // No tick has run since the load began, so P is still loading when the target moves to R.
  levels.SetTargetLevel(At(2));
  // One tick more than the plain switches get, because P has to finish loading before it gives way
  // to R.
  Tick(4);
  EXPECT_EQ(levels.CurrentLevel(), At(2));
  EXPECT_FALSE(levels.IsChangingLevel());
  EXPECT_FALSE(Platform::SceneManager::IsSceneLoaded("P")) << "the intermediate level is unloaded";
  EXPECT_TRUE(Platform::SceneManager::IsSceneLoaded("R"));
}

// A second Initialise replaces the list the current and target levels were taken from: a level
// still listed is held on to in the new list, one that is not reads as none.
TEST_F(LevelManagers, ANewListKeepsTheLevelsItStillHasAndForgetsTheOthers) {
  levels.SetTargetLevel(At(0));
  levels.SwitchToTargetLevel();
  Tick(3);
  ASSERT_EQ(levels.CurrentLevel(), At(0));
  levels.SetTargetLevel(At(2));

  SKV::GameManagerConfig config;
  // P moves from index 0 to 1. Keeping the old index would give R and keeping the old pointer
  // would point into the replaced list, so the level has to be found again in the new one.
  config.LevelManagerConfig.Levels = {Level("R"), Level("P")};
  levels.Initialise(config);
  ASSERT_NE(levels.CurrentLevel(), nullptr);
  EXPECT_EQ(levels.CurrentLevel(), At(1));
  EXPECT_EQ(levels.CurrentLevel()->Scene, "P");
  ASSERT_NE(levels.TargetLevel(), nullptr);
  EXPECT_EQ(levels.TargetLevel()->Scene, "R");

  // Neither P nor R is listed any more, so both the current level and the target are dropped.
  config.LevelManagerConfig.Levels = {Level("Q")};
  levels.Initialise(config);
  EXPECT_EQ(levels.CurrentLevel(), nullptr);
  EXPECT_EQ(levels.TargetLevel(), nullptr);
  // Asking for the id of no level is allowed and gives -1, the same answer as for an unlisted
  // level.
  EXPECT_EQ(levels.GetLevelId(levels.CurrentLevel()), -1);
}

TEST_F(LevelManagers, ALevelThatIsNotListedIsNoTarget) {
  // Its values equal those of the listed P, but its address is outside the list, so it is refused
  // with a warning and the target stays empty.
  const LevelConfig stranger = Level("P");
  levels.SetTargetLevel(&stranger);
  EXPECT_EQ(levels.TargetLevel(), nullptr);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "is not one of the levels"));
}

TEST_F(LevelManagers, UnloadingWithoutALevelChangesNothing) {
  levels.SetTargetLevel(At(2));
  // Setting the target recorded an entry of its own, which has to go before the list can show that
  // the unloads notify nobody.
  recorder.calls.clear();
  levels.UnloadCurrentLevel();
  // Level P is listed but was never loaded, so there is nothing to unload and no change begins.
  levels.UnloadLevelAsync(At(0));
  EXPECT_EQ(levels.TargetLevel(), At(2)) << "no current level: the target stays";
  EXPECT_FALSE(levels.IsChangingLevel());
  EXPECT_TRUE(recorder.calls.empty());
  // Unlike the plain unload above, this one drops the target even when there is no current level.
  levels.UnloadAndResetTargetLevel();
  EXPECT_EQ(levels.TargetLevel(), nullptr);
}

TEST_F(LevelManagers, TheWeightsLiveInTheUsersPreferences) {
  Boot();
  SignIn("racer-1");
  SKV::LevelSelectWeighting weights;
  weights.Weights = {{"P", 0}, {"R", 2}};
  ASSERT_TRUE(weights.Save(*saves));
  // The weights sit in a map sorted by scene name, so the stored text has a fixed order. A weight
  // of 0 is written out, not left off.
  EXPECT_EQ(saves->GetValue(SKV::LevelSelectWeighting::SAVE_KEY), R"({"P":0,"R":2})");

  SKV::LevelSelectWeighting loaded;
  ASSERT_TRUE(loaded.Load(*saves));
  EXPECT_EQ(loaded.Weights, weights.Weights);
  saves->SetValue(SKV::LevelSelectWeighting::SAVE_KEY, "{not json");
  EXPECT_FALSE(loaded.Load(*saves)) << "the damage is reported";
  EXPECT_EQ(loaded.Weights, weights.Weights) << "a value that does not parse keeps the weights";
  saves->SetValue(SKV::LevelSelectWeighting::SAVE_KEY, "");
  EXPECT_TRUE(loaded.Load(*saves));
  EXPECT_TRUE(loaded.Weights.empty());
}

TEST_F(LevelManagers, UnreadableWeightsAreReportedAndLoggedBeforeTheyAreReplaced) {
  Boot();
  SignIn("racer-1");
  // The values fail at different depths: broken JSON, an array, a bare number, a text weight, a
  // fraction, and two numbers outside 32 bits. 4294967297 is 2^32 + 1 and would turn into 1 if it
  // were cut down. The last value has a good P before the bad R, so a load must check everything
  // before it changes anything.
  const char* unreadable[] = {"{not json", "[1, 2]", "7", R"({"P": "many"})", R"({"P": 1.5})",
                              R"({"P": 4294967297})", R"({"P": 1, "R": -2147483649})"};
  for (const char* stored : unreadable) {
    SKV::LevelSelectWeighting weights;
    // A weight of 4 appears in none of the stored values, so a partly applied load would show.
    weights.Weights = {{"P", 4}};
    saves->SetValue(SKV::LevelSelectWeighting::SAVE_KEY, stored);
    EXPECT_FALSE(weights.Load(*saves)) << stored;
    EXPECT_EQ(weights.Weights, (std::map<std::string, std::int32_t>{{"P", 4}})) << stored;
  }
  // Each failed load logs one error, so the count equals the number of stored values.
  EXPECT_EQ(console.Count(Platform::LogType::Error, "[LevelManager] Level weights not read"), std::size(unreadable));

  // The levels' own record goes through the save manager; saving over damage says what it replaces.
  levels.LevelSelectWeights.Weights = {{"R", 3}};
  // The store still holds the last unreadable value of the loop, but this record never tried to
  // read it, so it is replaced without a warning.
  EXPECT_TRUE(levels.SaveLevelSelectWeights());
  EXPECT_EQ(saves->GetValue(SKV::LevelSelectWeighting::SAVE_KEY), R"({"R":3})");
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "[LevelManager] Replacing unreadable level weights"), 0u)
      << "nothing was damaged for this record";
  saves->SetValue(SKV::LevelSelectWeighting::SAVE_KEY, "{\"P\": 1,");
  // The failed load keeps R at 3 in memory and remembers that the stored text was damaged. The
  // save that follows logs that text before overwriting it.
  EXPECT_FALSE(levels.LoadLevelSelectWeights());
  EXPECT_TRUE(levels.SaveLevelSelectWeights());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning,
                               "[LevelManager] Replacing unreadable level weights: {\"P\": 1,"));
  // The save wrote the weights kept in memory, so the store is readable again and gives back R at
  // 3.
  EXPECT_TRUE(levels.LoadLevelSelectWeights());
  EXPECT_EQ(*levels.LevelWeightsByScene(), (std::map<std::string, std::int32_t>{{"R", 3}}));
}

}  // namespace
