// Bots in the session: a new bot's name and career figures, the seat a joining player takes,
// and ships changing hands between the devices of a session.

#include <algorithm>
#include <fstream>
#include <set>

#include "NetTestSupport.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/PeerText.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace NetTests {
namespace {

using SKV::EGameplayState;
using SKV::Managers::ShipManager;

class Bots : public NetFixture {
 protected:
  // The device count goes to the base class here, while deviceCount below keeps its own copy for
  // Owners. The two have to agree.
  explicit Bots(int devices = 2) : NetFixture(devices) {}

  ShipManager* Ships(int i) { return On<ShipManager>(i); }

  // Device i's own racer: the first it spawns.
  ProbeRacer* SpawnPlayer(int i) { return Spawn(i, {x += 10.0f, 1, 0}); }

  // A bot of device i, on its bot list and under its bot driver; any device may claim it.
  ProbeRacer* SpawnBot(int i) {
    // The bot flags are set in the callback handed to Spawn. Allowing the authority override is
    // what lets another device claim the bot; SpawnPlayer leaves it out, so players' ships are not
    // open to this.
    ProbeRacer* bot = Spawn(i, {x += 10.0f, 1, 0}, [](ProbeRacer& r) {
      r.IsBot = true;
      r.SetNetworkedBot(1);
      r.Object()->SetAllowStateAuthorityOverride(true);
    });
    device(i).Run([&] {
      // The bot joins the list and gets its driver once it exists, both on the device that owns
      // it.
      Ships(i)->AddBotShip(bot);
      SKV::ShipFollowPath::EnableAI(bot->followPath.Get(), false, true);
    });
    return bot;
  }

  // How many devices hold the racer's state authority.
  int Owners(const ProbeRacer* racer) {
    // Every device is asked for its own view, so the sum shows a ship that two devices both
    // believe they own, or that nobody does.
    int owners = 0;
    for (int i = 0; i < deviceCount; ++i) {
      ProbeRacer* here = CopyOn(i, racer);  // the racer itself on the device that spawned it
      // A device may have no copy of the racer, so the pointer is checked before it is used.
      if (here && device(i).Run([&] { return here->HasStateAuthority(); })) ++owners;
    }
    return owners;
  }

  // Each spawn moves on by 10 before using the value, so the first ship stands at 10, the next at
  // 20, and no two start in the same place.
  float x = 0.0f;
  // This is the number of devices Owners asks. A test that shuts a device down has to lower it.
  int deviceCount = 2;
};

class ThreeDeviceBots : public Bots {
 protected:
  // Without this the count would stay at 2 and Owners would never ask the third device.
  ThreeDeviceBots() : Bots(3) { deviceCount = 3; }
};

TEST_F(Bots, EveryBotIsNamedOnceEvenWhenTheNamesRunShort) {
  std::filesystem::create_directories(temp.path() / "assets");
  // One name carries colour markup, so the test also shows that a name from the file is cleaned
  // before it is used.
  std::ofstream(temp.path() / "assets" / "BotNames.json")
      << R"({"botNames": ["Ace", "<color=#ff0000>Bolt</color>"]})";
  SKV::ShipManagerConfig config;
  config.BotNamesFile = "BotNames";
  device(0).Run([&] {
    // The resource root is set for the loading alone and emptied again right after, so nothing
    // later reads from this test's temporary directory.
    Platform::Resources::SetRoot(temp.path() / "assets");
    Ships(0)->LoadConfig(config);
    Platform::Resources::SetRoot({});
  });
  // If the file had not been read, the bots would still get names and the failure would show up in
  // a less obvious place.
  ASSERT_EQ(Ships(0)->BotNames().size(), 2u);

  SpawnPlayer(0);
  std::vector<ProbeRacer*> bots;
  // Two more bots than names force the naming to go on after the list is used up.
  for (int i = 0; i < 4; ++i) bots.push_back(SpawnBot(0));
  // Four bots, two names: the renaming ends for every one of them.
  device(0).Run([&] {
    // All bots are renamed in a single Run, so each has to avoid the names given moments before
    // without waiting for the session to spread them.
    for (ProbeRacer* bot : bots) bot->UpdateToBotName();
  });

  std::set<std::string> names;
  for (ProbeRacer* bot : bots) {
    EXPECT_FALSE(bot->MyName.empty());
    // Neither angle bracket may remain, or the name could still act as markup where it is shown.
    EXPECT_EQ(bot->MyName.find_first_of("<>"), std::string::npos) << bot->MyName;
    EXPECT_EQ(bot->gameObject().GetName(), bot->MyName);
    EXPECT_TRUE(device(0).Run([&] { return bot->HasBotName(); }));
    names.insert(bot->MyName);
  }
  // The set drops duplicates, so equal sizes mean four different names.
  EXPECT_EQ(names.size(), bots.size()) << "no two bots share a name";
  // The expected name is worked out with the same DisplayName function, so the test does not
  // depend on how exactly the markup is cleaned.
  const std::string bolt = SKV::PeerText::DisplayName("<color=#ff0000>Bolt</color>");
  EXPECT_TRUE(names.count("Ace") && names.count(bolt)) << "the configured names come first";

  ProbeRacer* copy = CopyOn(1, bots.back());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Until([&] { return copy->MyName == bots.back()->MyName; })) << "published to the session";
}

