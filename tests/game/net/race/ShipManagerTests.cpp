// The racers on this device: registration and slots, the spawn points by index, the left
// players, bot names and personalities, the queries over the field and the game speed.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/race/ZoneTestSupport.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/ui/RecordingLeaderboard.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace {

using RaceTests::Racer;
using SKV::EGameplayState;
using SKV::SpawnPoint;
using Personality = SKV::ShipFollowPath::Personality;

// Adds a recording leaderboard to the zone fixture's managers, with helpers for bots and spawn
// points. Racers made through MakeRacer, MakePlayer or MakeBot are already in LoadedShips when the
// helper returns.
class ShipManagers : public ZoneTests::ZoneFixture {
 protected:
  // The base constructor boots the managers, so the leaderboard can be looked up in this body.
  // RegisterManagers is static because it is handed over before this object exists.
  ShipManagers() : ZoneFixture(&RegisterManagers) {
    leaderboard = SKV::GameManager::Get<SKV::Managers::RecordingLeaderboard>();
  }
  static void RegisterManagers() {
    RegisterZoneManagers();
    SKV::Managers::GameSystemFactory::Register(SKV::Managers::RecordingLeaderboard::kClassName, [] {
      return std::make_unique<SKV::Managers::RecordingLeaderboard>();
    });
  }

  // A bot of this device driving with `personality`, its race rank that personality's.
  Racer MakeBot(const std::string& name, Personality personality, int rank) {
    // The spacing comes from the number of racers already loaded, so bots do not overlap: with
    // three loaded, the next stands at x = 15.
    Racer r = MakeRacer(name, {static_cast<float>(5 * ships->LoadedShips.size()), 1, 0});
    SKV::ShipFollowPath::EnableAI(r.driver, false, true);
    r.driver->myPersonality = personality;
    r.racer->raceRank = rank;
    // Enters the racer in BotShips as well. MakeRacer alone leaves it in LoadedShips only.
    ships->AddBotShip(r.racer);
    return r;
  }

  // A racer as the game's template makes it: a bot spawned from it has a ship to drive.
  static const Platform::Template& BotTemplate() {
    static const Platform::Template kBot("ShipManagerTestRacer", [](Platform::GameObject& o) {
      // The data and macros are created once and shared by every racer built from this template.
      static const auto data = std::make_shared<const SKV::ShipDataSO>();
      static const auto shipMacros = std::make_shared<const SKV::ShipMacros>();
      o.AddComponent<Platform::Realtime::NetworkObject>();
      o.AddComponent<Platform::CharacterController>();
      o.AddComponent<SKV::NetworkedShip>();
      o.AddComponent<SKV::ShipFollowPath>();
      o.AddComponent<SKV::ShipInput>();
      o.AddComponent<SKV::Ship>(data, shipMacros);
    });
    static const bool registered = Platform::Realtime::NetworkTemplates::Register(kBot);
    (void)registered;
    return kBot;
  }

  SKV::Managers::RecordingLeaderboard* leaderboard = nullptr;
  // Returns the points in the order given, not sorted, so a test can hold them against the order
  // the manager settles on.
  std::vector<SpawnPoint*> Points(std::initializer_list<int> indices) {
    std::vector<SpawnPoint*> points;
    for (int index : indices) {
      auto& point = Platform::GameObject::Create("Spawn " + std::to_string(index)).AddComponent<SpawnPoint>();
      point.spawnIndex = index;
      points.push_back(&point);
    }
    return points;
  }
};

