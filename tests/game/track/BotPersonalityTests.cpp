// Bot personalities: the choice that matches the field to the humans, applying a record with
// the spread for several bots of one personality, the records' reset and the weighted pool.

#include <string>
#include <vector>

#include "game/core/root/GameManagerConfig.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/track/bots/PersonalityPool.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/bots/ShipPersonality.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"

namespace {

using RaceTests::Racer;
using SKV::ShipFollowPath;
using SKV::ShipPersonality;
using P = SKV::ShipFollowPath::Personality;

// Sets up races of humans and bots and checks which personality a new bot picks and what applying
// one does to its driver. The choice depends on shared state: the loaded ships, the bot list, the
// racers' ranks, and whether the device is online and its player is the boss. A newcomer is
// therefore kept out of the lists while it chooses, and each bot added afterwards shifts the
// counts for the next choice. Records are looked up by the personality's number, so their order in
// the config matters, which the last test checks on the shipped data.
class BotPersonalities : public ZoneTests::ZoneFixture {
 protected:
  Racer Bot(const std::string& name, P personality) {
    Racer r = MakeRacer(name, {static_cast<float>(ships->LoadedShips.size()) * 5.0f, 1, 0});
    r.racer->IsBot = true;
    // The personality is applied before the bot enters the bot list, so when it is applied the
    // list holds only the bots added earlier.
    r.driver->ChoosePersonality(static_cast<int>(personality));
    ships->AddBotShip(r.racer);
    return r;
  }
  Racer Human(const std::string& name, int rank) {
    Racer r = MakeRacer(name, {static_cast<float>(ships->LoadedShips.size()) * 5.0f, 1, 0});
    r.racer->raceRank = rank;
    return r;
  }
  // The session boss's own racer, a human of this rank.
  Racer Boss(int rank) {
    Racer r = MakePlayer("Boss", {-20, 1, 0});
    r.racer->raceRank = rank;
    r.racer->Boss = true;
    // Matching needs the network flag, the Boss flag and the player's own racer together; the
    // other online test takes them away to show the fallback to TOSKA.
    network->networked = true;
    return r;
  }
  // A fresh bot racer that has not entered the lists yet.
  Racer Newcomer() {
    Racer r = MakeRacer("New", {-40, 1, 0});
    r.racer->IsBot = true;
    // MakeRacer puts the new racer at the end of LoadedShips, so this removes exactly that one. It
    // must stay directly after the call, before another racer is made.
    ships->LoadedShips.pop_back();
    return r;
  }
};

TEST_F(BotPersonalities, TheCompatibleTableAndOfflineCycle) {
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(1), P::KORRO);
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(2), P::DUVIK);
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(3), P::PELLA);
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(4), P::MIRRA);
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(0), P::TOSKA);
  EXPECT_EQ(ShipFollowPath::GetCompatibleBot(7), P::TOSKA);

  Racer probe = Newcomer();
  struct Case {
    int loaded;
    P expected;
  };
  // The counts have to rise from case to case, because the loop below only adds racers. Loaded
  // counts 3 and 8 give the same personality and 4 gives another.
  for (Case c : {Case{3, P::KORRO}, Case{4, P::PELLA}, Case{8, P::KORRO}}) {
    while (static_cast<int>(ships->LoadedShips.size()) < c.loaded) MakeRacer("Filler", {0, 1, 30});
    EXPECT_EQ(probe.driver->ChooseRandomPersonality(), c.expected) << c.loaded << " loaded";
  }
  // Eight racers are still loaded, which gave KORRO a moment ago, so TOSKA here comes from the
  // tutorial race alone.
  onboarding->SetIsInTutorialRace(true);
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA);
}

TEST_F(BotPersonalities, OnlineOnlyTheBossMatchesTheField) {
  Racer player = MakePlayer();
  // The personality that goes with rank 1 is KORRO, so a TOSKA below shows that the field was not
  // matched.
  player.racer->raceRank = 1;
  network->networked = true;
  Racer probe = Newcomer();
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA) << "a device that is not the boss";
  // Taken away before the Boss flag is set, so the second check fails on the missing racer only
  // and not on the flag.
  ships->m_playerShip = nullptr;
  player.racer->Boss = true;
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA) << "without the player's racer";
}