TEST_F(Bots, ABotsFiguresFollowItsRankAndTheWorthOfItsCosmetics) {
  auto* cosmetics = On<FakeCosmeticManager>(0);
  ASSERT_NE(cosmetics, nullptr);
  // The helper works for ships, trails and characters alike: it takes a copy of the record, sets
  // its value and wraps it in a shared pointer to const.
  const auto item = [](auto record, int value) {
    record.EstimateItemValue = value;
    return std::make_shared<const decltype(record)>(record);
  };
  // The default ship counts for nothing, whatever the catalogue says of it.
  cosmetics->ships[SKV::ShipItem::SHIP::AERORIG] = item(SKV::ShipItem{}, 1000);
  // Bird, red trail and Odile are worth 150 + 100 + 50 = 300 together, the sum behind the last row
  // of the table.
  cosmetics->ships[SKV::ShipItem::SHIP::BIRD] = item(SKV::ShipItem{}, 150);
  cosmetics->ships[SKV::ShipItem::SHIP::UFO] = item(SKV::ShipItem{}, 10);
  cosmetics->trails[SKV::TrailItem::TRAIL::RED] = item(SKV::TrailItem{}, 100);
  cosmetics->characters[SKV::CharacterItem::CHARACTER::ODILE] = item(SKV::CharacterItem{}, 50);

  SpawnPlayer(0);
  ProbeRacer* bot = SpawnBot(0);
  // In these rows the average placement stays within one of the rank and between 1.5 and 5.5: rank
  // 3 gives 2 to 4, rank 6 gives 5 to 5.5. By cosmetics, the games run from the worth to one less
  // than twice the worth: 300 gives 300 to 599, and a worth of 10 is raised to 25 and gives 25 to
  // 49.
  const struct Case {
    int rank;
    bool byCosmetics;
    SKV::ShipItem::SHIP ship;
    SKV::TrailItem::TRAIL trail;
    SKV::CharacterItem::CHARACTER character;
    float minAverage, maxAverage;
    int minGames, maxGames;
  } cases[] = {
      {3, false, SKV::ShipItem::SHIP::BIRD, SKV::TrailItem::TRAIL::RED, SKV::CharacterItem::CHARACTER::ODILE, 2.0f,
       4.0f, 10, 199},
      {6, false, SKV::ShipItem::SHIP::AERORIG, SKV::TrailItem::TRAIL::YELLOW, SKV::CharacterItem::CHARACTER::PELLOW,
       5.0f, 5.5f, 10, 199},
      // Worth 10 (the default ship, trail and pilot add nothing): at least 25 counts.
      {1, true, SKV::ShipItem::SHIP::UFO, SKV::TrailItem::TRAIL::YELLOW, SKV::CharacterItem::CHARACTER::PELLOW, 1.5f,
       2.0f, 25, 49},
      {4, true, SKV::ShipItem::SHIP::BIRD, SKV::TrailItem::TRAIL::RED, SKV::CharacterItem::CHARACTER::ODILE, 3.0f,
       5.0f, 300, 599},
  };
  for (const Case& c : cases) {
    // The figures are drawn at random, so each row is repeated to give a value outside the bounds
    // a chance to appear.
    for (int draw = 0; draw < 40; ++draw) {
      device(0).Run([&] {
        bot->followPath->Rank = c.rank;
        bot->BotHandover().calculateGamesPlayedFromTokenGainCount = c.byCosmetics;
        bot->chosenModel = c.ship;
        bot->chosenTrail = c.trail;
        bot->chosenCharacter = c.character;
        bot->GenerateBotStats();
      });
      // The first figure is the number of games and the second the sum of placements, not their
      // average.
      const int games = bot->Stats[0];
      const int total = bot->Stats[1];
      ASSERT_GE(games, c.minGames) << "rank " << c.rank;
      ASSERT_LE(games, c.maxGames) << "rank " << c.rank;
      // The bounds are scaled by the games drawn and rounded to whole numbers. For rank 3 and 10
      // games the total has to lie between 20 and 40.
      ASSERT_GE(total, Platform::Mathf::RoundToInt(c.minAverage * static_cast<float>(games))) << "rank " << c.rank;
      ASSERT_LE(total, Platform::Mathf::RoundToInt(c.maxAverage * static_cast<float>(games))) << "rank " << c.rank;
      // The accessors are checked against the raw figures, so both ways of reading them agree.
      ASSERT_EQ(device(0).Run([&] { return bot->Stat_GamesPlayed(); }), games);
      ASSERT_EQ(device(0).Run([&] { return bot->Stat_TotalPlacement(); }), total);
    }
  }
}

