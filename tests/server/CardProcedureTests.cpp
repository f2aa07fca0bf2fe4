#include "TestBackend.hpp"

#include <fstream>

namespace Server::Testing {

using nlohmann::json;

namespace {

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
  std::filesystem::create_directories(options.configDir);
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

struct CardPlayer {
  TestBackend& backend;
  std::shared_ptr<Platform::Backend::ISession> session;

  json Call(const std::string& id, const json& payload = json::object()) {
    return json::parse(backend.client->RpcAsync(session, id, payload.dump()).Result().payload);
  }
  json Inventory() { return Call("RPC_ID_INVENTORY_LIST_INVENTORY")["items"]; }
  std::int64_t Coins() {
    auto account = backend.client->GetAccountAsync(session).Result();
    auto wallet = json::parse(account.wallet);
    return wallet.value("coin", std::int64_t{0});
  }
  std::string OnlyInstanceOf(const std::string& item) {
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
  const std::string pack = player.OnlyInstanceOf("starter");

  // Another player cannot open it: the pack is the caller's, whatever the payload says.
  CardPlayer thief{backend, backend.SignIn(backend.SignInIdentity())};
  EXPECT_EQ(GrpcOf([&] { thief.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", pack}}); }), 5);

  json opened = player.Call("RPC_OPEN_CARD_PACK", {{"packInstanceId", pack}});
  EXPECT_EQ(opened["items"], (json{{"ember", 3}}));
  EXPECT_EQ(opened["currencies"], (json{{"coin", 5}}));
  ASSERT_EQ(opened["itemInstances"].size(), 3u);
  json inventory = player.Inventory();
  for (const auto& [instance, item] : opened["itemInstances"].items()) {
    EXPECT_EQ(item, "ember");
    EXPECT_EQ(inventory[instance]["string_properties"]["rarity"], "common");
  }
  EXPECT_TRUE(player.OnlyInstanceOf("starter").empty());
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
  for (const auto& [instance, item] : opened["itemInstances"].items()) cards.push_back(instance);

  // Wrong copies change nothing: too few, the card itself, or one that is not the caller's.
  struct Case {
    const char* what;
    std::vector<std::string> copies;
  };
  for (const Case& wrong : {Case{"too few", {cards[1]}}, Case{"itself", {cards[0], cards[1]}},
                            Case{"twice", {cards[1], cards[1]}}, Case{"unknown", {cards[1], "nope"}}}) {
    EXPECT_NE(GrpcOf([&] {
                player.Call("RPC_UPGRADE_CARD",
                            {{"cardInstanceId", cards[0]}, {"toRarity", "rare"}, {"additionalCopiesInstanceIds", wrong.copies}});
              }),
              -1)
        << wrong.what;
    EXPECT_EQ(player.Inventory().size(), 3u) << wrong.what;
    EXPECT_EQ(player.Coins(), 155) << wrong.what;
  }
  EXPECT_EQ(GrpcOf([&] {
              player.Call("RPC_UPGRADE_CARD", {{"cardInstanceId", cards[0]}, {"toRarity", "epic"},
                                               {"additionalCopiesInstanceIds", {cards[1], cards[2]}}});
            }),
            3);

  json upgraded = player.Call("RPC_UPGRADE_CARD", {{"cardInstanceId", cards[0]}, {"toRarity", "rare"},
                                                   {"additionalCopiesInstanceIds", {cards[1], cards[2]}}});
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
  const std::string card = opened["itemInstances"].begin().key();
  json crushed = player.Call("RPC_CRUSH_CARD", {{"cardInstanceId", card}});
  EXPECT_EQ(crushed["currencies"], (json{{"coin", 20}}));
  EXPECT_EQ(player.Coins(), 175);
  EXPECT_FALSE(player.Inventory().contains(card));
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CRUSH_CARD", {{"cardInstanceId", card}}); }), 5);
}

TEST(CardProcedures, AFreshDataFolderGetsTheDefaultCatalogues) {
  ServerOptions options = TestOptions(FreshDataDir());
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
  for (const auto& [instance, card] : opened["itemInstances"].items()) {
    EXPECT_EQ(player.Inventory()[instance]["category"], "cards") << card;
    EXPECT_FALSE(player.Inventory()[instance]["name"].get<std::string>().empty()) << card;
  }
}

TEST(TierProcedures, TasksTheServerCanCheckAreCheckedAndRewardsClaimOnce) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  CardPlayer player{backend, backend.SignIn(guest)};
  // A guest has no e-mail and no friend: the claims are refused.
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "Email"}}); }), 9);
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "MakeFriend"}}); }), 9);
  try {
    player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "Nope"}});
    FAIL();
  } catch (const Platform::Backend::ApiResponseException& e) {
    EXPECT_EQ(e.GrpcStatusCode(), 3);
    EXPECT_NE(std::string(e.what()).find("Tier-Enrichment"), std::string::npos);
  }
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}}); }), 16);

  json added = player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "AllowPushNotifications"}});
  EXPECT_EQ(added["enrichments"], json::array({"AllowPushNotifications"}));
  EXPECT_EQ(player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "AllowPushNotifications"}})["enrichments"], added["enrichments"]);
  json claimed = player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}});
  EXPECT_EQ(claimed["reward"]["currencies"], (json{{"FreeCurrency", 50}}));
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "AllowPushNotifications"}}); }), 15);
  player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "SignInDiscord"}});
  EXPECT_EQ(GrpcOf([&] { player.Call("RPC_CLAIM_ENRICHMENT_REWARD", {{"enrichment", "SignInDiscord"}}); }), 17);

  // Three tasks make Silver.
  EXPECT_EQ(player.Call("RPC_GET_TIER_INFO")["tier"], "Base");
  player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "PlayWithFriend"}});
  json own = player.Call("RPC_GET_TIER_INFO", {{"user_id", guest.accountId}});
  EXPECT_EQ(own["tier"], "Silver");
  EXPECT_TRUE(json::parse(own["features"].get<std::string>()).contains("season_pass"));
  bool pushClaimed = false;
  for (const auto& entry : own["enrichment"]["enrichments"])
    if (entry["enrichmentID"] == "AllowPushNotifications") pushClaimed = entry["claimed"] && entry["completed"];
  EXPECT_TRUE(pushClaimed);

  // Another player sees the tier, never the tasks.
  CardPlayer other{backend, backend.SignIn(backend.SignInIdentity())};
  json seen = other.Call("RPC_GET_TIER_INFO", {{"user_id", guest.accountId}, {"legacy_vendor_id", "x"}});
  EXPECT_EQ(seen["tier"], "Silver");
  EXPECT_TRUE(seen["enrichment"]["enrichments"].empty());
  EXPECT_EQ(other.Call("RPC_GET_TIER_INFO")["tier"], "Base");
}

TEST(TierProcedures, DeletingAnAccountDropsItsTiersAndDailyClaims) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  CardPlayer player{backend, backend.SignIn(guest)};
  player.Call("RPC_ADD_ENRICHMENT", {{"enrichment", "AllowPushNotifications"}});
  player.Call("RPC_CLAIM_DAILY_REWARD");
  const std::string userId = player.session->UserId();
  backend.client->DeleteAccountAsync(player.session).Result();
  Database& db = backend.server->Context().Db();
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM tiers WHERE user_id = ?", {userId}).value_or(-1), 0);
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM daily_claims WHERE user_id = ?", {userId}).value_or(-1), 0);
}

}  // namespace Server::Testing