TEST_F(BotPersonalities, TheBossGivesTheHumansCompatibleFirstThenTheLeastCounted) {
  Boss(2);
  Racer first = Newcomer();
  EXPECT_EQ(first.driver->ChooseRandomPersonality(), P::DUVIK);
  // The human of rank 2 counts once for DUVIK and this bot counts again, which makes the two in
  // the comment below.
  Bot("Duvik", P::DUVIK);
  Racer second = Newcomer();
  // DUVIK counted twice; TOSKA, MIRRA and PELLA at zero: the highest value among them.
  EXPECT_EQ(second.driver->ChooseRandomPersonality(), P::TOSKA);
  Bot("Toska", P::TOSKA);
  // TOSKA now counts one, leaving MIRRA and PELLA at zero; MIRRA has the higher value of the two.
  EXPECT_EQ(second.driver->ChooseRandomPersonality(), P::MIRRA);
}

TEST_F(BotPersonalities, SharedRanksAreSkippedAndCountTwice) {
  Boss(1);
  Human("Twin", 1);
  Racer probe = Newcomer();
  // No unique rank: second pass over all five; KORRO counted twice, the rest zero.
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA);
  Bot("T", P::TOSKA);
  Bot("M", P::MIRRA);
  Bot("D", P::DUVIK);
  Bot("Pe", P::PELLA);
  // Each counted once, KORRO twice (both humans): the highest of the least counted.
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA);
}

TEST_F(BotPersonalities, AWeakFieldGetsOnlyTheGentlest) {
  Boss(7);
  Racer probe = Newcomer();
  // Rank 7 is unique; its compatible TOSKA is free, so it comes first.
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA);
  Bot("T", P::TOSKA);
  // Only TOSKA is a candidate for a best rank of 6 or worse, whatever its count.
  EXPECT_EQ(probe.driver->ChooseRandomPersonality(), P::TOSKA);
}

TEST_F(BotPersonalities, ApplyingCopiesTheRecordAndSpreadsBotsOfOnePersonality) {
  SKV::ShipManagerConfig config;
  ShipPersonality mirra;
  mirra.Tag = P::MIRRA;
  mirra.swervePower = 7.0f;
  mirra.RubberbandScale = 1.5f;
  mirra.RubberbandDist = 3.0f;
  mirra.RubberbandingType = ShipFollowPath::RubberbandType::FIRSTBLEND;
  mirra.Rank = 4;
  ShipPersonality last;
  last.RubberbandingType = ShipFollowPath::RubberbandType::LASTBLEND;
  // The position in the array is the personality's number: MIRRA is 3, so its record comes fourth,
  // and TOSKA is 4 and gets the one with LASTBLEND.
  config.BotPersonalities = nlohmann::json::array({ShipPersonality{}, ShipPersonality{}, ShipPersonality{}, mirra,
                                                   last});
  ships->LoadConfig(config);

  Racer a = Bot("A", P::MIRRA);
  EXPECT_EQ(a.driver->myPersonality, P::MIRRA);
  EXPECT_TRUE(a.driver->HasInitialized);
  EXPECT_FLOAT_EQ(a.driver->personalityValues.swervePower, 7.0f);
  EXPECT_FLOAT_EQ(a.driver->RubberbandDistanceScale, 3.0f);
  EXPECT_EQ(a.racer->raceRank, 4);
  EXPECT_EQ(a.racer->localBotPersonality, 3);
  EXPECT_EQ(a.racer->MyName, "No words available");
  Bot("B", P::MIRRA);
  Racer c = Bot("C", P::MIRRA);
  // Two MIRRA bots came before this one. They take 0.2 off the scale, 1.5 to 1.3, and add 4 to the
  // distance, 3 to 7, so that bots of one personality do not all hold the same gap.
  EXPECT_FLOAT_EQ(c.driver->RubberbandScale, 1.3f);
  EXPECT_FLOAT_EQ(c.driver->RubberbandDistanceScale, 7.0f);
  EXPECT_EQ(c.driver->RubberbandingType, 3);
  EXPECT_FLOAT_EQ(a.driver->RubberbandScale, 1.5f) << "an earlier bot is not adjusted again";

  Racer t1 = Bot("T1", P::TOSKA);
  EXPECT_EQ(t1.driver->RubberbandingType, 0) << "LASTBLEND alone reaches 4 and falls back to FIRST";
}

