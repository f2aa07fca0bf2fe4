// The meta-game client's container and systems against the embedded back-end's meta-game
// procedures, through the real clients.

#include <filesystem>
#include <fstream>
#include <set>

#include "TestBackend.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"
#include "platform/backend/metagame/ChallengesSystem.hpp"
#include "platform/backend/metagame/EconomySystem.hpp"
#include "platform/backend/metagame/InventorySystem.hpp"
#include "platform/backend/metagame/LiveOpsSystem.hpp"
#include "platform/backend/metagame/MemoryStore.hpp"
#include "platform/backend/metagame/SystemsContainer.hpp"
#include "platform/vendors/StoreReceipts.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"

namespace Server::Testing {

using nlohmann::json;
namespace Meta = Platform::MetaGame;

namespace {

// A small codex, store and challenge templates, as a deployment's catalogues would hold them.
void WriteCatalogues(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  json inventory{
      {"update_time_sec", 1700000000},
      {"items",
       {{"coins_pack", {{"name", "Coins"}, {"category", "packs"}, {"stackable", true}, {"consumable", true},
                        {"consume_available_rewards",
                         {{"guaranteed", {{"currencies", {{"coins", {{"count", {{"min", 5}, {"max", 5}}}}}}}}}}}}},
        {"card", {{"name", "Card"}, {"category", "cards"}, {"item_sets", {"cards", "epic"}}, {"max_count", 3},
                  {"string_properties", {{"rarity", "common"}}}}},
        {"badge", {{"name", "Badge"}, {"category", "badges"}, {"stackable", true}, {"max_count", 2}}}}}};
  json economy{
      {"store_items",
       {{"card_for_coins", {{"name", "A card"}, {"category", "cards"},
                            {"cost", {{"currencies", {{"coins", "30"}}}, {"sku", ""}}},
                            {"available_rewards", {{"guaranteed", {{"items", {{"card", {{"count", {{"min", 1}, {"max", 1}}}}}}}}}}}}},
        {"coins_for_money", {{"name", "Coins"}, {"category", "currency"},
                             {"cost", {{"currencies", json::object()}, {"sku", "com.aerorig.coins"}}},
                             {"available_rewards",
                              {{"guaranteed", {{"currencies", {{"coins", {{"count", {{"min", 100}, {"max", 100}}}}}}}}}}}}},
        {"gone", {{"name", "Old"}, {"unavailable", true}, {"cost", {{"currencies", {{"coins", "1"}}}}}}}}}};
  json challenges{{"templates", {{"weekly", {{"players", {{"min", 2}, {"max", 8}}}, {"max_num_score", "3"}}}}}};
  std::ofstream(dir / "inventory.json") << inventory.dump();
  std::ofstream(dir / "economy.json") << economy.dump();
  std::ofstream(dir / "challenges.json") << challenges.dump();
  std::ofstream(dir / "liveops.json") << json{{"flags", json::object()}}.dump();  // only the database's
}

// The platform store these tests buy from: its key made once, its public half the back-end's.
const Platform::Store::StoreKeyPair& StoreKey() {
  static const Platform::Store::StoreKeyPair key = Platform::Store::StoreSigningKey::Generate();
  return key;
}

ServerOptions MetaGameOptions(bool developer = false) {
  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  options.developerProcedures = developer;
  options.storeReceiptPublicKey = StoreKey().publicKeyHex;
  WriteCatalogues(options.configDir);
  return options;
}

// A purchase the store signed, naming the buyer as the game names them to the store.
std::string SignedReceipt(const std::string& sku, const std::string& order, const std::string& buyerAccountId,
                          std::string storeKey = StoreKey().privateKeyHex) {
  Platform::Store::StoreReceiptOptions store;
  store.signingKeyHex = std::move(storeKey);
  return Platform::Store::SignStoreReceipt(
      store, {sku, order, "token-" + order, 1700000000000,
              buyerAccountId.empty() ? std::string() : Platform::Store::ObfuscatedAccountId(buyerAccountId)});
}

class Logger final : public Meta::ILogger {
 public:
  void Debug(const std::string&) override {}
  void Info(const std::string&) override {}
  void Warning(const std::string& message) override { warnings.push_back(message); }
  void Error(const std::string&) override {}
  std::vector<std::string> warnings;
};

// The authoriser a session manager would give: the held session, at once.
Meta::BackendAuthoriser Holding(std::shared_ptr<Platform::Backend::ISession> session) {
  return [session](std::shared_ptr<Platform::Backend::IClient>) {
    return Platform::Tasks::Task<std::shared_ptr<Platform::Backend::ISession>>::FromResult(session);
  };
}

struct Player {
  std::string accountId;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Meta::BackendSystem> backend;
  std::shared_ptr<Meta::InventorySystem> inventory;
  std::shared_ptr<Meta::EconomySystem> economy;
  std::shared_ptr<Meta::ChallengesSystem> challenges;
};

Player Start(TestBackend& backend) {
  Player player;
  const Guest guest = backend.SignInIdentity();
  player.accountId = guest.accountId;
  player.session = backend.SignIn(guest);
  auto logger = std::make_shared<Logger>();
  player.backend = std::make_shared<Meta::BackendSystem>(logger, backend.client, Holding(player.session));
  player.inventory = std::make_shared<Meta::InventorySystem>(logger, player.backend);
  player.economy = std::make_shared<Meta::EconomySystem>(logger, player.backend, Meta::EconomyStoreType::GooglePlay);
  player.challenges = std::make_shared<Meta::ChallengesSystem>(logger, player.backend);
  for (const std::shared_ptr<Meta::ISystem>& system :
       std::vector<std::shared_ptr<Meta::ISystem>>{player.backend, player.inventory, player.economy, player.challenges})
    system->InitialiseAsync({}).Result();
  return player;
}

std::int64_t Owned(const Meta::InventorySystem& inventory, const std::string& itemId) {
  std::int64_t count = 0;
  for (const auto& item : inventory.Items())
    if (item.id == itemId) count += item.count;
  return count;
}

int GrpcOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Platform::Backend::ApiResponseException& e) {
    return e.GrpcStatusCode();
  }
  return -1;
}

}  // namespace

