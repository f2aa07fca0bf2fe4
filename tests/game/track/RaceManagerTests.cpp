// The race on this device: the field's distances and the bots' targets, the placements and
// the final places with ties, the end-of-race countdown on the boss and the other devices,
// the pause debounce, and leaving the race.

#include "game/race/ZoneTestSupport.hpp"
#include <set>

#include "game/track/race/Multilap.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::EGameplayState;
using SKV::EMenusState;
using SKV::ESoundName;
using SKV::Managers::RaceManager;

class RaceManagers : public ZoneTests::ZoneFixture {
 protected:
  // The bot gets a long path of its own, so its race distance is exactly the number passed in,
  // with no track needed.
  Racer Bot(const std::string& name, float distance) {
    Racer r = MakeRacer(name, {0, 1, 0});
    r.racer->IsBot = true;
    r.ship->SetAI(true);  // offline the racer mirrors the ship's AI flag
    PathTests::SetRaceDistance(r.racer->placement, distance);
    return r;
  }

  // A racer that counts in the placements: in the race, given its slot, on the lap.
  Racer Entrant(const std::string& name, float lapDistance) {
    Racer r = MakeRacer(name, {0, 1, 0});
    // The ranking looks at these fields. A racer in another state, such as one still in the lobby,
    // is left out.
    r.racer->state = EGameplayState::Play;
    r.racer->HasSpawned = true;
    r.racer->LevelStarted = true;
    r.racer->placement.lap = 0;
    r.racer->placement.LapDistance = lapDistance;
    return r;
  }

  // A finish is recorded in three places: on the ship, on the racer and as the time in the
  // placement. They are set together, as the ranking needs both the finish and its time.
  static void Finish(Racer& r, float time) {
    r.ship->HasFinishedLevel = true;
    r.racer->LevelIsFinished = true;
    r.racer->placement.raceTime = time;
  }
};

TEST_F(RaceManagers, TheFieldsDistancesAndTheBotsTargets) {
  Racer player = MakePlayer();
  // With the bots at 300 and 100 the average of the field is (140 + 300 + 100) / 3 = 180.
  PathTests::SetRaceDistance(player.racer->placement, 140.0f);
  Bot("First", 300.0f);
  Racer last = Bot("Last", 100.0f);
  Tick();
  // The distances are measured in the race states only. Before that they stay at 0, although the
  // racers already have a distance.
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 0.0f) << "outside the race nothing is measured";

  states->ChangeState(EGameplayState::Play);
  Tick();
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 300.0f);
  EXPECT_FLOAT_EQ(races->LastPlaceDistance, 100.0f);
  EXPECT_FLOAT_EQ(races->AvgPlaceDistance, 180.0f);
  EXPECT_FLOAT_EQ(races->FirstPlayerDist(), 140.0f) << "bots are not players";
  EXPECT_FLOAT_EQ(races->LastPlayerDist(), 140.0f);
  EXPECT_FLOAT_EQ(races->AvgPlayerDist(), 140.0f);
  // 160 is the midpoint between the field's average of 180 and the players' average of 140. The
  // 240 below is the midpoint between 180 and the leader's 300.
  EXPECT_FLOAT_EQ(races->BotGetRaceDistance(3), 160.0f) << "AVG";
  EXPECT_FLOAT_EQ(races->BotGetRaceDistance(1), 240.0f) << "FIRSTBLEND";
  // The distances are kept sorted from the smallest up, whatever order the racers were added in.
  ASSERT_EQ(races->PlayerDistances(), (std::vector<float>{100.0f, 140.0f, 300.0f}));

  // Spectators are left out online only.
  last.racer->localInSpectatorMode = true;
  Tick();
  EXPECT_FLOAT_EQ(races->LastPlaceDistance, 100.0f);
  // The same spectator is counted offline and left out online, so only this switch changes the
  // result.
  network->networked = true;
  Tick();
  EXPECT_FLOAT_EQ(races->LastPlaceDistance, 140.0f);
  network->networked = false;

  // The values are cleared by the state change itself, and no tick is needed to see it.
  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 0.0f) << "reset for the next race";
  EXPECT_TRUE(races->PlayerDistances().empty());
}

