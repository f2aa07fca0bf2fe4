/*
 * Plays the card calls as signed-in players and checks what each one grants, takes or refuses.
 * Most tests write a small catalogue to disk before the backend is built, so that the expected
 * cards and coins are exact; the last ones run on the default catalogue. CardPlayer sends the
 * calls and reads inventory and wallet back through the client, and GrpcOf turns a refusal into a
 * number to compare. Cards come either from claiming the daily reward and then opening its pack,
 * in that order, or from rows that GiveCard puts straight into the database.
 */
#include "TestBackend.hpp"

#include <fstream>

namespace Server::Testing {

using nlohmann::json;

namespace {

// Gives the status code of a refused call, or -1 when the call went through, so comparing with -1
// asks only whether it was refused at all. Other kinds of exception are not caught and fail the
// test.
int GrpcOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Platform::Backend::ApiResponseException& e) {
    return e.GrpcStatusCode();
  }
  return -1;
}

// One card of one rarity, so every roll is known: the pack always holds three of it.
ServerOptions FixedCards() {
  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  // An output stream creates a file but not its folder, so the folder has to exist before the
  // catalogue is written.
  std::filesystem::create_directories(options.configDir);
  // The amounts lead to the balances the tests expect: the daily claim pays 150 and the pack 5,
  // which makes 155; an upgrade then costs 100 and leaves 55, while a crush pays 20 and makes 175.
  // Some amounts are written as text ("20", "100") and others as numbers, so both forms have to be
  // read.
  const json cards = json::parse(R"({
    "cards": {"ember": {"rarity": "common"}},
    "dailyReward": {"currencies": {"coin": 150}, "items": {"starter": 1}},
    "config": {
      "packsOpenConfig": {"packs": {"starter": {
          "guaranteedCardRewards": [{"cardPool": ["ember"], "count": 3}], "miscRewards": ["coin:5"]}}},
      "packsCardPoolLimitsConfig": {}, "packsUpgradedRarityRollConfig": {},
      "cardsCrushConfig": {"rarities": {"common": {"rewards": {"coin": {"count": "20", "chance": 100}}}}},
      "cardsForgeConfig": {},
      "cardsUpgradeConfig": {"fromRarities": {"common": {"toRarities": {
          "rare": {"requirements": {"cardCopies": 2, "currencies": {"coin": "100"}}}}}}}
    }
  })");
  std::ofstream out(options.configDir / "cards.json");
  out << cards.dump();
  out.close();
  return options;
}

// Holds the backend by reference, so it must not outlive it. Several players can share one
// backend, each with a session of their own.
struct CardPlayer {
  TestBackend& backend;
  std::shared_ptr<Platform::Backend::ISession> session;

  // The payload travels as JSON text in both directions. A refusal is thrown out of Result() and
  // passes through here, which is what GrpcOf relies on.
  json Call(const std::string& id, const json& payload = json::object()) {
    return json::parse(backend.client->RpcAsync(session, id, payload.dump()).Result().payload);
  }
  // The result is keyed by instance id, not by item id: size() counts owned instances, and
  // contains() must be given an instance id.
  json Inventory() { return Call("RPC_ID_INVENTORY_LIST_INVENTORY")["items"]; }
  // The wallet arrives as JSON text inside the account. A player who never received coins may have
  // no such entry, which counts as 0.
  std::int64_t Coins() {
    auto account = backend.client->GetAccountAsync(session).Result();
    auto wallet = json::parse(account.wallet);
    return wallet.value("coin", std::int64_t{0});
  }
  // Returns the first instance of the item in key order, or an empty string when there is none. It
  // does not check that there is just one, so callers use it where a single instance is expected.
  std::string OnlyInstanceOf(const std::string& item) {
    // The reply is kept in a local because items() only refers to the object it walks; iterating
    // over a temporary would leave it dangling.
    const json items = Inventory();
    for (const auto& [instance, entry] : items.items())
      if (entry["id"] == item) return instance;
    return {};
  }
};

}  // namespace

