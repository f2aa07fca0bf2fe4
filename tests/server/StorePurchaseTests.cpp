// The store's side of the back-end: the product catalogue the live-operations service hands
// out by default, and many buys of one store item at the same moment, from several threads of
// one player, which the wallet pays for as far as it goes and never below zero.

#include <algorithm>
#include <fstream>
#include <thread>

#include "TestBackend.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"

namespace Server::Testing {
namespace {

using nlohmann::json;

// Runs the same flag query against two back-ends, one with no config of its own and one with a
// liveops.json, so the difference in the answers comes from that file.
TEST(StorePurchases, TheStoresCatalogueIsALiveOperationsFlagUnlessTheDeploymentNamesItsOwnFlags) {
  auto flagsOf = [](TestBackend& backend) {
    auto player = backend.SignIn(backend.SignInIdentity());
    Platform::LiveOps::LiveOpsClientOptions options;
    options.apiKey = backend.server->Context().Options().liveOpsApiKey;
    options.port = 7350;
    // The lambda holds its own reference to the player's session, so the token can still be
    // fetched whenever the client asks for it.
    options.backendToken = [player] { return player->AuthToken(); };
    auto client = Platform::LiveOps::CreateLiveOpsClient(options, backend.transport);
    auto session = client->AuthenticateAsync(player->UserId()).Result();
    return client->GetFlagsAsync(session, {}, {"global"}).Result().flags;
  };
  TestBackend fresh;
  auto flags = flagsOf(fresh);
  auto purchase = std::find_if(flags.begin(), flags.end(),
                               [](const auto& flag) { return flag.name == "Purchase-Config"; });
  // Has to stop the test here, because the next line dereferences the iterator.
  ASSERT_NE(purchase, flags.end());
  json catalogue = json::parse(purchase->value);
  EXPECT_FALSE(catalogue["CoreSubscriptionName"].get<std::string>().empty());
  ASSERT_GE(catalogue["Products"].size(), 1u);
  EXPECT_TRUE(catalogue["Products"][0]["IsEconomy"].get<bool>());

  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  std::filesystem::create_directories(options.configDir);
  // The folder must exist by now, as ofstream does not create it. The temporary stream closes at
  // the end of this statement, so the file is complete before the back-end below starts.
  std::ofstream(options.configDir / "liveops.json")
      << json{{"flags", {{"Ad_Config", {{"value", "{}"}, {"labels", {"global"}}}}}}}.dump();
  TestBackend own(options);
  flags = flagsOf(own);
  // Exactly one flag means the deployment's file replaces the default set and is not merged with
  // it: Purchase-Config is gone too.
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].name, "Ad_Config");
}

TEST(StorePurchases, FiftyBuysOfOneItemAtOnceNeverOverdrawTheWallet) {
  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  options.developerProcedures = true;  // the starting grant
  std::filesystem::create_directories(options.configDir);
  // The reward's min and max are both 1, so each buy yields exactly one ticket and the ticket
  // count can be checked against the number of buys.
  json economy{{"store_items",
                {{"boost", {{"name", "Boost"},
                            {"cost", {{"currencies", {{"coins", "30"}}}, {"sku", ""}}},
                            {"available_rewards", {{"guaranteed", {{"currencies", {{"tickets", {{"count", {{"min", 1}, {"max", 1}}}}}}}}}}}}}}}};
  std::ofstream(options.configDir / "economy.json") << economy.dump();
  TestBackend backend(options);
  auto session = backend.SignIn(backend.SignInIdentity());
  // Waits for the grant to finish before any buyer starts, so all threads compete for the same
  // 1000 coins.
  backend.client->RpcAsync(session, "RPC_ID_ECONOMY_GRANT", json{{"currencies", {{"coins", 1000}}}}.dump()).Result();

  constexpr int kBuys = 50;
  std::atomic<int> bought{0}, refused{0}, other{0};
  std::vector<std::thread> buyers;
  for (int i = 0; i < kBuys; ++i)
    buyers.emplace_back([&] {
      // An exception that left the thread's function would end the whole process, so refusals are
      // caught and counted here. gRPC code 9 is FAILED_PRECONDITION; other codes go to `other`.
      try {
        backend.client->RpcAsync(session, "RPC_ID_ECONOMY_PURCHASE_ITEM", json{{"item_id", "boost"}}.dump()).Result();
        ++bought;
      } catch (const Platform::Backend::ApiResponseException& e) {
        (e.GrpcStatusCode() == 9 ? refused : other)++;
      }
    });
  for (auto& buyer : buyers) buyer.join();

  // 1000 coins buy 33 boosts at 30; the rest are refused for want of coins.
  EXPECT_EQ(bought.load(), 33);
  EXPECT_EQ(refused.load(), kBuys - 33);
  // Catches buys that failed for some reason other than the balance, such as contention between
  // the threads.
  EXPECT_EQ(other.load(), 0);
  json wallet;
  // Reads the stored row itself, so the check does not depend on what the client was told.
  backend.server->Context().Db().Query("SELECT wallet FROM users WHERE id = ?", {session->UserId()},
                                       [&](const Row& row) { wallet = json::parse(row.Text(0)); });
  // 1000 - 33 * 30 = 10. The default of -1 makes a missing currency fail the check.
  EXPECT_EQ(wallet.value("coins", -1), 10);
  EXPECT_EQ(wallet.value("tickets", -1), 33);
}

}  // namespace
}  // namespace Server::Testing