TEST_F(ShipManagers, RegistrationKeepsOneEntryAndNumbersTheSlots) {
  Racer a = MakeRacer("A", {0, 1, 0});
  Racer b = MakeRacer("B", {5, 1, 0});
  Racer c = MakeRacer("C", {10, 1, 0});
  ships->ClearLoadedShips();
  // A is passed twice. The second registration must neither add an entry nor move A, so the slots
  // stay 0, 1 and 2.
  for (Racer* r : {&a, &b, &c, &a}) ships->RegisterNetworkedShip(r->racer);
  ASSERT_EQ(ships->LoadedShips.size(), 3u) << "a racer is registered once";
  EXPECT_EQ(c.racer->PredictedPoints().MySimulationIndex, 2);
  b.racer->IsBot = true;
  ships->AddBotShip(b.racer);
  ships->UnregisterNetworkedShip(b.racer);
  EXPECT_EQ(ships->LoadedShips.size(), 2u);
  EXPECT_TRUE(ships->BotShips.empty()) << "a bot leaves both lists";
  EXPECT_EQ(a.racer->PredictedPoints().MySimulationIndex, 0);
  EXPECT_EQ(c.racer->PredictedPoints().MySimulationIndex, 1) << "the racers behind move up a slot";

  // The list is now B, A, C. C sits third but keeps the index 1 it got when B was removed, so
  // after an insert the index and the list position can differ.
  ships->InsertLoadedShip(0, b.racer);
  EXPECT_EQ(ships->LoadedShips.front().Get(), b.racer);
  EXPECT_EQ(c.racer->PredictedPoints().MySimulationIndex, 1) << "inserting does not renumber";
  EXPECT_EQ(ships->GetOfflineID(), 1);
  EXPECT_EQ(ships->GetOfflineID(), 2);
  // Destroying the field also restarts the offline ids, which is why the next one is 1 and not 3.
  ships->DestroyLoadedShips();
  EXPECT_TRUE(ships->LoadedShips.empty());
  EXPECT_EQ(ships->GetOfflineID(), 1);
}

// GetSpawnPoint takes a position in the sorted list, not a spawnIndex. Indices 3, 1, 1, 0 sort to
// 0, 1, 1, 3, so position 2 is the second point with index 1, and position 3 is the one with index
// 3.
TEST_F(ShipManagers, SpawnPointsAreOrderedByIndex) {
  std::vector<SpawnPoint*> given = Points({3, 1, 1, 0});
  ships->UpdateSpawnPoints(given);
  ASSERT_EQ(ships->SpawnPoints().size(), 4u);
  EXPECT_EQ(ships->GetSpawnPoint(0), given[3]);
  EXPECT_EQ(ships->GetSpawnPoint(1), given[1]) << "equal indices keep their given order";
  EXPECT_EQ(ships->GetSpawnPoint(2), given[2]);
  EXPECT_EQ(ships->GetSpawnPoint(3), given[0]);
  EXPECT_EQ(ships->GetSpawnPoint(-1), nullptr);
  EXPECT_EQ(ships->GetSpawnPoint(4), nullptr);
  // Despite its name, the clamp does not go to the nearest end: with four points, 4 becomes 0,
  // just as -1 does.
  for (auto [id, expected] : {std::pair{2, 2}, {-1, 0}, {4, 0}, {0, 0}}) EXPECT_EQ(ships->ClampSpawnPointIndex(id), expected);
}

TEST_F(ShipManagers, APlayerWithoutASlotTakesTheLastOneTheFieldFills) {
  std::vector<SpawnPoint*> points = Points({0, 1, 2, 3, 4, 5, 6, 7});
  ships->UpdateSpawnPoints(points);
  Racer a = MakeRacer("A", {0, 1, 0});
  MakeRacer("B", {5, 1, 0});
  MakeRacer("C", {10, 1, 0});
  // Three racers are loaded and A has not spawned, so the answer is the point at 3 - 1 = 2. Once
  // HasSpawned is set, its own spawnID decides instead.
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), points[2]);
  a.racer->HasSpawned = true;
  a.racer->spawnID = 6;
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), points[6]);
  a.racer->spawnID = -1;
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), nullptr) << "a slot that is not there";
}

