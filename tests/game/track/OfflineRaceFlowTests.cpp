// An offline race through the game flow on a shipped track: the real managers and race
// states, the track loaded as a level, a bot in the scene and the player's ship flown by the
// bot driver, from the set-up to the results and back to the set-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/race/LevelCompleteState.hpp"
#include "game/core/states/race/NotStartedState.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/RacerTemplate.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace {

using namespace SKV;
using namespace SKV::Managers;

// The fixture is itself the state listener, so the states the game passes through are collected in
// order while a test ticks.
class OfflineRaceFlow : public GameCoreTests::EngineFixture, public IStateManagerListener {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RacerTemplate::Register(error)) << error;
    // Ships pass through each other, so the field cannot block or push the ship whose lap a test
    // waits for.
    Platform::Physics::IgnoreLayerCollision(RacerTemplate::kShipLayer, RacerTemplate::kShipLayer, true);
    // A fixed seed makes the random choices, such as the bots' delays, repeat from run to run.
    Platform::Random::InitState(5);
    // The scene name must match the Scene of the level configured below, because that is how the
    // level finds its track.
    ASSERT_TRUE(TrackBuilder::RegisterScene("oval"));
    Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
    // The managers are created by name, so the real ones are registered under the names the game
    // asks for.
    GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
    GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
    RegisterCoreGameSystems();
    // Placeholders fill the names that are still free, so this has to follow the real
    // registrations.
    PlaceholderGameSystem::RegisterForMissingManagers();
    GameManagerConfig config;
    config.ShipManagerConfig.ShipPrefab = RacerTemplate::kName;
    config.ShipManagerConfig.BotNamesFile = "BotNames";
    config.LevelManagerConfig.Levels.push_back(LevelConfig{.DisplayName = "oval", .Scene = "oval"});
    // The managers exist only once the root has been created from the finished config, so the
    // pointers are fetched after this line.
    CreateRoot(config);
    ships = GameManager::Get<ShipManager>();
    races = GameManager::Get<RaceManager>();
    levels = GameManager::Get<LevelManager>();
    states = GameManager::StateManager();
    // The tests use these pointers without checking them again. A failure here keeps the test body
    // from running.
    ASSERT_TRUE(ships && races && levels && states);
    states->AddListener(this);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed assertion, and then the pointer may still
    // be null.
    if (states) states->RemoveListener(this);
  }
  void OnStateChanged(EnumValue, EnumValue newState) override { flow.push_back(newState.ToString()); }

  // The track as the level, `bots` bots waiting in the scene (as the race command seats
  // them), ticked until the race starts.
  void StartRace(int bots) {
    // The target has to be set before the state change, because the set-up loads whatever level is
    // the target.
    levels->SetTargetLevel(&levels->Levels()[0]);
    states->ChangeState(EGameplayState::NotStarted);
    // The bots are put in before the first tick, so they are already waiting when the race gathers
    // its racers.
    for (int i = 0; i < bots; ++i) AddBot();
    // Waits at most 60 frames and reports nothing if the race has not started, so each test checks
    // the state itself.
    for (int i = 0; i < 60 && !states->IsInState(EGameplayState::Play); ++i) Tick();
  }

  std::vector<NetworkedShip*> Bots() const {
    std::vector<NetworkedShip*> bots;
    // The list holds references whose ships may be gone, so an empty one is skipped along with the
    // player's own ship.
    for (const auto& ref : ships->LoadedShips)
      if (NetworkedShip* racer = ref.Get(); racer && racer != ships->GetPlayerShip()) bots.push_back(racer);
    return bots;
  }

  static void ExpectDistinctNames(const std::vector<NetworkedShip*>& bots) {
    std::vector<std::string> names;
    for (const NetworkedShip* bot : bots) names.push_back(bot->MyName);
    // Sorting puts equal names next to each other, which is what the search for adjacent
    // duplicates needs.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << ::testing::PrintToString(names);
  }

  void AddBot() {
    const Platform::Template* racer = Platform::Realtime::NetworkTemplates::Find(RacerTemplate::kName);
    Platform::GameObject* object = Platform::Object::Instantiate(*racer);
    NetworkedShip* bot = object->GetComponent<NetworkedShip>();
    // The racer template serves players and bots alike. This flag and the driver enabled on the
    // next line are what make this one a bot.
    bot->IsBot = true;
    ShipFollowPath::EnableAI(bot->followPath.Get(), false, true);
  }

  ShipManager* ships = nullptr;
  RaceManager* races = nullptr;
  LevelManager* levels = nullptr;
  StateManager* states = nullptr;
  std::vector<std::string> flow;
};