TEST(CardProcedures, TheDailyRewardGrantsAPackOnceADay) {
  TestBackend backend(FixedCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  json reward = player.Call("RPC_CLAIM_DAILY_REWARD")["reward"];
  EXPECT_EQ(reward["currencies"], (json{{"coin", 150}}));
  EXPECT_EQ(reward["items"], (json{{"starter", 1}}));
  // "items" counts by item id, while "itemInstances" maps each new instance id to its item. One
  // pack therefore gives one entry in both.
  ASSERT_EQ(reward["itemInstances"].size(), 1u);
  EXPECT_EQ(player.Coins(), 150);
  EXPECT_FALSE(player.OnlyInstanceOf("starter").empty());
  // A second claim the same day grants nothing: the clients read code 17 as "not granted".
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_DAILY_REWARD"); }), 17);
  EXPECT_EQ(player.Coins(), 150);
}

TEST(CardProcedures, OpeningAPackConsumesItAndGrantsItsCardsWithTheirRarity) {
  TestBackend backend(FixedCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  player.Call("RPC_CLAIM_DAILY_REWARD");
  // The instance id is taken before the opening, since the pack can no longer be looked up by item
  // once it is spent.
  const std::string pack = player.OnlyInstanceOf("starter");

  // Another player cannot open it: the pack is the caller's, whatever the payload says.
  CardPlayer thief{backend, backend.SignIn(backend.SignInIdentity())};
  // Another player's pack is answered with 5 (not found), the same code as a pack already spent,
  // so the reply does not reveal that the pack exists.
  EXPECT_EQ(GrpcOf([&] { thief.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", pack}}); }), 5);

  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", pack}});
  EXPECT_EQ(opened["items"], (json{{"ember", 3}}));
  EXPECT_EQ(opened["currencies"], (json{{"coin", 5}}));
  // Three copies of one card are three instances with ids of their own, not one entry with a count
  // of 3. Upgrades depend on this, as they name each copy.
  ASSERT_EQ(opened["itemInstances"].size(), 3u);
  json inventory = player.Inventory();
  for (const auto& [instance, item] : opened["itemInstances"].items()) {
    EXPECT_EQ(item, "ember");
    // The rarity is stored with the owned instance and not only in the catalogue, which is what
    // lets an upgrade change a single card.
    EXPECT_EQ(inventory[instance]["string_properties"]["rarity"], "common");
  }
  EXPECT_TRUE(player.OnlyInstanceOf("starter").empty());
  // 150 from the daily claim and 5 from the pack.
  EXPECT_EQ(player.Coins(), 155);
  // Spent: a second opening finds no pack.
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", pack}}); }), 5);
}

TEST(CardProcedures, CrushAndUpgradeTakeAndGrantInOneStep) {
  TestBackend backend(FixedCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  player.Call("RPC_CLAIM_DAILY_REWARD");
  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", player.OnlyInstanceOf("starter")}});
  std::vector<std::string> cards;
  // The order of the ids does not matter, because all three are the same card at the same rarity.
  for (const auto& [instance, item] : opened["itemInstances"].items()) cards.push_back(instance);

  // Wrong copies change nothing: too few, the card itself, or one that is not the caller's.
  struct Case {
    const char* what;
    std::vector<std::string> copies;
  };
  // The upgrade needs two copies. Only the first case fails on the number given; the others pass
  // two ids, so a check of the list's length alone would let them through.
  for (const Case& wrong : {Case{"too few", {cards[1]}}, Case{"itself", {cards[0], cards[1]}},
                            Case{"twice", {cards[1], cards[1]}}, Case{"unknown", {cards[1], "nope"}}}) {
    // The exact code is left open here; what counts is that the call is refused and that the
    // checks below find all three cards and all 155 coins. In "unknown" the first copy is valid,
    // so it must not be used up before the second is found wanting.
    EXPECT_NE(GrpcOf([&] {
                player.Call("RPC_UPGRADE_CARD",
                            {{"cardInstanceId", cards[0]}, {"toRarity", "rare"}, {"additionalCopiesInstanceIds", wrong.copies}});
              }),
              -1)
        << wrong.what;
    EXPECT_EQ(player.Inventory().size(), 3u) << wrong.what;
    EXPECT_EQ(player.Coins(), 155) << wrong.what;
  }
  // The copies are good this time, so only the target can be at fault: the catalogue has no step
  // from common to epic.
  EXPECT_EQ(GrpcOf([&] {
              player.Call("RPC_UPGRADE_CARD", {{"cardInstanceId", cards[0]}, {"toRarity", "epic"},
                                               {"additionalCopiesInstanceIds", {cards[1], cards[2]}}});
            }),
            3);

  json upgraded = player.Call("RPC_UPGRADE_CARD", {{"cardInstanceId", cards[0]}, {"toRarity", "rare"},
                                                   {"additionalCopiesInstanceIds", {cards[1], cards[2]}}});
  // The upgraded card keeps its instance id; only its rarity changes. Three cards less two copies
  // leave one, and 155 coins less 100 leave 55.
  EXPECT_EQ(upgraded["itemInstances"], (json{{cards[0], "ember"}}));
  json inventory = player.Inventory();
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_EQ(inventory[cards[0]]["string_properties"]["rarity"], "rare");
  EXPECT_EQ(player.Coins(), 55);
  // The crush rules are by rarity: a rare card has none here, and nothing is taken.
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CRUSH_CARD", {{"cardInstanceId", cards[0]}}); }), 3);
  EXPECT_EQ(player.Inventory().size(), 1u);
}

TEST(CardProcedures, ACrushedCardIsGoneAndPaysItsRarity) {
  TestBackend backend(FixedCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  player.Call("RPC_CLAIM_DAILY_REWARD");
  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", player.OnlyInstanceOf("starter")}});
  // Any of the three cards will do, so the first key is taken.
  const std::string card = opened["itemInstances"].begin().key();
  json crushed = player.Call("RPC_CRUSH_CARD", {{"cardInstanceId", card}});
  EXPECT_EQ(crushed["currencies"], (json{{"coin", 20}}));
  // 150 + 5 + 20. The chance of 100 in the catalogue makes the crush reward certain, so the sum is
  // exact.
  EXPECT_EQ(player.Coins(), 175);
  EXPECT_FALSE(player.Inventory().contains(card));
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CRUSH_CARD", {{"cardInstanceId", card}}); }), 5);
}

// A card that forges into a ship once it is rare, and the ship; and a card that forges into
// nothing.
ServerOptions ForgeableCards() {
  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  std::filesystem::create_directories(options.configDir);
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before a backend reads it. The accepted rarity is written "Rare" while the cards carry "rare",
  // so a forge has to match them without regard to case.
  std::ofstream(options.configDir / "cards.json") << json::parse(R"({
    "cards": {"ember": {"rarity": "common"}, "plain": {"rarity": "common"}, "halo": {"rarity": "rare"}},
    "config": {
      "cardsForgeConfig": {"startingRarities": {"common": {"acceptedRarities": ["Rare"]}}},
      "cardsUpgradeConfig": {"fromRarities": {"rare": {"toRarities": {"epic": {"requirements": {"cardCopies": 1}}}}}}
    }
  })").dump();
  // The forge item is named in the item definitions, not in the card rules above. The ship's
  // max_count of 1 is what makes a second forge fail.
  std::ofstream(options.configDir / "inventory.json") << json::parse(R"({"items": {
    "ember": {"category": "cards", "string_properties": {"rarity": "common", "forge_item": "ship_gold"}},
    "plain": {"category": "cards", "string_properties": {"rarity": "common"}},
    "halo": {"category": "cards", "string_properties": {"rarity": "rare"}},
    "ship_gold": {"category": "ships", "max_count": 1}
  }})").dump();
  return options;
}

// An owned card at a rarity, as packs and upgrades leave them.
std::string GiveCard(TestBackend& backend, const CardPlayer& player, const std::string& card, const std::string& rarity) {
  // The row is inserted directly because this catalogue defines no packs or daily reward to earn a
  // card from. The rarity goes into the instance's own properties, so it may differ from the one
  // in the definition: an ember can be owned as rare although it is defined as common.
  const std::string instance = NewUuid();
  backend.server->Context().Db().Execute(
      "INSERT INTO inventory (instance_id, user_id, item_id, count, string_props, numeric_props, owned_time, update_time)"
      " VALUES (?, ?, ?, 1, ?, '{}', 0, 0)",
      {instance, player.session->UserId(), card, json{{"rarity", rarity}}.dump()});
  return instance;
}

TEST(CardProcedures, AForgeGivesTheCardsForgeItemForAnAcceptedRarityOnlyOnce) {
  TestBackend backend(ForgeableCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  const std::string common = GiveCard(backend, player, "ember", "common");
  const std::string rare = GiveCard(backend, player, "ember", "rare");
  const std::string another = GiveCard(backend, player, "ember", "rare");
  // This card is rare, so its rarity would be accepted and only the missing forge item can cause
  // the refusal. The common ember is the reverse: it has a forge item but the wrong rarity.
  const std::string plain = GiveCard(backend, player, "plain", "rare");

  // The definition's rarity (common) accepts only rare cards; a card without a forge item
  // forges into nothing. Neither is taken.
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_FORGE_CARD", {{"cardInstanceId", common}}); }), 3);
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_FORGE_CARD", {{"cardInstanceId", plain}}); }), 3);
  EXPECT_EQ(player.Inventory().size(), 4u);

  // The reply has the same shape as that of a pack opening: counts by item id, and the new
  // instance mapped to its item. The ship is a new instance, and the card's own id disappears from
  // the inventory.
  json forged = player.Call("RPC_FORGE_CARD", {{"cardInstanceId", rare}});
  EXPECT_EQ(forged["items"], (json{{"ship_gold", 1}}));
  ASSERT_EQ(forged["itemInstances"].size(), 1u);
  EXPECT_EQ(forged["itemInstances"].begin().value(), "ship_gold");
  json inventory = player.Inventory();
  EXPECT_FALSE(inventory.contains(rare));
  EXPECT_EQ(inventory[forged["itemInstances"].begin().key()]["id"], "ship_gold");

  // The ship is owned now: the next forge of the same card is refused and keeps the card.
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_FORGE_CARD", {{"cardInstanceId", another}}); }), 9);
  EXPECT_TRUE(player.Inventory().contains(another));
}

TEST(CardProcedures, AnUpgradeTakesCopiesOnlyAtTheCardsOwnRarity) {
  TestBackend backend(ForgeableCards());
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  const std::string card = GiveCard(backend, player, "halo", "rare");
  const std::string lower = GiveCard(backend, player, "halo", "common");
  // Written in capitals on purpose: it must count as the same rarity as the card's "rare".
  const std::string same = GiveCard(backend, player, "halo", "RARE");
  auto upgrade = [&](const std::string& copy) {
    return player.Call("RPC_UPGRADE_CARD",
                       {{"cardInstanceId", card}, {"toRarity", "epic"}, {"additionalCopiesInstanceIds", {copy}}});
  };
  // One copy is all this upgrade asks for, so the number is right and only the copy's lower rarity
  // can be the reason for the refusal.
  EXPECT_EQ(GrpcOf([&] { upgrade(lower); }), 3);
  EXPECT_EQ(player.Inventory().size(), 3u) << "nothing is taken";
  upgrade(same);
  json inventory = player.Inventory();
  EXPECT_EQ(inventory[card]["string_properties"]["rarity"], "epic");
  // Only the copy that was named is used up. The common one stays, although it is the same item.
  EXPECT_FALSE(inventory.contains(same));
  EXPECT_TRUE(inventory.contains(lower));
}

TEST(CardProcedures, AFreshDataFolderGetsTheDefaultCatalogues) {
  ServerOptions options = TestOptions(FreshDataDir());
  // The folder is new and nothing was written to it here, so the files checked below come from
  // starting the backend.
  TestBackend backend(options);
  EXPECT_TRUE(std::filesystem::exists(options.dataDir / "config" / "cards.json"));
  EXPECT_TRUE(std::filesystem::exists(options.dataDir / "config" / "tiers.json"));
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  json config = player.Call("RPC_GET_CARD_SYSTEM_CONFIG");
  for (const char* section : {"packsOpenConfig", "packsCardPoolLimitsConfig", "packsUpgradedRarityRollConfig",
                              "cardsCrushConfig", "cardsForgeConfig", "cardsUpgradeConfig"})
    EXPECT_TRUE(config[section].is_object()) << section;
  player.Call("RPC_CLAIM_DAILY_REWARD");
  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", player.OnlyInstanceOf("pack_starter")}});
  // The default catalogue is not pinned down by this test, so it asks for a minimum number of
  // cards and for a rarity on each, not for particular cards.
  EXPECT_GE(opened["itemInstances"].size(), 3u);
  for (const auto& [instance, card] : opened["itemInstances"].items())
    EXPECT_TRUE(player.Inventory()[instance]["string_properties"].contains("rarity")) << card;
}

TEST(CardProcedures, TheDefaultCodexNamesEveryCardAndPackOfTheCatalogue) {
  ServerOptions options = TestOptions(FreshDataDir());
  TestBackend backend(options);
  CardPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  player.Call("RPC_CLAIM_DAILY_REWARD");
  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", player.OnlyInstanceOf("pack_starter")}});
  // The cards looked at are those that one starter pack grants. Each must come back with the
  // category and a name that is not empty; an entry without a name would make get throw and fail
  // the test as well.
  for (const auto& [instance, card] : opened["itemInstances"].items()) {
    EXPECT_EQ(player.Inventory()[instance]["category"], "cards") << card;
    EXPECT_FALSE(player.Inventory()[instance]["name"].get<std::string>().empty()) << card;
  }
}

TEST(TierProcedures, DeletingAnAccountDropsItsTiersAndDailyClaims) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  CardPlayer player{backend, backend.SignIn(guest)};
  // These two calls come before the deletion so that it has something to drop; for a player who
  // did nothing, the counts could be 0 anyway.
  player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "NetworkEffectsInteraction"}});
  player.Call("RPC_CLAIM_DAILY_REWARD");
  // The id is copied out first, so the queries do not depend on the session once its account is
  // gone.
  const std::string userId = player.session->UserId();
  backend.client->DeleteAccountAsync(player.session).Result();
  Database& db = backend.server->Context().Db();
  // A query that yields no value becomes -1, which keeps it from passing as a count of zero rows.
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM tiers WHERE user_id = ?", {userId}).value_or(-1), 0);
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM daily_claims WHERE user_id = ?", {userId}).value_or(-1), 0);
}

}  // namespace Server::Testing