TEST_F(RaceManagers, TheDistanceAheadCountsFromTheSmallest) {
  Racer player = MakePlayer();
  PathTests::SetRaceDistance(player.racer->placement, 20.0f);
  Bot("A", 30.0f);
  Bot("B", 10.0f);
  // The list is filled during the race, so before the first race tick the answer is 0 and not a
  // read from an empty list.
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(1), 0.0f) << "no distances yet";
  states->ChangeState(EGameplayState::Play);
  Tick();
  // The sorted distances are 10, 20 and 30. For these arguments each step of 1 moves half an entry
  // up: 1 gives 15, 2 gives 20 and 3 gives 25. An argument far past the end, such as 9, stays at
  // the largest distance.
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(1), 15.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(2), 20.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(3), 25.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(9), 30.0f);
}

TEST_F(RaceManagers, PlacementsRankTheFieldAndFinishersOfOneTimeShareAPlace) {
  // Without a path to rank on, both calls return null and not an empty list, so callers must check
  // the pointer.
  EXPECT_EQ(races->GetRacePlacements(), nullptr) << "no position path";
  EXPECT_EQ(races->GetFinalPlacement(), nullptr);
  PathTests::BuiltPath lap = PathTests::MakeLap({{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}});
  // This racer is far ahead by distance but has not finished, so it must still come after the
  // three finishers.
  Racer racing = Entrant("Racing", 900.0f);
  Racer slow = Entrant("Slow", 0.0f);
  Racer fast = Entrant("Fast", 0.0f);
  Racer tied = Entrant("Tied", 0.0f);
  // It has the greatest distance of all, so it would show up near the front if it were counted.
  Racer lobby = Entrant("Lobby", 999.0f);
  lobby.racer->state = EGameplayState::NotStarted;
  Finish(slow, 61.0f);
  Finish(fast, 50.0f);
  // Slow and Tied share 61 s. Slow was added first, which is what puts it ahead in the running
  // order.
  Finish(tied, 61.0f);

  auto* placements = races->GetRacePlacements();
  ASSERT_NE(placements, nullptr);
  ASSERT_EQ(placements->size(), 4u) << "a racer still in the lobby does not count";
  EXPECT_EQ((*placements)[0]->MyShip.Get(), fast.racer);
  EXPECT_EQ((*placements)[1]->MyShip.Get(), slow.racer) << "equal times keep the order met";
  EXPECT_EQ((*placements)[2]->MyShip.Get(), tied.racer);
  EXPECT_EQ((*placements)[3]->MyShip.Get(), racing.racer);
  // The running order gives each racer its own place, even when two finishers have the same time.
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*placements)[static_cast<std::size_t>(i)]->m_place, i + 1);

  auto* final = races->GetFinalPlacement();
  ASSERT_NE(final, nullptr);
  std::vector<int> places;
  for (auto* p : *final) places.push_back(p->m_place);
  // In the final result the two at 61 s share place 2, and the next racer gets 4, because a shared
  // place uses up the one after it.
  EXPECT_EQ(places, (std::vector<int>{1, 2, 2, 4}));
}

TEST_F(RaceManagers, APlacementWithoutAPathIsPutOnThePositionPathWhenRanked) {
  // Made before the lap exists, so its placement has no path until the ranking assigns one.
  Racer r = Entrant("Late", 0.0f);
  ASSERT_EQ(r.racer->placement.Path(), nullptr);
  PathTests::BuiltPath lap = PathTests::MakeLap({{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}});
  // Lap -1 means the racer has not crossed the start line yet. It is therefore put on the last
  // node of the lap, although it was made beside node 0.
  r.racer->placement.lap = -1;
  auto* placements = races->GetRacePlacements();
  ASSERT_NE(placements, nullptr);
  ASSERT_EQ(placements->size(), 1u);
  EXPECT_EQ(r.racer->placement.Path(), lap.path);
  EXPECT_EQ(r.racer->placement.MyShip.Get(), r.racer);
  EXPECT_EQ(r.racer->placement.node.Get(), lap.nodes[3]);
}

TEST_F(RaceManagers, TheRaceOverSoundPlaysOncePerRace) {
  races->BeginGameEndCountdown();
  // The second call finds the sound already played, so several finishers in one race do not repeat
  // it.
  races->BeginGameEndCountdown();
  EXPECT_EQ(audio->Played(ESoundName::race_over), 1u);
  EXPECT_FALSE(races->EndingGame) << "offline there is no countdown";
  // Going back to the set-up is what allows the sound again.
  states->ChangeState(EGameplayState::NotStarted);
  races->BeginGameEndCountdown();
  EXPECT_EQ(audio->Played(ESoundName::race_over), 2u) << "the next race has its own";
}