TEST(MetaGame, TheContainerStartsItsFiveSystemsAndFindsThemOnlyOnceStarted) {
  TestBackend backend(MetaGameOptions());
  auto session = backend.SignIn(backend.SignInIdentity());
  backend.server->Context().Db().Execute(
      "INSERT INTO lo_flags (name, value, labels) VALUES ('Ad_Config', '{}', '[\"global\"]')");
  Platform::LiveOps::LiveOpsClientOptions liveOpsOptions;
  liveOpsOptions.apiKey = backend.server->Context().Options().liveOpsApiKey;
  liveOpsOptions.port = 7350;
  liveOpsOptions.backendToken = [session] { return session->AuthToken(); };
  auto liveOpsClient = Platform::LiveOps::CreateLiveOpsClient(liveOpsOptions, backend.transport);

  // The live-operations authoriser waits for a session, as its manager's does while signed out.
  Platform::Tasks::TaskCompletionSource<std::shared_ptr<Platform::LiveOps::LiveOpsSession>> liveOpsSession;
  auto logger = std::make_shared<Logger>();
  auto base = std::make_shared<Meta::BackendSystem>(logger, backend.client, Holding(session));
  auto container = std::make_shared<Meta::SystemsContainer>("QuillarcSystems", std::make_shared<Meta::NetworkMonitor>(),
                                                            logger);
  container->Add(base);
  container->Add(std::make_shared<Meta::LiveOpsSystem>(
      logger, liveOpsClient, [&](auto) { return liveOpsSession.Task(); }, /*cacheEnabled=*/false));
  container->Add(std::make_shared<Meta::ChallengesSystem>(logger, base));
  container->Add(std::make_shared<Meta::InventorySystem>(logger, base));
  container->Add(std::make_shared<Meta::EconomySystem>(logger, base, Meta::EconomyStoreType::GooglePlay));

  auto started = container->InitialiseAsync();
  EXPECT_FALSE(started.Wait(std::chrono::milliseconds(200)));
  EXPECT_FALSE(container->IsInitialised());
  EXPECT_EQ(container->Get<Meta::InventorySystem>(), nullptr);
  liveOpsSession.SetResult(liveOpsClient->AuthenticateAsync(session->UserId()).Result());
  started.Result();

  ASSERT_TRUE(container->IsInitialised());
  EXPECT_EQ(container->Get<Meta::BackendSystem>()->Account()->user.id, session->UserId());
  ASSERT_EQ(container->Get<Meta::LiveOpsSystem>()->Flags().size(), 1u);
  EXPECT_EQ(container->Get<Meta::LiveOpsSystem>()->Flags()[0].name, "Ad_Config");
  EXPECT_EQ(container->Get<Meta::InventorySystem>()->Codex().size(), 3u);
  EXPECT_EQ(container->Get<Meta::EconomySystem>()->StoreItems().size(), 3u);
  EXPECT_EQ(container->Get<Meta::ChallengesSystem>()->Templates().at("weekly").players.max, 8);

  container->ShutdownAsync().Result();
  EXPECT_FALSE(container->IsInitialised());
  EXPECT_EQ(container->Get<Meta::EconomySystem>(), nullptr);
}