// A racer is saved only when the game state is past the lobby, its level has started and it is no
// mere spectator. The saves are tried one condition at a time, so a lost check shows at its own
// step.
TEST_F(ShipManagers, PlayersWhoLeaveMidRaceAreKeptForTheResults) {
  Racer lobby = MakeRacer("Lobby", {0, 1, 0}, 0.0f, {.start = false});
  Racer racer = MakeRacer("Racer", {5, 1, 0});
  racer.racer->LevelStarted = true;
  Racer spectator = MakeRacer("Spectator", {10, 1, 0});
  spectator.racer->SpectatorDidntRace = true;

  states->ChangeState(EGameplayState::Ready);
  ships->SaveLeftShip(racer.racer);
  EXPECT_TRUE(ships->LeftPlayers().empty()) << "nothing is kept in the lobby";

  states->ChangeState(EGameplayState::Play);
  ships->SaveLeftShip(lobby.racer);
  ships->SaveLeftShip(spectator.racer);
  EXPECT_TRUE(ships->LeftPlayers().empty()) << "neither started nor raced";
  ships->SaveLeftShip(racer.racer);
  ASSERT_EQ(ships->LeftPlayers().size(), 1u);
  ASSERT_NE(leaderboard, nullptr);
  ASSERT_FALSE(leaderboard->made.empty());
  // Compares pointers: the manager keeps the very entry the leaderboard made, so a later change to
  // it shows in both places.
  EXPECT_EQ(ships->LeftPlayers()[0], leaderboard->made.back()) << "the leaderboard's own entry, shared";
  EXPECT_EQ(ships->LeftPlayers()[0]->ShipReference.Get(), racer.racer);
  EXPECT_TRUE(ships->LeftPlayers()[0]->HasLeftGame);
  EXPECT_TRUE(ships->LeftPlayers()[0]->DNF);
  EXPECT_TRUE(racer.racer->DNF());
  ships->ClearLeftPlayers();
  EXPECT_TRUE(ships->LeftPlayers().empty());
}

TEST_F(ShipManagers, QueriesOverTheField) {
  EXPECT_TRUE(ships->AreAllShipsInMenus()) << "no racers";
  EXPECT_FALSE(ships->AreAllShipsBotsExceptMe()) << "no player";
  Racer player = MakePlayer();
  Racer bot = MakeRacer("Bot", {5, 1, 0});
  bot.racer->IsBot = true;
  bot.racer->networkID = 42;
  EXPECT_EQ(ships->GetBossShip(), player.racer) << "offline the player is the boss";
  EXPECT_TRUE(ships->AreAllShipsBotsExceptMe());
  EXPECT_EQ(ships->GetShipWithID(42), bot.racer);
  EXPECT_EQ(ships->GetShipWithID(7), nullptr);

  player.racer->state = EGameplayState::Ready;
  bot.racer->state = EGameplayState::Play;
  EXPECT_TRUE(ships->IsAnyShipPlaying());
  EXPECT_FALSE(ships->AreAllShipsInMenus());
  bot.racer->localInSpectatorMode = true;
  EXPECT_TRUE(ships->AreAllShipsInMenus());
  // The end-screen query does not go by state: LevelComplete alone leaves it false, and the flag
  // on the next lines turns it true.
  bot.racer->state = EGameplayState::LevelComplete;
  EXPECT_FALSE(ships->IsAnyShipInEndScreen());
  bot.racer->LevelIsFinished = true;  // not on the network: the flag it mirrors
  EXPECT_TRUE(ships->IsAnyShipInEndScreen());
  bot.racer->SpectatorDidntRace = true;
  EXPECT_FALSE(ships->IsAnyShipInEndScreen());

  // Going online switches off the rule that the player is the boss, so the same field has none
  // until a racer carries the flag.
  network->networked = true;
  EXPECT_EQ(ships->GetBossShip(), nullptr) << "online only a flagged racer is the boss";
  bot.racer->Boss = true;
  EXPECT_EQ(ships->GetBossShip(), bot.racer);
  // Marks the racer as spawned although it has no networked state behind it. The countdown query
  // must pass over such a racer without reading that state.
  bot.racer->m_hasPhotonSpawned = true;
  EXPECT_FALSE(ships->IsFinalCountdownHappening()) << "no block to read yet";
  RaceTests::RacerOptions options;
  options.spawned = true;
  Racer online = MakeRacer("Online", {10, 1, 0}, 0.0f, options);
  EXPECT_FALSE(ships->IsFinalCountdownHappening());
  online.racer->SetNET_DoingFinalCountdown(true);
  EXPECT_TRUE(ships->IsFinalCountdownHappening());
}

// A manager that answers slot by slot only, as a stand-in manager does: its whole field
// comes from the interface's own loop.
class SlotBySlotShips : public SKV::Managers::IShipManager {
 public:
  // Borrows the manager, so the adapter must not outlive it. LoadedRacers is deliberately not
  // overridden, which leaves the interface's loop over the two slot methods to do the work.
  explicit SlotBySlotShips(const SKV::Managers::IShipManager& ships) : m_ships(ships) {}
  SKV::INetworkedShip* PlayerShip() const override { return nullptr; }
  std::int32_t LoadedShipCount() const override { return m_ships.LoadedShipCount(); }
  SKV::IRacer* LoadedRacerAt(std::int32_t index) const override { return m_ships.LoadedRacerAt(index); }

