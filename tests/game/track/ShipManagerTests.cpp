// The racers on this device: registration and slots, the spawn points by index, the left
// players, bot names and personalities, the queries over the field and the game speed.

#include "game/race/ZoneTestSupport.hpp"
#include "game/track/SpawnPoint.hpp"

namespace {

using RaceTests::Racer;
using SKV::EGameplayState;
using SKV::SpawnPoint;

// Exercises the manager that holds the field of racers, mostly by changing flags on racers made by
// the fixture and asking the manager again. Racers from MakeRacer count as loaded at once, so the
// number created matters to slots and queries. Many tests build up state step by step: game state,
// network mode and racer flags carry over from one check to the next, so reordering them changes
// what later lines prove.
class ShipManagers : public ZoneTests::ZoneFixture {
 protected:
  // The returned pointers keep the order of the arguments, not of spawnIndex, and duplicates are
  // allowed, so a test can tell which point ended up where after sorting.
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
  // The three racers are already loaded when made; the list is emptied so that the loop below does
  // the registering and the numbering.
  ships->ClearLoadedShips();
  // a comes twice, and its second registration must neither add an entry nor shift c from slot 2.
  for (Racer* r : {&a, &b, &c, &a}) ships->RegisterNetworkedShip(r->racer);
  ASSERT_EQ(ships->LoadedShips.size(), 3u) << "a racer is registered once";
  EXPECT_EQ(c.racer->MySimulationIndex, 2);
  b.racer->IsBot = true;
  ships->AddBotShip(b.racer);
  ships->UnregisterNetworkedShip(b.racer);
  EXPECT_EQ(ships->LoadedShips.size(), 2u);
  EXPECT_TRUE(ships->BotShips.empty()) << "a bot leaves both lists";
  EXPECT_EQ(a.racer->MySimulationIndex, 0);
  EXPECT_EQ(c.racer->MySimulationIndex, 1) << "the racers behind move up a slot";

  // The list is now b, a, c, so c stands at position 2 while its MySimulationIndex still says 1.
  // Position and index agree only after a step that renumbers, such as unregistering.
  ships->InsertLoadedShip(0, b.racer);
  EXPECT_EQ(ships->LoadedShips.front().Get(), b.racer);
  EXPECT_EQ(c.racer->MySimulationIndex, 1) << "inserting does not renumber";
  EXPECT_EQ(ships->GetOfflineID(), 1);
  EXPECT_EQ(ships->GetOfflineID(), 2);
  // Destroying the field also restarts the offline ids, so the next one is 1 again instead of 3.
  ships->DestroyLoadedShips();
  EXPECT_TRUE(ships->LoadedShips.empty());
  EXPECT_EQ(ships->GetOfflineID(), 1);
}

TEST_F(ShipManagers, SpawnPointsAreOrderedByIndex) {
  // Sorting gives 0, 1, 1, 3. The sort has to be stable, or the two points with index 1 could swap
  // and racers would get different places.
  std::vector<SpawnPoint*> given = Points({3, 1, 1, 0});
  ships->UpdateSpawnPoints(given);
  ASSERT_EQ(ships->SpawnPoints().size(), 4u);
  EXPECT_EQ(ships->GetSpawnPoint(0), given[3]);
  EXPECT_EQ(ships->GetSpawnPoint(1), given[1]) << "equal indices keep their given order";
  EXPECT_EQ(ships->GetSpawnPoint(2), given[2]);
  EXPECT_EQ(ships->GetSpawnPoint(3), given[0]);
  EXPECT_EQ(ships->GetSpawnPoint(-1), nullptr);
  EXPECT_EQ(ships->GetSpawnPoint(4), nullptr);
  // An id out of range falls back to 0, not to the nearest end: 4 becomes 0, although the last
  // valid index is 3.
  for (auto [id, expected] : {std::pair{2, 2}, {-1, 0}, {4, 0}, {0, 0}}) EXPECT_EQ(ships->ClampSpawnPointIndex(id), expected);
}

TEST_F(ShipManagers, APlayerWithoutASlotTakesTheLastOneTheFieldFills) {
  std::vector<SpawnPoint*> points = Points({0, 1, 2, 3, 4, 5, 6, 7});
  ships->UpdateSpawnPoints(points);
  Racer a = MakeRacer("A", {0, 1, 0});
  MakeRacer("B", {5, 1, 0});
  MakeRacer("C", {10, 1, 0});
  // Three racers are loaded, so the last filled slot is 3 - 1 = 2, even though a was the first one
  // made.
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), points[2]);
  // From here on spawnID decides. An invalid id gives null and is not clamped to 0.
  a.racer->HasSpawned = true;
  a.racer->spawnID = 6;
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), points[6]);
  a.racer->spawnID = -1;
  EXPECT_EQ(ships->GetSpawnPointForPlayer(*a.racer), nullptr) << "a slot that is not there";
}