TEST(MetaGame, AContainerWithoutNetworkDoesNotStart) {
  TestBackend backend(MetaGameOptions());
  auto session = backend.SignIn(backend.SignInIdentity());
  auto logger = std::make_shared<Logger>();
  struct Case {
    std::string probe;
    bool starts;
  } cases[] = {{"http://127.0.0.1:7350/healthcheck", true}, {"http://127.0.0.1:7350/no-such-page", false}};
  for (const auto& c : cases) {
    auto monitor = std::make_shared<Meta::NetworkMonitor>(std::vector<std::string>{c.probe}, backend.transport);
    auto container = std::make_shared<Meta::SystemsContainer>("QuillarcSystems", monitor, logger);
    container->Add(std::make_shared<Meta::BackendSystem>(logger, backend.client, Holding(session)));
    bool started = true;
    try {
      container->InitialiseAsync().Result();
    } catch (const std::runtime_error&) {
      started = false;
    }
    EXPECT_EQ(started, c.starts) << c.probe;
    EXPECT_EQ(container->IsInitialised(), c.starts) << c.probe;
  }
}

TEST(MetaGame, TheMemoryStoreStartsEmptyForEveryPlayerAndHoldsFlagsOnlyWithTheCacheOn) {
  Meta::MemoryStore::Shared().Set("anything", "of the last player");
  Meta::MemoryStore::Shared().Reset();
  EXPECT_EQ(Meta::MemoryStore::Shared().Size(), 0u);

  TestBackend backend(MetaGameOptions());
  auto session = backend.SignIn(backend.SignInIdentity());
  backend.server->Context().Db().Execute("INSERT INTO lo_flags (name, value) VALUES ('Installed-Games', '[]')");
  Platform::LiveOps::LiveOpsClientOptions options;
  options.apiKey = backend.server->Context().Options().liveOpsApiKey;
  options.port = 7350;
  options.backendToken = [session] { return session->AuthToken(); };
  auto client = Platform::LiveOps::CreateLiveOpsClient(options, backend.transport);
  auto liveOps = client->AuthenticateAsync(session->UserId()).Result();
  auto authoriser = [liveOps](auto) {
    return Platform::Tasks::Task<std::shared_ptr<Platform::LiveOps::LiveOpsSession>>::FromResult(liveOps);
  };
  for (bool cache : {false, true}) {
    auto system = std::make_shared<Meta::LiveOpsSystem>(std::make_shared<Logger>(), client, authoriser, cache);
    system->InitialiseAsync({}).Result();
    system->StoreFlagsInCache();
    EXPECT_EQ(Meta::MemoryStore::Shared().Get("liveops.flags").has_value(), cache);
  }
  Meta::MemoryStore::Shared().Reset();
}