TEST_F(Bots, APlayerJoiningTheBossBetweenRacesTakesTheFirstBotsSeat) {
  ProbeRacer* boss = SpawnPlayer(0);
  // The flag is set by hand, which makes this racer the one that looks after the seats.
  device(0).Run([&] { boss->Boss = true; });
  std::vector<ProbeRacer*> bots;
  for (int i = 0; i < 4; ++i) bots.push_back(SpawnBot(0));
  auto* states = On<SKV::Managers::StateManager>(0);
  device(0).Run([&] { states->ChangeState(EGameplayState::Play); });
  SpawnPlayer(1);
  // One boss, four bots and one joining player make six. Waiting for that number shows that device
  // 0 has taken note of the newcomer before the next check.
  ASSERT_TRUE(Until([&] { return Ships(0)->LoadedShips.size() == 6; }));
  EXPECT_FALSE(bots.front()->BotHandover().destroyThisShip) << "nobody is removed during a race";

  device(0).Run([&] { states->ChangeState(EGameplayState::Ready); });
  // Marked, off the lists, and despawned by its owner at its next update.
  const Platform::Ref<ProbeRacer> first(bots.front());
  // A second racer from device 1 serves as the next player to join. The Ref above was taken before
  // this, because it turns empty when the bot is despawned, while the raw pointer would dangle.
  Spawn(1, {x += 10.0f, 1, 0});
  ASSERT_TRUE(Until([&] { return !first; }));
  // The loop starts at 1 because the object behind the first pointer is gone by now.
  for (std::size_t i = 1; i < bots.size(); ++i) EXPECT_FALSE(bots[i]->BotHandover().destroyThisShip);
  EXPECT_EQ(Ships(0)->BotShips.size(), 3u);
  // Six ships plus the newcomer minus the removed bot is six again.
  EXPECT_EQ(Ships(0)->LoadedShips.size(), 6u);
}