TEST_F(OfflineRaceFlow, FromTheSetUpThroughTheRaceAndTheResultsBackToTheSetUp) {
  StartRace(1);
  ASSERT_TRUE(states->IsInState(EGameplayState::Play)) << "offline, the race starts once the track has loaded";
  ASSERT_EQ(ships->LoadedShips.size(), 2u) << "the player and the scene's bot";
  NetworkedShip* player = ships->GetPlayerShip();
  ASSERT_NE(player, nullptr);
  // The cast checks that the race took its rules from the track and that they are lap rules, as
  // the lap count is set through them.
  auto* rules = dynamic_cast<Multilap*>(races->Rules());
  ASSERT_NE(rules, nullptr);
  // The lap count can still be changed once the race runs. One lap keeps the test short.
  rules->MultilapConfig.TotalLaps = 1;
  for (const auto& ref : ships->LoadedShips) EXPECT_TRUE(ref->shipControl->HasShipStarted()) << ref->MyName;
  // Hands the player's ship to the bot driver, since nobody steers in a test and the race would
  // not end.
  player->AIControl();

  // One lap; the player's finish ends its race at once.
  int frames = 0;
  // 60 * 120 frames are two minutes of game time, so a ship that never finishes fails the
  // assertion below and does not hang the test.
  while (!states->IsInState(EGameplayState::LevelComplete) && frames < 60 * 120) {
    Tick();
    ++frames;
  }
  ASSERT_TRUE(states->IsInState(EGameplayState::LevelComplete));
  EXPECT_TRUE(player->shipControl->HasFinishedLevel);
  const Ship& ship = *player->shipControl.Get();
  // Exactly one lap must be counted before the first lap time below means anything.
  ASSERT_EQ(ship.myLapCount, 1);
  EXPECT_GT(ship.lapTime[0], 3.0f) << "a whole lap of the oval";
  EXPECT_TRUE(races->HasPlayedGame);

  // The results count down their 11 s, then the set-up runs again on the same level.
  const auto& results = states->GameplayMainState().LevelComplete();
  // Checked against 10 and not 11, which leaves room for the time that has already run off.
  EXPECT_GT(results.CountdownTime(), 10.0f);
  // 12 s is one more than the countdown, enough to see the results end by themselves.
  for (int i = 0; i < 60 * 12 && states->IsInState(EGameplayState::LevelComplete); ++i) Tick();
  EXPECT_FALSE(states->IsInState(EGameplayState::LevelComplete));
  // The set-up after the results keeps the level, so the pointer still leads to the first entry of
  // the list.
  EXPECT_EQ(levels->CurrentLevel(), &levels->Levels()[0]);
  EXPECT_NE(std::find(flow.begin(), flow.end(), "EGameplayState.Play"), flow.end());
}

TEST_F(OfflineRaceFlow, EveryRacerIsPlacedFromTheStartUntilTheFirstFinish) {
  StartRace(5);
  ASSERT_TRUE(states->IsInState(EGameplayState::Play));
  ASSERT_EQ(ships->LoadedShips.size(), 6u);
  auto* rules = dynamic_cast<Multilap*>(races->Rules());
  ASSERT_NE(rules, nullptr);
  rules->MultilapConfig.TotalLaps = 1;
  ships->GetPlayerShip()->AIControl();

  // The loop ends at the first finisher because finishers are ranked by their time, and the check
  // by distance holds only while everyone is still racing.
  const auto anyFinished = [&] {
    return std::any_of(ships->LoadedShips.begin(), ships->LoadedShips.end(),
                       [](const auto& ref) { return ref->LevelIsFinished; });
  };
  int frames = 0;
  for (; !anyFinished() && frames < 60 * 60; ++frames) {
    std::vector<RaceManager::RacePlacement*>* placements = races->GetRacePlacements();
    ASSERT_NE(placements, nullptr);
    ASSERT_EQ(placements->size(), 6u) << "every racer is ranked while racing, frame " << frames;
    for (std::size_t i = 0; i < placements->size(); ++i) {
      // Places count from 1 while the list counts from 0, so the leader at index 0 has place 1.
      ASSERT_EQ((*placements)[i]->Place(), static_cast<int>(i) + 1);
      // Equal distances are allowed, since racers level with each other can stand in either order.
      if (i > 0)
        ASSERT_GE((*placements)[i - 1]->RaceDistance(), (*placements)[i]->RaceDistance())
            << "the field is ranked by race distance, frame " << frames;
    }
    Tick();
  }
  EXPECT_TRUE(anyFinished()) << "a lap of the oval ends within a minute";
  // If the loop ended at once, the ranking checks inside it would have proved nothing.
  EXPECT_GT(frames, 60) << "the race ran";
}