TEST(MetaGame, ConsumingTakesOwnedUnitsAndGrantsEachUnitsRewardOrChangesNothing) {
  TestBackend backend(MetaGameOptions(/*developer=*/true));
  Player player = Start(backend);
  int notified = 0;
  auto subscription = player.inventory->Observe([&](Meta::InventorySystem&) { ++notified; });
  player.inventory->GrantItemsAsync({{"coins_pack", 3}, {"card", 5}, {"badge", 9}}).Result();
  EXPECT_EQ(notified, 1);
  // The codex caps what a player can own: cards are one instance each, badges one stack.
  EXPECT_EQ(Owned(*player.inventory, "coins_pack"), 3);
  EXPECT_EQ(Owned(*player.inventory, "card"), 3);
  EXPECT_EQ(Owned(*player.inventory, "badge"), 2);
  for (const auto& item : player.inventory->Items())
    if (item.id == "card") {
      EXPECT_EQ(item.string_properties.at("rarity"), "common");
    }

  auto ack = player.inventory->ConsumeItemsAsync({{"coins_pack", 2}}, {}).Result();
  ASSERT_EQ(ack.rewards.at("coins_pack").size(), 2u);
  EXPECT_EQ(ack.rewards.at("coins_pack")[0].currencies.at("coins"), "5");
  EXPECT_EQ(Owned(*player.inventory, "coins_pack"), 1);
  player.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(player.economy->Wallet().at("coins"), 10);

  // Short counts, things that are not consumable, others' instances: refused, nothing taken.
  Player other = Start(backend);
  other.inventory->GrantItemsAsync({{"coins_pack", 1}}).Result();
  std::string othersInstance = other.inventory->Items().at(0).instance_id;
  struct Refused {
    std::map<std::string, std::int64_t> items, instances;
  } refused[] = {{{{"coins_pack", 2}}, {}}, {{{"card", 1}}, {}}, {{}, {{othersInstance, 1}}}, {{{"coins_pack", -1}}, {}}};
  for (const auto& r : refused)
    EXPECT_EQ(GrpcOf([&] { player.inventory->ConsumeItemsAsync(r.items, r.instances).Result(); }), 3);
  player.inventory->RefreshAsync({}).Result();
  EXPECT_EQ(Owned(*player.inventory, "coins_pack"), 1);
  EXPECT_EQ(Owned(*other.inventory, "coins_pack"), 1);

  // Over-consumption takes what there is; the stack is gone at zero.
  std::string instance;
  for (const auto& item : player.inventory->Items())
    if (item.id == "coins_pack") instance = item.instance_id;
  auto all = player.inventory->ConsumeItemsAsync({}, {{instance, 4}}, /*overConsume=*/true).Result();
  EXPECT_EQ(all.instance_rewards.at(instance).size(), 1u);
  EXPECT_EQ(Owned(*player.inventory, "coins_pack"), 0);
}

TEST(MetaGame, DeveloperGrantsAnswerNotFoundOnAPlayersServer) {
  TestBackend backend(MetaGameOptions(/*developer=*/false));
  Player player = Start(backend);
  EXPECT_EQ(GrpcOf([&] { player.inventory->GrantItemsAsync({{"card", 1}}).Result(); }), 5);
  EXPECT_EQ(GrpcOf([&] { player.economy->GrantAsync({{"coins", 1000}}).Result(); }), 5);
}