TEST_F(BotPersonalities, ABadIndexOrRecordDrivesWithTheDefaults) {
  SKV::ShipManagerConfig config;
  // One record only, with text where a number belongs. Index 0 therefore exists but cannot be
  // read, and every higher index has no record at all.
  config.BotPersonalities = nlohmann::json::array({{{"swervePower", "wide"}}});
  ships->LoadConfig(config);
  Racer r = MakeRacer("Bot", {0, 1, 0});
  // A value that is not the default, so the 20 expected below proves that the failed read put the
  // defaults back instead of leaving old values in place.
  r.driver->personalityValues.swervePower = 99.0f;
  r.driver->ChoosePersonality(0);
  EXPECT_FLOAT_EQ(r.driver->personalityValues.swervePower, 20.0f) << "a malformed record";
  r.driver->ChoosePersonality(42);
  EXPECT_EQ(r.driver->myPersonality, P::KORRO) << "an index from outside is held to the list";
  // 5 is a valid personality but lies past the end of the one-record list, so the personality is
  // kept and only its values fall back.
  r.driver->ChoosePersonality(5);
  EXPECT_EQ(r.driver->myPersonality, P::ZENNO);
  EXPECT_FLOAT_EQ(r.driver->personalityValues.avoidWallDistance, 3.0f) << "no record at that index";
}

TEST(ShipPersonalityRecord, ResetKeepsTheLabelFinalStretchAndRubberBandReach) {
  ShipPersonality p;
  p.Tag = P::DUVIK;
  p._name = "Duvik";
  p.finalBoostDistance = 40.0f;
  p.RubberbandDist = 5.0f;
  p.RubberbandingType = ShipFollowPath::RubberbandType::AVG;
  p.swervePower = 3.0f;
  p.RubberbandScale = 9.0f;
  p.Rank = 1;
  // The fields set above differ from what a reset gives, for example Rank 1 against 3, so each
  // check tells a kept field from a reset one.
  p.ResetValues();
  EXPECT_EQ(p.Tag, P::DUVIK);
  EXPECT_EQ(p._name, "Duvik");
  EXPECT_FLOAT_EQ(p.finalBoostDistance, 40.0f);
  EXPECT_FLOAT_EQ(p.RubberbandDist, 5.0f);
  EXPECT_EQ(p.RubberbandingType, ShipFollowPath::RubberbandType::AVG);
  EXPECT_FLOAT_EQ(p.swervePower, 20.0f);
  EXPECT_FLOAT_EQ(p.RubberbandScale, 1.0f);
  EXPECT_EQ(p.Rank, 3);
}

TEST(ShipPersonalityRecord, ThePoolDrawsByWeight) {
  auto first = std::make_shared<ShipPersonality>();
  auto second = std::make_shared<ShipPersonality>();
  SKV::PersonalityPool pool;
  pool.choicePool = {{first, 1}, {second, 3}};
  EXPECT_EQ(pool.TotalWeight(), 4);
  int firsts = 0;
  for (int seed = 0; seed < 200; ++seed) {
    // Two generators with the same seed: one predicts the draw and the other is what the pool uses
    // inside the scope. This holds only while the pool makes the same Range(0, total weight) call
    // as its first draw.
    Platform::RandomGenerator expected(seed), used(seed);
    const int r = expected.Range(0, 4);
    Platform::RandomScope scope(used);
    const auto got = pool.GetPersonality();
    // Weights 1 and 3 split the draws 0 to 3: 0 belongs to the first choice, and 1, 2 and 3 to the
    // second.
    EXPECT_EQ(got, r == 0 ? first : second) << "r = " << r;
    firsts += got == first;
  }
  // A quarter of 200 draws is 50; the wide limits catch a lopsided draw without depending on an
  // exact count.
  EXPECT_GT(firsts, 20);
  EXPECT_LT(firsts, 90);

  SKV::PersonalityPool empty;
  std::vector<std::string> errors;
  auto handle = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& e) { errors.push_back(e.message); });
  EXPECT_EQ(empty.GetPersonality(), nullptr);
  // The handler writes into the local errors list by reference, so it is removed before that list
  // goes out of scope.
  Platform::Console::Written().Remove(handle);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Choice Pool doesn't have any choices"), std::string::npos);
}

}  // namespace

namespace {

TEST(ShipPersonalityRecord, TheShippedRecordsSitAtTheirPersonalitysIndex) {
  std::string error;
  auto config = Platform::Resources::Load<SKV::GameManagerConfig>(SKV::GameManagerConfig::kAssetName, &error);
  ASSERT_TRUE(config) << error;
  const nlohmann::json& records = config->ShipManagerConfig.BotPersonalities;
  ASSERT_EQ(records.size(), static_cast<std::size_t>(ShipFollowPath::kPersonalityCount));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto record = records[i].get<ShipPersonality>();
    // ChoosePersonality finds a record by its index, so a record moved in the asset would give
    // bots another personality's values.
    EXPECT_EQ(static_cast<std::size_t>(record.Tag), i) << record._name;
    EXPECT_GE(record.Rank, 1) << record._name;
    EXPECT_LE(record.Rank, 5) << record._name;
  }
}

}  // namespace