TEST_F(OfflineRaceFlow, BotsWaitTheirStartDelaysBeforeBoostingOrSwerving) {
  StartRace(5);
  ASSERT_TRUE(states->IsInState(EGameplayState::Play));
  const std::vector<NetworkedShip*> bots = Bots();
  ASSERT_EQ(bots.size(), 5u);
  for (const NetworkedShip* bot : bots) {
    const ShipFollowPath& driver = *bot->followPath.Get();
    // The delays are drawn before the race starts, so they can be read before a further tick runs.
    EXPECT_GE(driver._boostInitialDelayTime, 4.0f) << bot->MyName;
    EXPECT_GE(driver._swerveInitialDelayTime, 3.0f) << bot->MyName;
    EXPECT_GE(driver._steerInitialDelayTime, 0.1f) << bot->MyName;
    EXPECT_LE(driver._steerInitialDelayTime, 1.0f) << bot->MyName;
  }
  // The shortest boost delay is 4 s and the shortest swerve delay 3 s of race time: a bot that
  // boosts or swerves before then skipped its start delays (and flies its first lap faster
  // than the rest).
  const float start = Platform::Time::time();
  int boosting = 0, swerving = 0;
  // Stops just short of 4 s, so even the bot with the shortest boost delay must not have boosted
  // yet.
  while (Platform::Time::time() - start < 3.9f) {
    Tick();
    for (const NetworkedShip* bot : bots) {
      if (bot->BoostAbility.Get()->BoostActive()) ++boosting;
      // The loop runs on past the shortest swerve delay, so a swerve counts only while the bot's
      // own race time is below 3 s.
      if (bot->followPath.Get()->_swerving && bot->GameTime < 3.0f) ++swerving;
    }
  }
  // The counters add up frames and not bots: one bot boosting for ten frames counts as 10.
  EXPECT_EQ(boosting, 0) << "bot frames spent boosting";
  EXPECT_EQ(swerving, 0) << "bot frames spent swerving";
  // Shows that the bots were under way, so the zero counts come from the delays and not from ships
  // that stood still.
  for (const NetworkedShip* bot : bots) EXPECT_TRUE(bot->shipControl->HasShipStarted()) << bot->MyName;
}

TEST_F(OfflineRaceFlow, TheBotsCarryDistinctNamesInEveryRace) {
  StartRace(7);
  ASSERT_TRUE(states->IsInState(EGameplayState::Play));
  ASSERT_EQ(Bots().size(), 7u);
  // With fewer names than bots a repeat could not be avoided, so the list is checked before the
  // names are compared.
  ASSERT_GE(ships->BotNames().size(), 7u) << "enough names for the field";
  ExpectDistinctNames(Bots());

  // The restart names the kept bots again.
  auto* rules = dynamic_cast<Multilap*>(races->Rules());
  ASSERT_NE(rules, nullptr);
  rules->MultilapConfig.TotalLaps = 1;
  ships->GetPlayerShip()->AIControl();
  for (int i = 0; i < 60 * 120 && !states->IsInState(EGameplayState::LevelComplete); ++i) Tick();
  ASSERT_TRUE(states->IsInState(EGameplayState::LevelComplete));
  // 15 s covers the 11 s of results and leaves time for the set-up to start the next race.
  for (int i = 0; i < 60 * 15 && !states->IsInState(EGameplayState::Play); ++i) Tick();
  ASSERT_TRUE(states->IsInState(EGameplayState::Play)) << "the next race started";
  // The same number of bots takes part again, so the second comparison covers a full field.
  ASSERT_EQ(Bots().size(), 7u);
  ExpectDistinctNames(Bots());
}

}  // namespace