TEST_F(RaceManagers, TheBossRunsTheCountdownAndMarksItsUnfinishedRacersAtTheEnd) {
  network->networked = true;
  states->ChangeState(EGameplayState::Play);
  Racer player = MakePlayer();
  // Only the boss starts the countdown, so this device has to own it through the player's racer.
  player.racer->Boss = true;
  player.racer->state = EGameplayState::Play;
  Racer mine = MakeRacer("MyBot", {5, 1, 0});
  mine.racer->state = EGameplayState::Play;
  Racer theirs = MakeRacer("TheirShip", {10, 1, 0});
  theirs.racer->state = EGameplayState::Play;
  // Marks the racer as belonging to another device, which alone may decide whether it failed to
  // finish.
  theirs.racer->SetNetworkState(true, false);
  Racer done = MakeRacer("Done", {15, 1, 0});
  done.racer->state = EGameplayState::LevelComplete;
  done.ship->HasFinishedLevel = true;

  // With every unfinished racer outside the race, nothing starts.
  for (Racer* r : {&player, &mine, &theirs}) r->racer->state = EGameplayState::Placement;
  races->BeginGameEndCountdown();
  EXPECT_FALSE(races->EndingGame);
  // The player's racer stays out of the race state on purpose. At the end this shows that its
  // racer is not marked while its ship is still stopped.
  mine.racer->state = EGameplayState::Play;
  theirs.racer->state = EGameplayState::Play;
  races->BeginGameEndCountdown();
  ASSERT_TRUE(races->EndingGame);
  EXPECT_FLOAT_EQ(races->EndGameTimer(), RaceManager::EndGameDuration);
  // Asking again during a countdown must not restart it. After one tick the timer reads 30 s less
  // a single step.
  races->BeginGameEndCountdown();
  Tick();
  EXPECT_NEAR(races->EndGameTimer(), 30.0f - RaceTests::kStep, 1e-4f);
  EXPECT_FLOAT_EQ(player.racer->EndGameCountdown, races->EndGameTimer()) << "the player's racer publishes it";
  EXPECT_TRUE(player.racer->EndingGame);

  // One and a half steps remain, so the first tick leaves half a step and the second one runs the
  // timer out.
  races->SetEndGameTimer(RaceTests::kStep * 1.5f);
  Tick(2);
  EXPECT_TRUE(races->FinishedEndGameTimer());
  EXPECT_TRUE(mine.racer->DNF()) << "owned here and still racing";
  EXPECT_FALSE(theirs.racer->DNF()) << "another device's racer";
  EXPECT_FALSE(done.racer->DNF());
  EXPECT_FALSE(player.racer->DNF()) << "the player was not in the race state";
  EXPECT_TRUE(mine.ship->HasFinishedLevel);
  EXPECT_FALSE(theirs.ship->HasFinishedLevel);
  // The ship is finished because of the game's own state, while the mark on the racer depends on
  // the racer's state. The two can differ, as they do here.
  EXPECT_TRUE(player.ship->HasFinishedLevel) << "the game is in the race state";

  // Entering the results clears both flags, so the next race does not begin with an ended
  // countdown.
  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_FALSE(races->EndingGame);
  EXPECT_FALSE(races->FinishedEndGameTimer());
}

TEST_F(RaceManagers, OtherDevicesCopyTheBossesCountdown) {
  network->networked = true;
  states->ChangeState(EGameplayState::Play);
  Racer player = MakePlayer();
  player.racer->state = EGameplayState::Play;
  Racer boss = MakeRacer("Boss", {5, 1, 0});
  boss.racer->Boss = true;
  // The boss lives on another device here, and this one only sees the values it publishes.
  boss.racer->SetNetworkState(true, false);
  // These values are in place from the start, so the next checks depend only on who the boss is
  // and whether it has spawned.
  boss.racer->EndGameCountdown = 12.0f;
  boss.racer->EndingGame = true;
  races->BeginGameEndCountdown();
  EXPECT_FALSE(races->EndingGame) << "only the boss starts it";
  Tick();
  EXPECT_FALSE(races->EndingGame) << "the boss has not spawned on the network yet";
  // Values of a racer that has not spawned on the network are not taken over. With this flag set
  // the next tick copies them.
  boss.racer->m_hasPhotonSpawned = true;
  Tick();
  EXPECT_TRUE(races->EndingGame);
  EXPECT_FLOAT_EQ(races->EndGameTimer(), 12.0f);
  // The copied time is passed on to this device's own racer as well.
  EXPECT_FLOAT_EQ(player.racer->EndGameCountdown, 12.0f);

  states->ChangeState(EGameplayState::LevelComplete);
  // A late change from the boss must not move the timer any more once the results are showing.
  boss.racer->EndGameCountdown = 3.0f;
  Tick();
  EXPECT_FLOAT_EQ(races->EndGameTimer(), 12.0f) << "not copied on the results";
}