TEST(MetaGame, PurchasesDebitTheWalletOrRedeemAReceiptOnce) {
  TestBackend backend(MetaGameOptions(/*developer=*/true));
  Player player = Start(backend);
  std::vector<std::map<std::string, std::int64_t>> wallets;
  auto subscription = player.economy->Observe([&](Meta::EconomySystem& economy) { wallets.push_back(economy.Wallet()); });
  player.economy->GrantAsync({{"coins", 40}}).Result();
  auto bought = player.economy->PurchaseStoreItemAsync("card_for_coins").Result();
  ASSERT_TRUE(bought.reward.has_value());
  EXPECT_EQ(bought.reward->items.at("card"), "1");
  EXPECT_EQ(bought.wallet.at("coins"), "10");
  EXPECT_FALSE(bought.is_sandbox_purchase);
  EXPECT_EQ(bought.inventory.size(), 1u);
  ASSERT_EQ(wallets.size(), 2u);
  EXPECT_EQ(wallets.back().at("coins"), 10);

  // Too poor, unknown, unavailable, or a real-money item without a receipt: nothing changes.
  struct Refused {
    std::string item;
    int code;
  } refused[] = {{"card_for_coins", 9}, {"no_such_item", 5}, {"gone", 9}, {"coins_for_money", 3}};
  for (const auto& r : refused)
    EXPECT_EQ(GrpcOf([&] { player.economy->PurchaseStoreItemAsync(r.item).Result(); }), r.code) << r.item;
  player.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(player.economy->Wallet().at("coins"), 10);

  // A receipt grants once: sent again it answers the first purchase.
  std::string receipt = SignedReceipt("com.aerorig.coins", "GPA.1", player.accountId);
  auto first = player.economy->PurchaseStoreItemAsync("coins_for_money", receipt).Result();
  auto again = player.economy->PurchaseStoreItemAsync("coins_for_money", receipt).Result();
  EXPECT_TRUE(first.is_sandbox_purchase);
  EXPECT_EQ(first.wallet.at("coins"), "110");
  EXPECT_EQ(again.wallet.at("coins"), "110");
  player.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(player.economy->Wallet().at("coins"), 110);

  player.economy->PurchaseIntentAsync("coins_for_money", "com.aerorig.coins", "EUR", 1.99).Result();
  EXPECT_EQ(backend.server->Context().Db().QueryInt("SELECT COUNT(*) FROM economy_intents WHERE user_id = ?",
                                                    {player.session->UserId()}),
            1);
}

TEST(MetaGame, AGrantCappedByTheItemsMostAnswersOnlyWhatWasGiven) {
  TestBackend backend(MetaGameOptions(/*developer=*/true));
  Player player = Start(backend);
  player.economy->GrantAsync({{"coins", 30}}).Result();
  player.inventory->GrantItemsAsync({{"card", 3}}).Result();  // as many as one may own
  auto bought = player.economy->PurchaseStoreItemAsync("card_for_coins").Result();
  ASSERT_TRUE(bought.reward.has_value());
  EXPECT_TRUE(bought.reward->items.empty()) << "no card was given, so none is shown";
  EXPECT_TRUE(bought.reward->item_instances.empty());
  player.inventory->RefreshAsync({}).Result();
  EXPECT_EQ(Owned(*player.inventory, "card"), 3);
}