 private:
  const SKV::Managers::IShipManager& m_ships;
};

// The bots read the field in one call a frame: it must give what the slots give one by one,
// drop whatever a longer field left in the caller's buffer, and never hand out a racer that
// has gone.
TEST_F(ShipManagers, TheWholeFieldAtOnceIsTheFieldSlotBySlot) {
  const SlotBySlotShips slotBySlot(*ships);
  const std::vector<std::pair<const char*, const SKV::Managers::IShipManager*>> views = {
      {"ship manager", ships}, {"slot by slot", &slotBySlot}};
  Racer first = MakeRacer("First", {0, 1, 0});
  Racer second = MakeRacer("Second", {5, 1, 0});
  Racer third = MakeRacer("Third", {10, 1, 0});
  const auto expectSlotBySlot = [&](const SKV::Managers::IShipManager& view, const std::vector<SKV::IRacer*>& field) {
    // A failed ASSERT here leaves the lambda and not the test. It still has to come first, because
    // it keeps the loop from indexing past the end of a field that came back too short.
    ASSERT_EQ(static_cast<std::int32_t>(field.size()), view.LoadedShipCount());
    for (std::int32_t i = 0; i < view.LoadedShipCount(); ++i)
      EXPECT_EQ(field[static_cast<std::size_t>(i)], view.LoadedRacerAt(i)) << "slot " << i;
  };

  for (const auto& [name, view] : views) {
    SCOPED_TRACE(name);
    // The buffer starts with six entries for a field of three, so a view that wrote over the front
    // without shrinking it would fail the size check.
    std::vector<SKV::IRacer*> field(6, first.racer);
    view->LoadedRacers(field);
    expectSlotBySlot(*view, field);
    EXPECT_EQ(field, (std::vector<SKV::IRacer*>{first.racer, second.racer, third.racer}));
  }

  // Kept for its address only. After the destroy below the pointer is compared but never followed.
  SKV::IRacer* gone = second.racer;
  Platform::Object::Destroy(second.object);
  // The tick lets the destruction take effect before the views are read again.
  Tick();
  for (const auto& [name, view] : views) {
    SCOPED_TRACE(name);
    // The buffer is filled with the racer that has gone, so any slot left unwritten shows up in
    // the count below.
    std::vector<SKV::IRacer*> field(6, gone);
    view->LoadedRacers(field);
    expectSlotBySlot(*view, field);
    EXPECT_EQ(std::count(field.begin(), field.end(), gone), 0);
    EXPECT_EQ(std::count(field.begin(), field.end(), third.racer), 1);
  }
}

TEST_F(ShipManagers, BotNamesPersonalitiesAndTheGameSpeed) {
  // With no names loaded, the manager answers with this fixed text instead of failing or returning
  // an empty name.
  EXPECT_EQ(ships->GetRandomBotName(), "No words available");
  SKV::ShipManagerConfig config;
  config.BotPersonalities = nlohmann::json::array({{{"name", "KORRO"}}, {{"name", "PELLA"}}});
  ships->LoadConfig(config);
  ASSERT_NE(ships->GetBotPersonality(1), nullptr);
  EXPECT_EQ((*ships->GetBotPersonality(1))["name"], "PELLA");
  // Both ends are checked: with two personalities the valid indices are 0 and 1, and anything
  // outside gives null.
  EXPECT_EQ(ships->GetBotPersonality(-1), nullptr);
  EXPECT_EQ(ships->GetBotPersonality(2), nullptr);

  ships->GameSpeed = 0.25f;
  ships->ResetGameSpeed();
  EXPECT_FLOAT_EQ(ships->GameSpeed, 1.0f);
}