TEST_F(Bots, AClaimedBotRacesOnWithItsNewOwnerAndOnlyThere) {
  ProbeRacer* boss = SpawnPlayer(0);
  ProbeRacer* bot = SpawnBot(0);
  SpawnPlayer(1);
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  // The boss is counting the race down when it loses the bot.
  auto* bossRace = On<SKV::Managers::RaceManager>(0);
  auto* newOwnerRace = On<SKV::Managers::RaceManager>(1);
  // The timer is set on the old owner alone, so whatever device 1 shows of it later must have come
  // over with the session's data.
  device(0).Run([&] {
    boss->Boss = true;
    bossRace->EndingGame = true;
    bossRace->SetEndGameTimer(12.0f);
  });
  device(1).Run([&] { copy->Object()->RequestStateAuthority(); });
  // Both ends are awaited: the new owner has the bot and the old one has let go. Checking just one
  // side could pass while the handover is still under way.
  ASSERT_TRUE(Until([&] { return copy->HasStateAuthority() && !bot->HasStateAuthority(); }));
  // The transfer of authority comes first; the components, lists and timer follow in the next
  // frames.
  group.Run(0.1f);

  const int newOwner = runner(1).LocalPlayer().PlayerId();
  // Exactly one owner means the ship is neither simulated twice nor left without anybody to move
  // it.
  EXPECT_EQ(Owners(bot), 1);
  // The new owner drives it as a bot.
  EXPECT_TRUE(copy->IsBot);
  EXPECT_FALSE(copy->Boss);
  EXPECT_TRUE(copy->MyShip()->enabled());
  EXPECT_TRUE(copy->MyShip()->IsAI());
  EXPECT_FALSE(copy->MyShip()->m_pause);
  EXPECT_TRUE(copy->followPath->enabled());
  EXPECT_TRUE(copy->GetComponent<Platform::CharacterController>()->enabled());
  const auto& bots = Ships(1)->BotShips;
  // The count has to be 1 and not merely above 0, since a bot entered twice would be handled
  // twice.
  EXPECT_EQ(std::count(bots.begin(), bots.end(), copy), 1);
  EXPECT_EQ(copy->playerAuthorityID, newOwner);
  // The old owner only shows it.
  EXPECT_FALSE(bot->MyShip()->enabled());
  EXPECT_FALSE(bot->followPath->enabled());
  EXPECT_FALSE(bot->GetComponent<Platform::CharacterController>()->enabled());
  EXPECT_EQ(bot->playerAuthorityID, newOwner);
  // The new owner counts on from the time the boss had left.
  EXPECT_TRUE(newOwnerRace->EndingGame);
  // A value above 11 shows the time was taken over and not started afresh, and one below 12 shows
  // that it is running on.
  EXPECT_GT(newOwnerRace->EndGameTimer(), 11.0f);
  EXPECT_LT(newOwnerRace->EndGameTimer(), 12.0f);
}

TEST_F(Bots, AShipLeavingInTheLobbyIsDroppedByWhoeverTakesIt) {
  SpawnPlayer(0);
  ProbeRacer* bot = SpawnBot(0);
  SpawnPlayer(1);
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  auto* states = On<SKV::Managers::StateManager>(1);
  device(1).Run([&] {
    // The lobby state is set on device 1, the one taking the ship, because that device decides
    // what becomes of it.
    states->ChangeState(EGameplayState::Ready);
    // The mark and the request are made in one Run, so the ship is already marked as leaving when
    // the authority arrives.
    copy->WillLeave = true;
    copy->Object()->RequestStateAuthority();
  });
  // Despawned by its new owner at its next update, on every device.
  const Platform::Ref<ProbeRacer> taken(copy);
  // Both views are held by Ref before the next frame runs, so each can report its object's end
  // without being read after it.
  const Platform::Ref<ProbeRacer> original(bot);
  ASSERT_TRUE(Until([&] { return !taken && !original; }));
  EXPECT_EQ(Ships(1)->BotShips.size(), 0u);
}

TEST_F(ThreeDeviceBots, TheNewBossTakesTheBotsAndTheShipsOfPlayersWhoLeft) {
  ProbeRacer* oldBoss = SpawnPlayer(0);
  ProbeRacer* bot = SpawnBot(0);
  ProbeRacer* newBoss = SpawnPlayer(1);
  ProbeRacer* departed = SpawnPlayer(2);
  ProbeRacer* departedCopy = CopyOn(1, departed);
  ProbeRacer* departedOnOldBoss = CopyOn(0, departed);
  ProbeRacer* oldBossCopy = CopyOn(1, oldBoss);
  // All copies must exist before device 2 goes, since the checks below rest on them.
  ASSERT_TRUE(departedCopy && departedOnOldBoss && oldBossCopy && CopyOn(1, bot));
  // The third player leaves; its ship stays in the session without an owner.
  device(2).Run([&] { runner(2).Shutdown(); });
  // Device 2 has shut down, so Owners must no longer ask it. From here on the test looks at the
  // departed ship through the copies on devices 0 and 1.
  deviceCount = 2;
  // The ship has to be without an owner before it is marked and claimed.
  ASSERT_TRUE(Until([&] { return departedCopy->StateAuthority().IsNone(); }));
  // As the network manager marks the ship of a player who left, then the claims run.
  device(1).Run([&] {
    departedCopy->HasPlayerLeftGame = true;
    // The claims are started directly on device 1's racer, while the old boss is still in the
    // session and still owns its bot.
    newBoss->ProcessShipClaims();
  });
  ASSERT_TRUE(Until([&] { return CopyOn(1, bot)->HasStateAuthority() && departedCopy->HasStateAuthority(); }));
  group.Run(0.1f);

  EXPECT_EQ(Owners(bot), 1);
  // The old boss must not have taken the ownerless ship as well.
  EXPECT_FALSE(departedOnOldBoss->HasStateAuthority());
  EXPECT_EQ(Owners(oldBoss), 1);
  EXPECT_FALSE(oldBossCopy->HasStateAuthority()) << "a player still there keeps its ship";
  // The departed player's ship races on as a bot of the new boss.
  EXPECT_TRUE(departedCopy->IsBot);
  EXPECT_TRUE(departedCopy->MyShip()->IsAI());
  EXPECT_TRUE(departedCopy->MyShip()->enabled());
  // The mark is cleared by the claim, so the ship does not count as abandoned a second time.
  EXPECT_FALSE(departedCopy->HasPlayerLeftGame);
  const auto& bots = Ships(1)->BotShips;
  EXPECT_EQ(std::count(bots.begin(), bots.end(), departedCopy), 1);
}