TEST_F(RaceManagers, PausingIsLockedOutForAMomentAfterEachRequest) {
  Racer player = MakePlayer();
  EXPECT_TRUE(races->PauseGame(*player.ship, false));
  EXPECT_FALSE(races->CanPause());
  // The refused request returns false, and the ticks below still count from the first one.
  EXPECT_FALSE(races->PauseGame(*player.ship, false));
  Tick(14);  // 0.233 s
  EXPECT_FALSE(races->CanPause());
  // 16 ticks in all are about 0.267 s, just past the lock.
  Tick(2);  // past 0.25 s
  EXPECT_TRUE(races->CanPause());

  // Resuming locks out for longer and goes back to the race.
  states->ChangeState(EGameplayState::Placement);
  // The ship has to be paused already for the request below to count as resuming.
  player.ship->m_pause = true;
  EXPECT_TRUE(races->PauseGame(*player.ship, true));
  EXPECT_EQ(states->GetCurrentState(), SKV::EnumValue(EGameplayState::Play));
  // 20 ticks are about 0.33 s, longer than the lock after pausing, and the game is still locked.
  // At 26 ticks, about 0.43 s, it is free again.
  Tick(20);
  EXPECT_FALSE(races->CanPause());
  Tick(6);
  EXPECT_TRUE(races->CanPause());
}

TEST_F(RaceManagers, LeavingAndTimingOut) {
  states->ChangeState(EGameplayState::Play);
  EXPECT_EQ(races->RaceState(), RaceManager::ERaceState::InRace);
  // Set to false beforehand, so the check below shows that leaving turns lap counting back on.
  onboarding->CanIncrementLapCount = false;
  races->LeaveGame(false);
  EXPECT_EQ(races->RaceState(), RaceManager::ERaceState::LeavingRace);
  EXPECT_TRUE(onboarding->CanIncrementLapCount);
  EXPECT_EQ(network->returnsToMenu, 1) << "offline";
  // Moving on to another race state must not wipe out a leave already under way. Only going to the
  // menus, as below, resets it.
  states->ChangeState(EGameplayState::Spectate);
  EXPECT_EQ(races->RaceState(), RaceManager::ERaceState::LeavingRace) << "a race state keeps the leave";

  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(races->RaceState(), RaceManager::ERaceState::None);
  races->LeaveGame(true);
  EXPECT_EQ(races->RaceState(), RaceManager::ERaceState::None) << "ignored in the hub";
  // The count is still 1, so the request made in the hub did not send the player to the menu a
  // second time.
  EXPECT_EQ(network->returnsToMenu, 1);

  states->ChangeState(EGameplayState::Play);
  // Online, a timeout ends the connection, where the offline leave above returned to the menu
  // directly.
  network->networked = true;
  races->Timeout(SKV::Managers::TimeoutReason::BadPing);
  EXPECT_EQ(races->TimeoutReason, SKV::Managers::TimeoutReason::BadPing);
  EXPECT_EQ(network->disconnects, 1) << "online, after the screen is covered";
}

TEST_F(RaceManagers, TheLevelsRulesHandOverTheirSpawnPoints) {
  Platform::GameObject& object = Platform::GameObject::Create("Rules");
  auto& rules = object.AddComponent<SKV::GameRules>();
  // The slots are listed out of order on purpose: they are handed over sorted by their index and
  // not in list order.
  for (int index : {2, 0, 1}) {
    auto& point = Platform::GameObject::Create("Spawn").AddComponent<SKV::SpawnPoint>();
    point.spawnIndex = index;
    rules.spawnPoints.push_back(&point);
  }
  races->SetLevelReferences(&rules);
  EXPECT_EQ(races->Rules(), &rules);
  ASSERT_EQ(ships->SpawnPoints().size(), 3u);
  EXPECT_EQ(ships->GetSpawnPoint(0)->spawnIndex, 0);
  EXPECT_EQ(ships->GetSpawnPoint(2)->spawnIndex, 2);
}