TEST_F(ShipManagers, ABotIsGivenANameNoOtherBotCarries) {
  SKV::ShipManagerConfig config;
  config.BotNamesFile = "BotNames";
  ships->LoadConfig(config);
  const std::vector<std::string>& names = ships->BotNames();
  // One name goes to each of the first two bots and at least one more has to be free, or the loop
  // below could not find an unused listed name.
  ASSERT_GE(names.size(), 3u);
  Racer self = MakeBot(names[0], Personality::KORRO, 3);
  self.racer->MyName = names[0];
  EXPECT_EQ(ships->FreeBotName(names[0], self.racer), names[0]) << "its own name does not count";
  EXPECT_EQ(ships->FreeBotName(names[1], self.racer), names[1]) << "a free draw stands";

  Racer other = MakeBot(names[1], Personality::KORRO, 3);
  other.racer->MyName = names[1];
  // The replacement may be a random pick, so it is asked for repeatedly; a single lucky draw would
  // prove little.
  for (int i = 0; i < 20; ++i) {
    const std::string name = ships->FreeBotName(names[1], self.racer);
    EXPECT_NE(name, names[1]) << "taken by the other bot";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is a listed name";
  }

  // More bots than names: every listed name is carried, so the drawn one is numbered.
  std::vector<Racer> field;
  for (std::size_t i = 2; i < names.size(); ++i) {
    field.push_back(MakeBot(names[i], Personality::KORRO, 3));
    field.back().racer->MyName = names[i];
  }
  Racer extra = MakeBot("extra", Personality::KORRO, 3);
  // The number goes on the drawn name and starts at 2. Once a bot carries that as its MyName, the
  // next one asking gets 3.
  EXPECT_EQ(ships->FreeBotName(names[0], extra.racer), names[0] + " 2");
  extra.racer->MyName = names[0] + " 2";
  Racer another = MakeBot("another", Personality::KORRO, 3);
  EXPECT_EQ(ships->FreeBotName(names[0], another.racer), names[0] + " 3");
}

TEST_F(ShipManagers, TheBossFillsTheLobbyByItsSpawnPlan) {
  network->networked = true;
  network->maxPlayers = 8;
  SKV::ShipManagerConfig config;
  // Calling BotTemplate also registers it, so the prefab name can be resolved when the first bot
  // spawns.
  config.ShipPrefab = BotTemplate().name();
  ships->LoadConfig(config);
  states->ChangeState(EGameplayState::Ready);
  Racer player = MakePlayer("Player", {0, 1, 0}, true);
  ASSERT_TRUE(player.racer->Boss) << "alone in the session";
  const std::vector<int> plan = {30, 30, 22, 17, 12, 7, 3};

  struct Step {
    float countdown;
    std::size_t loaded;
  };
  // Two bots at the full wait, then one per mark; at the last second a seat a frame.
  for (Step step : {Step{31.2f, 1}, {30.9f, 2}, {30.4f, 3}, {30.1f, 3}, {22.0f, 4}, {21.5f, 4}, {17.3f, 5},
                    {12.9f, 6}, {5.0f, 6}, {1.9f, 7}, {1.5f, 8}, {1.2f, 8}}) {
    // One call adds one bot at most, so the second mark of 30 needs a second call within the same
    // second.
    ships->SpawnBotShip(plan, step.countdown, 0);
    Tick();
    EXPECT_EQ(ships->LoadedShips.size(), step.loaded) << "at " << step.countdown << " s";
  }
  // Eight seats less the player's own leave seven, which is also the length of the plan.
  EXPECT_EQ(ships->BotShips.size(), 7u);
  for (const auto& bot : ships->BotShips) {
    ASSERT_NE(bot.Get(), nullptr);
    EXPECT_TRUE(bot->IsBot);
    EXPECT_TRUE(bot->MyShip()->IsAI());
    EXPECT_EQ(bot->state, EGameplayState::Ready) << "waits in the lobby";
    EXPECT_FALSE(bot->Boss);
    EXPECT_FALSE(bot->MyName.empty());
  }
}