TEST_F(Bots, ARequestForAnotherPlayersShipIsRefusedAndItsPlayerRacesOn) {
  ProbeRacer* victim = SpawnPlayer(0);
  SpawnPlayer(1);
  ProbeRacer* copy = CopyOn(1, victim);
  ASSERT_NE(copy, nullptr);
  // The request is repeated on each of 30 frames, to show that insisting does not wear the owner
  // down.
  for (int frame = 0; frame < 30; ++frame) {
    device(1).Run([&] { copy->Object()->RequestStateAuthority(); });
    group.Step();
  }
  group.Run(0.3f);
  // The ship was spawned without the authority override that SpawnBot allows, and its owner keeps
  // it.
  EXPECT_TRUE(victim->HasStateAuthority());
  EXPECT_EQ(Owners(victim), 1);
  EXPECT_TRUE(victim->MyShip()->enabled()) << "its device still flies it";
  EXPECT_FALSE(copy->MyShip()->enabled());
}

TEST_F(ThreeDeviceBots, ABotWhoseOwnerFallsSilentIsClaimedByOneOtherDevice) {
  SpawnPlayer(0);
  ProbeRacer* bot = SpawnBot(0);
  // The array is indexed by device number, so place 0 stays empty for the silent owner.
  ProbeRacer* players[] = {nullptr, SpawnPlayer(1), SpawnPlayer(2)};
  // The level managers keep a pointer to this level, and being static it outlives everything that
  // may still look at it.
  static const SKV::LevelConfig level;
  // Both remaining devices get the same set-up, so either could claim the bot and the test does
  // not depend on which one does.
  for (int i : {1, 2}) {
    Network(i)->grantTransfers = true;
    LevelsOn(i)->current = &level;
    device(i).Run([&] { players[i]->loadedTheLevel = true; });
    ASSERT_NE(CopyOn(i, bot), nullptr);
  }
  device(0).Run([&] { bot->quiet = true; });  // no more heartbeats

  // The result is the number of the claiming device, 1 or 2, and -1 while the bot is unclaimed, so
  // a test for more than 0 means claimed.
  const auto claimedBy = [&]() -> int {
    for (int i : {1, 2})
      if (device(i).Run([&] { return CopyOn(i, bot)->HasStateAuthority(); })) return i;
    return -1;
  };
  ASSERT_TRUE(Until([&] { return claimedBy() > 0; }, 5.0f));
  const int owner = claimedBy();
  // The extra time gives the device that came second the opportunity to claim the bot too, which
  // would show as a different owner or as two.
  group.Run(3.0f);
  EXPECT_EQ(claimedBy(), owner) << "the other device backed off";
  EXPECT_EQ(Owners(bot), 1);
  ProbeRacer* claimed = CopyOn(owner, bot);
  EXPECT_TRUE(claimed->IsBot);
  EXPECT_TRUE(claimed->MyShip()->enabled());
  EXPECT_TRUE(claimed->MyShip()->IsAI());
  // The first owner is still connected and merely quiet, so it has to give way by itself once the
  // claim goes through.
  EXPECT_FALSE(bot->MyShip()->enabled()) << "the silent owner stops simulating it";
}

}  // namespace
}  // namespace NetTests