// The rules' slots and lines are objects of the track that may go before the rules do: a gone
// one is left out, not followed.
TEST_F(RaceManagers, SlotsAndLinesGoneBeforeTheRulesAreLeftOut) {
  auto& rules = Platform::GameObject::Create("Rules").AddComponent<SKV::GameRules>();
  std::vector<SKV::SpawnPoint*> points;
  for (int index : {0, 1, 2}) {
    points.push_back(&Platform::GameObject::Create("Spawn").AddComponent<SKV::SpawnPoint>());
    points.back()->spawnIndex = index;
    rules.spawnPoints.push_back(points.back());
  }
  PathTests::BuiltPath line = PathTests::MakeLap({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}}, false, "Line");
  rules.aiPaths = {line.path};
  rules.bestPath = line.path;
  // Slot 1 and the line go while the rules still refer to them. The tick below lets the
  // destruction take effect before the rules are handed over.
  Platform::Object::Destroy(&points[1]->gameObject());
  Platform::Object::Destroy(&line.path->gameObject());
  Tick();

  races->SetLevelReferences(&rules);
  ASSERT_EQ(ships->SpawnPoints().size(), 2u);
  EXPECT_EQ(ships->GetSpawnPoint(0), points[0]);
  // With slot 1 gone, slot 2 moves up to position 1. The lookup goes by position among the
  // remaining slots and not by spawnIndex.
  EXPECT_EQ(ships->GetSpawnPoint(1), points[2]);
  // The rules keep references that read as null once their object is gone, so using them needs a
  // check and not a stored raw pointer.
  EXPECT_EQ(rules.bestPath.Get(), nullptr);
  EXPECT_EQ(rules.aiPaths.front().Get(), nullptr);
}

}  // namespace