TEST_F(ShipManagers, PlayersWhoLeaveMidRaceAreKeptForTheResults) {
  Racer lobby = MakeRacer("Lobby", {0, 1, 0}, 0.0f, {.start = false});
  Racer racer = MakeRacer("Racer", {5, 1, 0});
  racer.racer->LevelStarted = true;
  Racer spectator = MakeRacer("Spectator", {10, 1, 0});
  spectator.racer->SpectatorDidntRace = true;

  states->ChangeState(EGameplayState::Ready);
  // This racer has started, so the game state alone is what keeps it out of the list.
  ships->SaveLeftShip(racer.racer);
  EXPECT_TRUE(ships->LeftPlayers().empty()) << "nothing is kept in the lobby";

  states->ChangeState(EGameplayState::Play);
  // In Play the racer's own flags decide: one has not started, the other is marked as not having
  // raced.
  ships->SaveLeftShip(lobby.racer);
  ships->SaveLeftShip(spectator.racer);
  EXPECT_TRUE(ships->LeftPlayers().empty()) << "neither started nor raced";
  ships->SaveLeftShip(racer.racer);
  ASSERT_EQ(ships->LeftPlayers().size(), 1u);
  EXPECT_TRUE(ships->LeftPlayers()[0].HasLeftGame);
  EXPECT_TRUE(ships->LeftPlayers()[0].DNF);
  // Saving changes the racer too: it becomes DNF along with the kept record.
  EXPECT_TRUE(racer.racer->DNF());
  ships->ClearLeftPlayers();
  EXPECT_TRUE(ships->LeftPlayers().empty());
}

TEST_F(ShipManagers, QueriesOverTheField) {
  // With an empty field the menu query holds because no racer contradicts it, while the bots query
  // needs a player to be there.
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
  // The bot's state is still Play; spectator mode alone takes it out of the playing racers.
  bot.racer->localInSpectatorMode = true;
  EXPECT_TRUE(ships->AreAllShipsInMenus());
  // The LevelComplete state is not enough, the finished flag has to be set. Spectator mode, still
  // on here, does not exclude the bot as SpectatorDidntRace does.
  bot.racer->state = EGameplayState::LevelComplete;
  EXPECT_FALSE(ships->IsAnyShipInEndScreen());
  bot.racer->LevelIsFinished = true;  // not on the network: the flag it mirrors
  EXPECT_TRUE(ships->IsAnyShipInEndScreen());
  bot.racer->SpectatorDidntRace = true;
  EXPECT_FALSE(ships->IsAnyShipInEndScreen());

  network->networked = true;
  EXPECT_EQ(ships->GetBossShip(), nullptr) << "online only a flagged racer is the boss";
  bot.racer->Boss = true;
  EXPECT_EQ(ships->GetBossShip(), bot.racer);
  // The bot is marked as spawned but has no network state behind it, so the query must pass over
  // it without reading the countdown flag.
  bot.racer->m_hasPhotonSpawned = true;
  EXPECT_FALSE(ships->IsFinalCountdownHappening()) << "no block to read yet";
  RaceTests::RacerOptions options;
  options.spawned = true;
  Racer online = MakeRacer("Online", {10, 1, 0}, 0.0f, options);
  EXPECT_FALSE(ships->IsFinalCountdownHappening());
  online.racer->SetNET_DoingFinalCountdown(true);
  EXPECT_TRUE(ships->IsFinalCountdownHappening());
}

TEST_F(ShipManagers, BotNamesPersonalitiesAndTheGameSpeed) {
  // No word list has been loaded, so the manager returns this fixed text and not an empty name.
  EXPECT_EQ(ships->GetRandomBotName(), "No words available");
  SKV::ShipManagerConfig config;
  config.BotPersonalities = nlohmann::json::array({{{"name", "KORRO"}}, {{"name", "PELLA"}}});
  ships->LoadConfig(config);
  ASSERT_NE(ships->GetBotPersonality(1), nullptr);
  EXPECT_EQ((*ships->GetBotPersonality(1))["name"], "PELLA");
  // Valid indices for the two entries are 0 and 1; the values just outside on both sides give
  // null.
  EXPECT_EQ(ships->GetBotPersonality(-1), nullptr);
  EXPECT_EQ(ships->GetBotPersonality(2), nullptr);

  ships->GameSpeed = 0.25f;
  ships->ResetGameSpeed();
  EXPECT_FLOAT_EQ(ships->GameSpeed, 1.0f);
}

}  // namespace