TEST(MetaGame, ARealMoneyItemIsGrantedOnlyForAReceiptTheStoreSigned) {
  TestBackend backend(MetaGameOptions());
  Player player = Start(backend);
  std::string genuine = SignedReceipt("com.aerorig.coins", "GPA.7", player.accountId);
  json tampered = json::parse(genuine);
  json payload = json::parse(tampered["Payload"].get<std::string>());
  std::string signedJson = payload["json"];
  payload["json"] = signedJson.replace(signedJson.find("GPA.7"), 5, "GPA.8");
  tampered["Payload"] = payload.dump();
  struct Case {
    const char* what;
    std::string receipt;
  } cases[] = {
      {"a made-up receipt", R"({"Store":"GooglePlay","TransactionID":"GPA.1"})"},
      {"no JSON at all", "receipt"},
      {"another key's signature", SignedReceipt("com.aerorig.coins", "GPA.2", player.accountId, std::string(64, '7'))},
      {"a purchase changed after signing", tampered.dump()},
      {"a genuine receipt for another product", SignedReceipt("com.aerorig.gems", "GPA.3", player.accountId)},
      {"a genuine receipt naming no buyer", SignedReceipt("com.aerorig.coins", "GPA.4", "")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GrpcOf([&] { player.economy->PurchaseStoreItemAsync("coins_for_money", c.receipt).Result(); }), 3) << c.what;
  player.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(player.economy->Wallet().count("coins") ? player.economy->Wallet().at("coins") : 0, 0);

  EXPECT_EQ(player.economy->PurchaseStoreItemAsync("coins_for_money", genuine).Result().wallet.at("coins"), "100");
  // The same signed purchase in another wrapping is still the one purchase.
  json rewrapped = json::parse(genuine);
  rewrapped["Store"] = "AnotherName";
  EXPECT_EQ(player.economy->PurchaseStoreItemAsync("coins_for_money", rewrapped.dump()).Result().wallet.at("coins"), "100");

  // A deployment with another store's key takes only that store's receipts, and one told no
  // store's key takes none.
  for (const std::string& trusted : {std::string(64, '0'), std::string()}) {
    auto options = MetaGameOptions();
    options.storeReceiptPublicKey = trusted;
    TestBackend elsewhere(options);
    Player there = Start(elsewhere);
    EXPECT_EQ(GrpcOf([&] {
                there.economy->PurchaseStoreItemAsync("coins_for_money", SignedReceipt("com.aerorig.coins", "GPA.9", there.accountId))
                    .Result();
              }),
              3)
        << "trusting \"" << trusted << '"';
  }
}

TEST(MetaGame, ALeakedReceiptGrantsOnlyTheBuyerItNames) {
  TestBackend backend(MetaGameOptions());
  Player buyer = Start(backend), thief = Start(backend);
  const std::string receipt = SignedReceipt("com.aerorig.coins", "GPA.5", buyer.accountId);
  // The thief is first with it, and gets nothing; the buyer's purchase is still theirs.
  EXPECT_EQ(GrpcOf([&] { thief.economy->PurchaseStoreItemAsync("coins_for_money", receipt).Result(); }), 7);
  EXPECT_EQ(buyer.economy->PurchaseStoreItemAsync("coins_for_money", receipt).Result().wallet.at("coins"), "100");
  EXPECT_EQ(GrpcOf([&] { thief.economy->PurchaseStoreItemAsync("coins_for_money", receipt).Result(); }), 7);
  thief.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(thief.economy->Wallet().count("coins"), 0u);
}

TEST(MetaGame, ChallengesAreSeenByTheirParticipantsAndClaimedOnceAfterTheEnd) {
  TestBackend backend(MetaGameOptions());
  Player winner = Start(backend);
  Player second = Start(backend);
  Player outsider = Start(backend);
  Database& db = backend.server->Context().Db();
  json tiers = json::array({{{"rank_min", 1}, {"rank_max", 1},
                             {"available_rewards", {{"guaranteed", {{"currencies", {{"gems", {{"count", {{"min", 7}, {"max", 7}}}}}}}}}}}}});
  std::int64_t now = NowSeconds();
  auto makeChallenge = [&](const std::string& id, std::int64_t end) {
    db.Execute("INSERT INTO challenges (id, owner_id, start_time, end_time, reward_tiers, create_time, max_size)"
               " VALUES (?, ?, ?, ?, ?, ?, 8)",
               {id, winner.session->UserId(), now - 100, end, tiers.dump(), now - 100});
    std::int64_t score = 50;
    for (const Player* p : {&winner, &second}) {
      db.Execute("INSERT INTO challenge_members (challenge_id, user_id, score, num_scores, create_time, update_time)"
                 " VALUES (?, ?, ?, 1, ?, ?)",
                 {id, p->session->UserId(), score, now - 50, now - 50});
      score -= 10;
    }
  };
  makeChallenge("ended", now - 1);
  makeChallenge("running", now + 3600);

  auto list = winner.challenges->ListChallengesAsync({}, true).Result();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "ended");
  EXPECT_EQ(list[0].scores.at(0).id, winner.session->UserId());
  EXPECT_EQ(list[0].scores.at(0).rank, 1);
  EXPECT_TRUE(list[0].can_claim);
  EXPECT_TRUE(list[1].is_active);
  auto direct = Meta::ListChallengesAsync(backend.client, outsider.session, {}, true).Result();
  EXPECT_TRUE(direct.empty());
  EXPECT_EQ(GrpcOf([&] { outsider.challenges->GetChallengeAsync("ended").Result(); }), 5);
  EXPECT_EQ(GrpcOf([&] { outsider.challenges->ClaimChallengeAsync("ended").Result(); }), 5);

  EXPECT_EQ(GrpcOf([&] { winner.challenges->ClaimChallengeAsync("running").Result(); }), 9);
  EXPECT_EQ(GrpcOf([&] { second.challenges->ClaimChallengeAsync("ended").Result(); }), 9);  // no tier for rank 2
  auto claimed = winner.challenges->ClaimChallengeAsync("ended").Result();
  ASSERT_TRUE(claimed.reward.has_value());
  EXPECT_EQ(claimed.reward->currencies.at("gems"), "7");
  EXPECT_FALSE(claimed.can_claim);
  EXPECT_EQ(GrpcOf([&] { winner.challenges->ClaimChallengeAsync("ended").Result(); }), 9);
  winner.economy->RefreshWalletAsync().Result();
  EXPECT_EQ(winner.economy->Wallet().at("gems"), 7);
}