namespace {

using RaceManagerRules = RaceManagers;

TEST_F(RaceManagerRules, RulesTakeTheLevelsDefaultsAndPointTheFinish) {
  Platform::GameObject& object = Platform::GameObject::Create("Rules");
  auto& rules = object.AddComponent<SKV::Multilap>();
  EXPECT_TRUE(rules.Config.IsDirectionalFinish);
  EXPECT_EQ(rules.MultilapConfig.TotalLaps, 4);
  // Fields are matched by name, and those the level names replace the defaults: the laps go from 4
  // to 2.
  rules.SetConfig({{"Type", "MultilapReverse"}, {"TotalLaps", 2}, {"FinishDirection", "Left"}});
  EXPECT_EQ(rules.Config.Type, SKV::RulesType::MultilapReverse);
  EXPECT_EQ(rules.MultilapConfig.TotalLaps, 2);
  EXPECT_EQ(rules.GetFinishDirection(), Vector3(-1, 0, 0));
  EXPECT_TRUE(rules.Config.IsDirectionalFinish) << "a field the level leaves out keeps its default";
  // A text where a number belongs makes the whole call fail with a logged error, and the 2 laps
  // set before stay.
  rules.SetConfig({{"TotalLaps", "many"}});
  EXPECT_EQ(rules.MultilapConfig.TotalLaps, 2) << "malformed rules change nothing";
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[GameRules] Bad level rules"));
  // Up and Down run along z because the track lies flat. A value outside the enum gives (0, 1, 0),
  // which no real direction uses.
  for (auto [direction, expected] : {std::pair{SKV::GameRulesConfig::Direction::Up, Vector3(0, 0, 1)},
                                     {SKV::GameRulesConfig::Direction::Down, Vector3(0, 0, -1)},
                                     {SKV::GameRulesConfig::Direction::Right, Vector3(1, 0, 0)},
                                     {static_cast<SKV::GameRulesConfig::Direction>(9), Vector3(0, 1, 0)}}) {
    rules.Config.FinishDirection = direction;
    EXPECT_EQ(rules.GetFinishDirection(), expected);
  }
  // No level is loaded here, so there is no music to look up, and the call logs an error and
  // carries on.
  rules.SetGameMusic();
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[Music] Couldn't find level"));
}

TEST_F(RaceManagerRules, EachCountedLapMovesTheBranchingZonesOn) {
  Platform::GameObject& holder = Platform::GameObject::Create("Branches");
  auto& branches = holder.AddComponent<SKV::BranchingZonePaths>();
  SKV::Branching_Path path;
  std::vector<Platform::GameObject*> zones;
  for (int i = 0; i < 3; ++i) {
    zones.push_back(&Platform::GameObject::Create("Alt " + std::to_string(i)));
    path.zones.push_back(zones.back());
  }
  // Starts on the last alternative, so the first move has to wrap around to 0.
  path.startingZone = 2;
  branches.paths.push_back(path);
  auto& rules = Platform::GameObject::Create("Rules").AddComponent<SKV::Multilap>();
  // The rules find the branches of the scene on their first tick, so the branches must exist
  // before it.
  Tick();
  ASSERT_EQ(rules.m_branchingZonePaths.size(), 1u);
  auto live = [&] {
    std::vector<bool> on;
    for (auto* z : zones) on.push_back(z->activeSelf());
    return on;
  };
  EXPECT_EQ(live(), (std::vector<bool>{false, false, true}));
  // The move goes from 2 to 0. It switches the old zone off and the new one on, so exactly one is
  // active.
  rules.UpdateLapCount();
  EXPECT_EQ(live(), (std::vector<bool>{true, false, false}));
  // Two more laps go through 1 to 2, back where the zones started.
  rules.UpdateLapCount();
  rules.UpdateLapCount();
  EXPECT_EQ(live(), (std::vector<bool>{false, false, true})) << "two crossings, two moves";
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Updated starting zone: 2"));

  // A random start lands on each alternative.
  std::set<int> starts;
  // With three equal chances, 60 draws miss one of them less than once in a billion runs, so the
  // check is stable without a fixed seed.
  for (int i = 0; i < 60; ++i) {
    SKV::Branching_Path random = path;
    random.isRandom = true;
    auto& other = Platform::GameObject::Create("Random").AddComponent<SKV::BranchingZonePaths>();
    other.paths.push_back(random);
    // The random start is chosen when the new object first runs, so it can be read only after this
    // tick.
    Tick();
    starts.insert(other.paths[0].startingZone);
  }
  EXPECT_EQ(starts, (std::set<int>{0, 1, 2}));
}

TEST_F(RaceManagerRules, TheRulesHandThemselvesOverWhenTheirLevelHasLoaded) {
  Platform::GameObject& object = Platform::GameObject::Create("Rules");
  // The object stays inactive while it is put together. Otherwise the rules would start before
  // their slot is in the list and hand over nothing.
  object.SetActive(false);
  auto& rules = object.AddComponent<SKV::GameRules>();
  auto& point = Platform::GameObject::Create("Slot").AddComponent<SKV::SpawnPoint>();
  rules.spawnPoints.push_back(&point);
  object.SetActive(true);
  // The hand-over has two steps: the slots go as soon as the rules become active, and the rules
  // themselves follow only when the level reports that it has loaded.
  EXPECT_EQ(ships->GetSpawnPoint(0), &point) << "handed over when created";
  EXPECT_EQ(races->Rules(), nullptr);
  rules.OnLevelLoaded(nullptr);
  EXPECT_EQ(races->Rules(), &rules);
}

}  // namespace