TEST_F(ShipManagers, NoBotTakesAReservedSeatOrSpawnsWithoutTheBoss) {
  network->networked = true;
  network->maxPlayers = 8;
  SKV::ShipManagerConfig config;
  config.ShipPrefab = RaceTests::SpawnedRacerTemplate().name();
  ships->LoadConfig(config);
  Racer player = MakePlayer("Player", {0, 1, 0}, true);
  const std::vector<int> plan = {30, 30, 22, 17, 12, 7, 3};

  // The countdown is in its last second, where the marks no longer hold a bot back, so a refusal
  // here comes from the seats: 1 loaded plus 7 reserved is all 8.
  ships->SpawnBotShip(plan, 1.0f, 7);
  EXPECT_EQ(ships->LoadedShips.size(), 1u) << "the party's seats are full";
  player.racer->Boss = false;
  ships->SpawnBotShip(plan, 1.0f, 0);
  EXPECT_EQ(ships->LoadedShips.size(), 1u) << "only the boss spawns bots";
  // The flag is restored so that the next refusal can come only from the empty plan.
  player.racer->Boss = true;
  ships->SpawnBotShip({}, 1.0f, 0);
  EXPECT_EQ(ships->LoadedShips.size(), 1u) << "no plan";
  // 1 loaded plus 6 reserved leaves one of the 8 seats, which shows that the earlier calls were
  // refused for their own reasons and not by the set-up.
  ships->SpawnBotShip(plan, 1.0f, 6);
  EXPECT_EQ(ships->LoadedShips.size(), 2u) << "one seat was free";
}

TEST_F(ShipManagers, ARestartCullsBotsToMatchThePlayers) {
  network->networked = true;  // six seats
  ships->UpdateSpawnPoints(Points({0, 1, 2, 3, 4, 5}));
  Racer player = MakePlayer();
  player.racer->raceRank = 3;
  player.racer->spawnID = 0;
  Racer human = MakeRacer("Human", {3, 1, 0});
  human.racer->raceRank = 3;
  // Neither human has the bot that suits it (PELLA): two mismatches.
  Racer korro = MakeBot("Korro", Personality::KORRO, 1);
  Racer mirra = MakeBot("Mirra", Personality::MIRRA, 4);
  Racer duvik = MakeBot("Duvik", Personality::DUVIK, 2);
  Racer toska = MakeBot("Toska", Personality::TOSKA, 5);
  toska.racer->WonLastRace = true;
  // Setting the timer to 0 and the personality's time to 2.5 makes the reset visible: a driver
  // that the restart reaches reads 2.5 afterwards.
  for (Racer* bot : {&korro, &mirra, &duvik, &toska}) {
    bot->driver->personalityValues.boostForgetfulTime = 2.5f;
    bot->driver->boostForgetfulTimer = 0.0f;
  }
  ASSERT_EQ(ships->LoadedShips.size(), 6u);

  ships->ClearSpaceForPlayersToJoin(player.racer);

  // Korro is far above the best player; Duvik matches nobody while the field is nearly
  // full; the winner stays, and Mirra stays once the field has room.
  EXPECT_TRUE(korro.racer->BotHandover().destroyThisShip);
  EXPECT_TRUE(duvik.racer->BotHandover().destroyThisShip);
  EXPECT_FALSE(toska.racer->BotHandover().destroyThisShip);
  EXPECT_FALSE(mirra.racer->BotHandover().destroyThisShip);
  // Two humans and two kept bots remain. The culled ones leave the lists during the call itself,
  // with no tick needed.
  ASSERT_EQ(ships->LoadedShips.size(), 4u);
  EXPECT_EQ(ships->BotShips.size(), 2u);
  // Seat 0 is the player's. The kept bots are seated from the last added to the first, so Toska
  // gets 1 and Mirra 2.
  EXPECT_EQ(toska.racer->spawnID, 1) << "kept bots line up behind the player";
  EXPECT_EQ(mirra.racer->spawnID, 2);
  EXPECT_EQ(toska.ship->m_state.pos, ships->GetSpawnPoint(1)->transform().position());
  // Korro went before the walk over the drivers.
  for (Racer* bot : {&mirra, &duvik, &toska}) EXPECT_FLOAT_EQ(bot->driver->boostForgetfulTimer, 2.5f);
}

TEST_F(ShipManagers, ABotOwnedElsewhereIsLeftToItsOwner) {
  network->networked = true;
  ships->UpdateSpawnPoints(Points({0, 1, 2, 3, 4, 5}));
  Racer player = MakePlayer();
  player.racer->spawnID = 0;
  Racer remote = MakeBot("Remote", Personality::DUVIK, 2);
  Racer fresh = MakeBot("Fresh", Personality::DUVIK, 2);
  // Remote and Fresh get the same network state and differ in the id set on Remote. That id
  // decides whether the bot is left alone or switched off.
  remote.racer->SetNetworkState(true, false);
  remote.racer->networkID = 9;
  fresh.racer->SetNetworkState(true, false);
  Racer leaving = MakeBot("Leaving", Personality::PELLA, 3);
  // Leaving has the rank of a bot that could stay, so its removal rests on this flag.
  leaving.racer->WillLeave = true;

  ships->ClearSpaceForPlayersToJoin(player.racer);
  EXPECT_FALSE(remote.racer->BotHandover().destroyThisShip);
  EXPECT_TRUE(remote.object->activeSelf());
  EXPECT_FALSE(fresh.object->activeSelf()) << "not on the network yet";
  EXPECT_TRUE(leaving.racer->BotHandover().destroyThisShip) << "its player is leaving";
}