// A codex picture named as a file of the static folder reaches the client as its full
// address on this back-end, in the codex and on an owned item alike, and that address serves
// the file; any other value is passed on as it is.
TEST(MetaGame, PicturesOfTheStaticFolderAreServedAsAddressesOnThisBackend) {
  ServerOptions options = MetaGameOptions(/*developer=*/true);
  json codex = json::parse(std::ifstream(options.configDir / "inventory.json"));
  codex["items"]["pictured"] = {{"name", "Pictured"},
                                {"category", "cards"},
                                {"string_properties", {{"image", "/static/pictured.png"}, {"logo", "https://cdn.example/logo.png"},
                                                       {"panel", "static/panel.png"}, {"rarity", "rare"}}}};
  std::ofstream(options.configDir / "inventory.json") << codex.dump();
  options.staticDir = options.dataDir / "pictures";
  std::filesystem::create_directories(options.staticDir);
  std::ofstream(options.staticDir / "pictured.png", std::ios::binary) << "picture bytes";
  TestBackend backend(options);
  Player player = Start(backend);
  const std::string base = backend.server->Context().PublicBaseUrl();
  ASSERT_FALSE(base.empty());
  auto expectServed = [&](const std::map<std::string, std::string>& properties, const char* where) {
    EXPECT_EQ(properties.at("image"), base + "/static/pictured.png") << where;
    EXPECT_EQ(properties.at("logo"), "https://cdn.example/logo.png") << where;
    EXPECT_EQ(properties.at("panel"), "static/panel.png") << where;
    EXPECT_EQ(properties.at("rarity"), "rare") << where;
  };
  bool inCodex = false;
  for (const auto& item : player.inventory->Codex())
    if (item.id == "pictured") {
      inCodex = true;
      expectServed(item.string_properties, "codex");
    }
  EXPECT_TRUE(inCodex);
  player.inventory->GrantItemsAsync({{"pictured", 1}}).Result();
  player.inventory->RefreshAsync({}).Result();
  bool owned = false;
  for (const auto& item : player.inventory->Items())
    if (item.id == "pictured") {
      owned = true;
      expectServed(item.string_properties, "owned");
    }
  EXPECT_TRUE(owned);
  const auto picture = backend.Raw("GET", "/static/pictured.png", "");
  EXPECT_EQ(picture.status, 200);
  EXPECT_EQ(picture.body, "picture bytes");
}

TEST(MetaGame, AFreshDataFolderHasTheDefaultStoreAndEachNewPlayerItsStartingWalletOnce) {
  ServerOptions options = TestOptions(FreshDataDir());
  TestBackend backend(options);
  Player player = Start(backend);
  std::set<std::string> store;
  for (const auto& item : player.economy->StoreItems()) store.insert(item.id);
  EXPECT_TRUE(store.count("Trail_Neon") && store.count("PremiumCurrency_Small"));
  EXPECT_EQ(player.economy->Wallet().at("FreeCurrency"), 500);
  EXPECT_EQ(player.economy->Wallet().at("PremiumCurrency"), 20);

  player.economy->PurchaseStoreItemAsync("Trail_Neon").Result();
  player.economy->RefreshAsync({}).Result();
  EXPECT_EQ(player.economy->Wallet().at("FreeCurrency"), 250) << "the starting wallet is granted once, not per look";
  player.inventory->RefreshAsync({}).Result();
  EXPECT_EQ(Owned(*player.inventory, "trail_neon"), 1);
  EXPECT_TRUE(std::filesystem::exists(options.dataDir / "config" / "economy.json"));
}


}  // namespace Server::Testing