namespace {

using ShippedTracks = RaceManagers;

// Every shipped track carries a race position path around its lap, the bots' lines and its
// rules, and builds them into a scene the race can rank on.
TEST_F(ShippedTracks, EachTrackBuildsItsPathsAndRules) {
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto track = SKV::TrackAsset::Load(name, &error);
    ASSERT_TRUE(track) << error;
    EXPECT_TRUE(track->Problems().empty());
    ASSERT_TRUE(track->finish);
    Platform::GameObject& root = SKV::TrackBuilder::Build(*track);
    // The built objects need a tick to start, which is when the path registers its nodes and the
    // rules hand over their slots.
    Tick();

    SKV::LevelPath* path = races->RacePositionPath();
    ASSERT_NE(path, nullptr);
    // The path object sits two levels below the root, so destroying the root takes it along.
    EXPECT_EQ(path->gameObject().transform().parent()->parent(), &root.transform());
    EXPECT_GT(path->Distance(), 500.0f);
    // The ids follow the order of the list on a lap without branches, so a node's id can serve as
    // its index.
    for (std::size_t i = 0; i < path->path.size(); ++i) ASSERT_EQ(path->path[i]->nodeID, static_cast<int>(i));
    // The lap starts on the finish line, 2 units short of the far face of the line's box: the
    // box's depth lies before the line.
    const Vector3 start = path->GetTrackPosition(0.0f);
    const Vector3 forward = Platform::Quaternion::Euler(0, track->finish->yaw, 0) * Vector3::forward;
    // Half the depth leads from the centre to the far face, and 2 units come off it. With a depth
    // of 10 the line would lie 3 units past the centre.
    const Vector3 line = track->finish->center + forward * (track->finish->size.z / 2 - 2.0f);
    EXPECT_NEAR(start.x, line.x, 0.01f);
    EXPECT_NEAR(start.z, line.z, 0.01f);

    auto* rules = root.GetComponentInChildren<SKV::Multilap>();
    ASSERT_NE(rules, nullptr);
    // The rules component has a default of 4 laps, so 3 shows that the track's own value was
    // applied.
    EXPECT_EQ(rules->MultilapConfig.TotalLaps, 3);
    EXPECT_EQ(rules->Config.IsDirectionalFinish, track->finish->IsDirectionalFinish);
    EXPECT_EQ(rules->bestPath, path);
    EXPECT_EQ(rules->aiPaths.size(), 2u);
    EXPECT_EQ(rules->spawnPoints.size(), 8u);
    EXPECT_EQ(ships->SpawnPoints().size(), 8u) << "the rules handed over their slots";
    // The track has to be gone before the next one is built, or the lookup of the position path
    // could find the old one. The tick completes the destruction.
    Platform::Object::Destroy(&root);
    Tick();
  }
}

TEST_F(ShippedTracks, PathsThatBreakTheirRulesAreNamed) {
  SKV::TrackPath lap;
  lap.name = "Lap";
  lap.isPositionPath = true;
  // Three nodes at x = 0, 10 and 20 that lead 0 to 1 to 2 and back to 0, with node 0 as the start
  // and node 2 as the final node. It has no problem, so each case below breaks exactly one rule.
  for (int i = 0; i < 3; ++i) lap.nodes.push_back({{static_cast<float>(i) * 10, 0, 0}, {(i + 1) % 3}, i == 0, i == 2});
  EXPECT_EQ(SKV::Problem(lap), std::nullopt);
  struct Case {
    const char* what;
    void (*spoil)(SKV::TrackPath&);
  };
  for (const Case c : {Case{"a link to node 7", [](SKV::TrackPath& p) { p.nodes[1].neighbours = {7}; }},
                       Case{"no neighbour", [](SKV::TrackPath& p) { p.nodes[1].neighbours.clear(); }},
                       Case{"only shortcut", [](SKV::TrackPath& p) { p.nodes[2].isABoostNode = true; }},
                       Case{"only starting node", [](SKV::TrackPath& p) { p.nodes[1].startingNode = true; }},
                       Case{"exactly one final", [](SKV::TrackPath& p) { p.nodes[2].FinalNode = false; }},
                       Case{"does not lead to the start", [](SKV::TrackPath& p) { p.nodes[2].neighbours = {1}; }}}) {
    SCOPED_TRACE(c.what);
    // Each case works on a fresh copy, so one change cannot cause the problem of the next.
    SKV::TrackPath spoiled = lap;
    c.spoil(spoiled);
    auto problem = SKV::Problem(spoiled);
    ASSERT_TRUE(problem);
    // Only a part of the message is compared, but it has to name the rule that was broken and not
    // merely report some problem.
    EXPECT_NE(problem->find(c.what), std::string::npos) << *problem;
  }
  SKV::TrackAsset track;
  // The lap has no problem by itself, so whatever is reported comes from having two of them or
  // from the rules.
  track.paths = {lap, lap};
  track.rules = SKV::TrackRules{"Sideways", 0};
  const auto problems = track.Problems();
  EXPECT_EQ(problems.size(), 2u);

  // Writing and reading do not judge the content: the track goes out and comes back with its
  // problems, unknown rules type included.
  nlohmann::json j = track;
  const SKV::TrackAsset back = j.get<SKV::TrackAsset>();
  ASSERT_EQ(back.paths.size(), 2u);
  EXPECT_EQ(back.paths[0].nodes[2].neighbours, std::vector<int>{0});
  EXPECT_TRUE(back.paths[0].nodes[2].FinalNode);
  ASSERT_TRUE(back.rules);
  EXPECT_EQ(back.rules->Type, "Sideways");
  EXPECT_TRUE(back.extra.empty()) << "paths and rules are known keys now";
}

}  // namespace