TEST_F(ShipManagers, TheOfflineRestartLinesThePlayerUpFirstAndKeepsEveryBot) {
  ships->UpdateSpawnPoints(Points({0, 1, 2, 3}));
  Racer player = MakePlayer();
  Racer first = MakeBot("First", Personality::KORRO, 1);
  Racer second = MakeBot("Second", Personality::KORRO, 1);
  // The player finished the last race under the bot driver.
  player.racer->AIControl();
  ASSERT_TRUE(player.ship->IsAI());
  // Uses up the first offline id on purpose, so the player having id 1 after the restart proves
  // that the count began again.
  EXPECT_EQ(ships->GetOfflineID(), 1);

  ships->SetupShipsOnGameRestart();

  EXPECT_FALSE(player.ship->IsAI()) << "the player drives again";
  // The ship is handed back paused, so it holds its place on the grid until something releases it.
  EXPECT_TRUE(player.ship->m_pause);
  EXPECT_EQ(player.racer->spawnID, 0);
  ASSERT_EQ(ships->LoadedShips.size(), 3u);
  EXPECT_EQ(ships->LoadedShips[0].Get(), player.racer);
  EXPECT_EQ(ships->BotShips.size(), 2u);
  // The bots are walked from the last added to the first: Second gets seat 1 and First seat 2, and
  // the network ids below follow the same order.
  EXPECT_EQ(second.racer->spawnID, 1);
  EXPECT_EQ(first.racer->spawnID, 2);
  EXPECT_EQ(first.racer->PredictedPoints().MySimulationIndex, 2);
  EXPECT_EQ(first.ship->m_state.pos, ships->GetSpawnPoint(2)->transform().position());
  EXPECT_FALSE(first.racer->BotHandover().destroyThisShip);
  for (const Racer* bot : {&first, &second}) {
    EXPECT_TRUE(bot->racer->HasSpawned) << "the seat is the bot's slot, so the placement ranks it";
    // The race starts in the frame after this set-up: the start delays are drawn now.
    EXPECT_GE(bot->driver->_boostInitialDelayTime, 4.0f);
    EXPECT_LE(bot->driver->_boostInitialDelayTime, 10.0f);
    EXPECT_GE(bot->driver->_swerveInitialDelayTime, 3.0f);
    EXPECT_LE(bot->driver->_swerveInitialDelayTime, 10.0f);
    EXPECT_GE(bot->driver->_steerInitialDelayTime, 0.1f);
    EXPECT_LE(bot->driver->_steerInitialDelayTime, 1.0f);
  }
  // Offline ids start again: the player first, then the bots as they are lined up.
  EXPECT_EQ(player.racer->networkID, 1);
  EXPECT_EQ(second.racer->networkID, 2);
  EXPECT_EQ(first.racer->networkID, 3);

  // Without a player racer one is made from the template.
  SKV::ShipManagerConfig config;
  config.ShipPrefab = RaceTests::SpawnedRacerTemplate().name();
  ships->LoadConfig(config);
  // Clearing the player leaves the old racers in the list. Creating the offline player then
  // empties both lists, so the new racer is alone in LoadedShips.
  ships->SetPlayerShip(nullptr);
  SKV::NetworkedShip* made = ships->CreatePlayerForOffline();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, player.racer);
  EXPECT_EQ(ships->GetPlayerShip(), made);
  ASSERT_EQ(ships->LoadedShips.size(), 1u);
  EXPECT_EQ(ships->LoadedShips[0].Get(), made);
  EXPECT_TRUE(ships->BotShips.empty());
  // The name is filled in during the frame update, so it is read after a tick.
  Tick();
  EXPECT_EQ(made->MyName, "You") << "without a profile, never the template's clone name";
}

}  // namespace
