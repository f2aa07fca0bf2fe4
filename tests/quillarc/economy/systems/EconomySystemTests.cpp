/*
 * Drives an EconomySystem against the fakes, from wallet and store updates through purchases to
 * the redemption of real-money buys kept in storage for each player. The fixture wires everything
 * up with the service still down; Ready signs a player in and completes the first refresh. Tests
 * then end operations through the service logs, step with Frame or Finish, and compare what the
 * Recorder wrote down. Time stands still unless a test moves now.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "quillarc/economy/systems/EconomyFakes.hpp"
#include "quillarc/economy/systems/EconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace EconomyTests {
namespace {

using QF::Services::Purchasing::BuyProductResult;
using QF::Services::Purchasing::ProductConfig;
using QF::Systems::Economy::Currency;
using QF::Systems::Economy::CurrencyMap;
using QF::Systems::Economy::EconomyPurchaseAck;
using QF::Systems::Economy::EconomyStoreItem;
using QF::Systems::Economy::EconomySystem;
using QF::Systems::Economy::IEconomySystemListener;
using QF::Systems::Economy::StoreItemMap;
using QF::Systems::Economy::UnclaimedRealPurchase;
using QF::Systems::Economy::UpdatedCurrencyData;

// Turns each callback into a short line of text, so one comparison covers which callbacks came,
// how often and in what order.
struct Recorder : IEconomySystemListener {
  void OnStatusChanged(SystemStatus status) override { events.push_back("status " + Platform::EnumName(status)); }
  void OnInitialisedForUser() override { events.push_back("initialised"); }
  void OnCurrencyUpdated(const CurrencyMap& currencies, const std::vector<UpdatedCurrencyData>& changes) override {
    // Held currencies first, then changes: one currency told without any change reads "currencies
    // 1 changes 0".
    events.push_back("currencies " + std::to_string(currencies.size()) + " changes " + std::to_string(changes.size()));
    // Replaced on each call, also by an empty list. A list that is empty after an earlier change
    // therefore proves that the callback ran again.
    lastChanges = changes;
  }
  void OnStoreItemsUpdated(const StoreItemMap& store) override { events.push_back("store " + std::to_string(store.size())); }
  void OnEconomyRefreshed(bool ok) override { events.push_back(ok ? "refreshed" : "refresh failed"); }
  void OnPurchaseStoreItem(bool ok, const std::string& itemId, const std::shared_ptr<const EconomyPurchaseAck>&) override {
    events.push_back(std::string(ok ? "bought " : "not bought ") + itemId);
    // Runs after the line is recorded and still inside the system's report, which lets a test call
    // back into the system at that moment.
    if (onPurchase) onPurchase();
  }
  void OnPurchaseIntent(bool ok, const std::shared_ptr<const QF::Systems::Economy::EconomyPurchaseIntent>& intent) override {
    events.push_back(std::string(ok ? "intent " : "no intent ") + (intent ? intent->ItemId : std::string("-")));
  }
  void OnRedeemUnclaimedRealPurchaseCompleted(bool ok, const UnclaimedRealPurchase& purchase,
                                              const std::shared_ptr<const EconomyPurchaseAck>&) override {
    // Carries the store id and not the receipt, so two buys of the same product give the same line
    // and tests count the lines.
    events.push_back(std::string(ok ? "redeemed " : "not redeemed ") + purchase.StoreId);
  }
  std::vector<std::string> events;
  std::vector<UpdatedCurrencyData> lastChanges;
  std::function<void()> onPurchase;
};

// Builds a new object each time. Two calls with the same arguments give equal items at different
// addresses, which the store test relies on.
std::shared_ptr<const EconomyStoreItem> Item(const std::string& id, const std::string& category = "trails") {
  return std::make_shared<const EconomyStoreItem>(id, id, "", category, nullptr, nullptr, false, std::nullopt);
}

// The flag decides whether a buy is kept for redemption. EconomyProductId, not UniqueId, is the id
// that later appears as the store id.
ProductConfig Product(bool isEconomy) {
  ProductConfig config;
  config.UniqueId = "crowns_small";
  config.IsEconomy = isEconomy;
  config.EconomyProductId = "PremiumCurrency_Small";
  return config;
}

// Owns one complete set of fakes and the system under test. Each test gets a new set, so stored
// purchases and operation logs never carry over.
class EconomySystemTest : public QF::Testing::MainThreadTest {
 protected:
  EconomySystemTest() {
    service->now = &now;
    provider->Add(service);
    provider->Add(storage);
    providers.RegisterProvider(provider);
    // Both systems have to be registered before Initialise, which fails without a purchase system.
    systems.RegisterSystem(auth);
    systems.RegisterSystem(purchases);
    EXPECT_TRUE(economy->Initialise(providers, systems));
    economy->AddListener(&recorder);
    // Runs what start-up has queued, so it does not mix with the events of the test body.
    Queue().Drain();
  }
  // The order matters. Shutdown comes first, while the recorder still exists to hear it; then the
  // remaining operations are cancelled and pumped until they have ended. The queue is drained
  // several times because work that runs in one pass can queue more for the next.
  ~EconomySystemTest() override {
    economy->Shutdown();
    service->refreshes.CancelAll();
    service->purchases.CancelAll();
    service->intents.CancelAll();
    PumpUntil([&] { return service->refreshes.AllDone() && service->purchases.AllDone() && service->intents.AllDone(); });
    for (int i = 0; i < 4; ++i) Queue().Drain();
  }

  // One step of the main loop: queued work first, then the system's Update, which is where service
  // status and waiting times are looked at.
  void Frame() {
    Queue().Drain();
    economy->Update();
  }
  // Complete or cancel the operation before calling this; it only waits for the end and delivers
  // it. It also runs a Frame, so a retry that is due by then starts here.
  template <typename Operation>
  void Finish(const std::shared_ptr<Operation>& operation) {
    PumpUntil([&] { return operation->Status() != QF::AsyncOperationStatus::InProgress; });
    Queue().Drain();
    Frame();
  }
  // Available, refreshed once for a signed-in player.
  void Ready(const std::string& player = "player-1") {
    // Update notices the available service and asks for a refresh, which is the last one in the
    // log even when Ready runs a second time. Purchases already pending for the player are sent
    // for redemption once it succeeds. Events are cleared last, so tests count from a loaded
    // economy.
    auth->SignInAs(player);
    service->available = true;
    Frame();
    service->refreshes.Succeed(service->refreshes.made.size() - 1);
    Finish(service->refreshes.made.back());
    recorder.events.clear();
  }
  // The player id is part of the key, so each player has a record of their own.
  std::string Stored(const std::string& player) const {
    return storage->Text(std::string("economy_system/unclaimed_real_purchases_") + player);
  }

  // Far from the epoch at which the fake's lastRefresh starts.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(1000));
  std::shared_ptr<FakeEconomyService> service = std::make_shared<FakeEconomyService>();
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  std::shared_ptr<QuillarcTests::FakeProvider> provider = std::make_shared<QuillarcTests::FakeProvider>("Fake");
  std::shared_ptr<FakeAuthentication> auth = std::make_shared<FakeAuthentication>();
  std::shared_ptr<FakePurchaseSystem> purchases = std::make_shared<FakePurchaseSystem>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  // The system reads the fixture's clock through this function, so adding to now is all it takes
  // to let time pass.
  std::shared_ptr<EconomySystem> economy = std::make_shared<EconomySystem>([this] { return now; });
  Recorder recorder;
};

TEST(EconomySystemStart, ASystemThatCannotStartListensToNobody) {
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  auto auth = std::make_shared<FakeAuthentication>();
  // Authentication is there to be listened to, and only the purchase system is missing. A
  // subscription made before the failure would show in the count below.
  systems.RegisterSystem(auth);
  {
    auto economy = std::make_shared<EconomySystem>();
    EXPECT_FALSE(economy->Initialise(providers, systems)) << "there is no purchase system";
  }
  EXPECT_EQ(auth->ListenerCount(), 0) << "the dropped system is not called after it is gone";
}

// Every request still gets an answer while the service is down: a false return, an empty result or
// a failure event. With nothing held, all 5 of the 5 asked for are missing.
TEST_F(EconomySystemTest, NothingIsServedWhileUnavailable) {
  std::int64_t needed = 0;
  EXPECT_FALSE(economy->HasCurrencyCount("FreeCurrency", 5, needed));
  EXPECT_EQ(needed, 5);
  EXPECT_TRUE(economy->GetStoreItemsForCategory("trails").empty());
  economy->RefreshAsync();
  economy->PurchaseStoreItemAsync("Trail_Neon", std::nullopt);
  EXPECT_FALSE(economy->RedeemUnclaimedRealPurchase({"player-1", "PremiumCurrency_Small", "{}"}));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"refresh failed", "not bought Trail_Neon",
                                                       "not redeemed PremiumCurrency_Small"}));
}

TEST_F(EconomySystemTest, HostUpdatesReportEachChangeOnTheHeldCurrency) {
  Ready();
  service->Report({{"FreeCurrency", 100}});
  ASSERT_EQ(recorder.lastChanges.size(), 1u);
  EXPECT_EQ(recorder.lastChanges[0].Delta, 100) << "a new currency counts its whole quantity";
  // Remembered to check that later updates change the quantity inside this object instead of
  // replacing it.
  const Currency* held = economy->Currencies().Get("FreeCurrency")->get();

  service->Report({{"FreeCurrency", 100}});
  EXPECT_TRUE(recorder.lastChanges.empty()) << "an update without change is still told";
  service->Report({{"FreeCurrency", 80}});
  ASSERT_EQ(recorder.lastChanges.size(), 1u);
  EXPECT_EQ(recorder.lastChanges[0].Delta, -20);
  EXPECT_EQ(recorder.lastChanges[0].UpdatedCurrency.get(), held) << "the wallet keeps its currency objects";

  struct Case {
    std::int64_t asked, needed;
    bool enough;
  };
  service->Report({{"FreeCurrency", 100}});
  // Needed is asked minus held, with 100 held: 150 lacks 50, 100 lacks 0, and 30 gives -70, a
  // surplus. Zero or less is enough.
  for (const Case& c : {Case{150, 50, false}, Case{100, 0, true}, Case{30, -70, true}}) {
    std::int64_t needed = 0;
    EXPECT_EQ(economy->HasCurrencyCount("FreeCurrency", c.asked, needed), c.enough) << c.asked;
    EXPECT_EQ(needed, c.needed) << c.asked;
  }
}

TEST_F(EconomySystemTest, AStoreThatChangesItsItemsButNotTheirNumberIsStillReported) {
  Ready();
  auto first = std::make_shared<StoreItemMap>();
  first->Set("Trail_Neon", Item("Trail_Neon"));
  service->Report({}, first);
  // Still one item, so comparing sizes would miss the swap. The third store equals this one in
  // content but is built from new objects, so comparing addresses would report it wrongly.
  auto replaced = std::make_shared<StoreItemMap>();
  replaced->Set("Emote_Wave", Item("Emote_Wave", "emotes"));
  service->Report({}, replaced);
  auto same = std::make_shared<StoreItemMap>();
  same->Set("Emote_Wave", Item("Emote_Wave", "emotes"));
  service->Report({}, same);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "store 1"), 2)
      << "the first store and the replaced item, not the unchanged copy";
  EXPECT_EQ(economy->GetStoreItemsForCategory("emotes").size(), 1u);
}

TEST_F(EconomySystemTest, ALateListenerHearsTheStateAloneInOrder) {
  Ready();
  auto store = std::make_shared<StoreItemMap>();
  store->Set("Trail_Neon", Item("Trail_Neon"));
  service->Report({{"FreeCurrency", 500}}, store);
  recorder.events.clear();
  Recorder late;
  economy->AddListener(&late);
  // The held state is delivered through the queue and not inside AddListener. It is told with 0
  // changes, because nothing has changed for the wallet itself.
  Queue().Drain();
  EXPECT_EQ(late.events, (std::vector<std::string>{"initialised", "currencies 1 changes 0", "store 1"}));
  EXPECT_TRUE(recorder.events.empty());
  // The late recorder is a local that ends before the fixture shuts the system down, so it has to
  // leave first.
  economy->RemoveListener(&late);
}

TEST_F(EconomySystemTest, APurchaseStartedFromThePurchaseReportIsKeptAndReportedLater) {
  Ready();
  recorder.onPurchase = [&] {
    recorder.onPurchase = nullptr;
    economy->PurchaseStoreItemAsync("Emote_Wave", std::nullopt);
  };
  economy->PurchaseStoreItemAsync("Trail_Neon", std::nullopt);
  service->purchases.SucceedWith(0, std::make_shared<const EconomyPurchaseAck>());
  Finish(service->purchases.made[0]);
  // The second purchase was started while the first was being reported. It must be in the log
  // before it can be failed, hence an assertion.
  ASSERT_EQ(service->purchases.made.size(), 2u);
  service->purchases.Fail(1);
  Finish(service->purchases.made[1]);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"bought Trail_Neon", "not bought Emote_Wave"}));
}

TEST_F(EconomySystemTest, SignOutAndShutdownTellRunningPurchasesAndIntentsAsFailedOnce) {
  // Both passes use the same system: first a sign-out, then, after Ready has signed the player in
  // again, a shutdown.
  for (const bool shutdown : {false, true}) {
    Ready();
    service->Report({{"FreeCurrency", 500}});
    // The logs keep growing over the passes, so the sizes before the calls are the indexes of the
    // operations about to be made.
    const std::size_t purchase = service->purchases.made.size(), intent = service->intents.made.size();
    economy->PurchaseStoreItemAsync("Trail_Neon", std::nullopt);
    economy->PurchaseIntentAsync(std::make_shared<const QF::Systems::Economy::EconomyPurchaseIntent>(
        "Crowns_Small", "crowns_small", "GBP", 0.99));
    recorder.events.clear();
    if (shutdown)
      economy->Shutdown();
    else
      auth->SignOutNow();
    // Only the request to cancel is made at this point. Listeners are told of the failure right
    // away, and the operations themselves end later, in Finish.
    EXPECT_TRUE(service->purchases.made[purchase]->IsCancelRequested()) << shutdown;
    EXPECT_TRUE(service->intents.made[intent]->IsCancelRequested()) << shutdown;
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"not bought Trail_Neon", "no intent Crowns_Small"})) << shutdown;
    // The wallet was filled above, so an empty one shows that sign-out cleared it.
    if (!shutdown) EXPECT_TRUE(economy->Currencies().empty());
    Finish(service->purchases.made[purchase]);
    Finish(service->intents.made[intent]);
    EXPECT_EQ(recorder.events.size(), 2u) << shutdown << ": not told again when the cancelled operations end";
  }
}

TEST_F(EconomySystemTest, OnlySuccessfulEconomyBuysAreKeptForRedemption) {
  // The service stays down in this test, so what is kept remains in storage and is not redeemed in
  // between.
  auth->SignInAs("player-1");
  BuyProductResult other("player-1", Product(false), "GooglePlay", "order-0", "payload-0");
  purchases->Bought(other);
  BuyProductResult failed("player-1", Product(true), "GooglePlay", "order-x", "payload-x");
  // A failed buy reaches the listener without a result, so there is nothing to keep.
  purchases->Bought(failed, QF::Services::Purchasing::PurchasingError::Cancelled);
  EXPECT_EQ(Stored("player-1"), "");

  BuyProductResult bought("player-1", Product(true), "GooglePlay", "order-1", "payload-1");
  purchases->Bought(bought);
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-2", "payload-2"));
  auto stored = nlohmann::json::parse(Stored("player-1"));
  ASSERT_EQ(stored["purchases"].size(), 2u);
  // Each entry holds the economy product id and the receipt. The receipt is itself a JSON text put
  // together from the store name, the order id and the payload.
  EXPECT_EQ(stored["purchases"][0]["storeId"], "PremiumCurrency_Small");
  EXPECT_EQ(stored["purchases"][0]["receipt"],
            R"({"Store":"GooglePlay","TransactionID":"order-1","Payload":"payload-1"})");
  EXPECT_EQ(economy->GetUnclaimedRealPurchases().size(), 2u);
}

TEST_F(EconomySystemTest, PendingPurchasesAreRedeemedOnceThePlayersEconomyHasLoaded) {
  auth->SignInAs("player-1");
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-1", "payload-1"));
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-2", "payload-2"));
  EXPECT_TRUE(service->purchased.empty()) << "nothing to redeem with while the economy is down";

  service->available = true;
  Frame();
  // The finished refresh is what sets off the redemptions, one for each kept purchase and in the
  // order they were bought.
  service->refreshes.Succeed(0);
  Finish(service->refreshes.made[0]);
  ASSERT_EQ(service->purchased.size(), 2u);
  EXPECT_EQ(service->purchased[0],
            R"(PremiumCurrency_Small with {"Store":"GooglePlay","TransactionID":"order-1","Payload":"payload-1"})");

  // Completed in reverse on purpose of the check: the second fails before the first succeeds. Each
  // end has to be matched to its own purchase, so order-1 goes and order-2 stays.
  service->purchases.Fail(1);
  service->purchases.SucceedWith(0, std::make_shared<const EconomyPurchaseAck>());
  Finish(service->purchases.made[0]);
  Finish(service->purchases.made[1]);
  EXPECT_EQ(purchases->finished, (std::vector<std::string>{"order-1"})) << "the store lets go of what was granted";
  auto left = economy->GetUnclaimedRealPurchases();
  ASSERT_EQ(left.size(), 1u) << "a failed redemption stays for the next attempt";
  EXPECT_NE(left[0].Receipt.find("order-2"), std::string::npos);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "redeemed PremiumCurrency_Small"), 1);
  EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "not redeemed PremiumCurrency_Small"), 1);

  // A buy while the economy is up is granted at once.
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-3", "payload-3"));
  // Two attempts before and two now: order-3, and order-2 again. The clock has not moved since the
  // failure, so a new buy also takes along what is still waiting for its retry.
  EXPECT_EQ(service->purchased.size(), 4u) << "the new one and the one still waiting, each once";
}

TEST_F(EconomySystemTest, APurchaseTheStoreHandsOverAgainKeepsOneEntryPerReceipt) {
  auth->SignInAs("player-1");
  // Not yet granted, the store hands the same purchase over at every start.
  for (int start = 0; start < 3; ++start)
    purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-1", "payload-1"));
  // The receipt identifies a purchase. The same store, order and payload give the same receipt, so
  // three deliveries leave one entry.
  EXPECT_EQ(economy->GetUnclaimedRealPurchases().size(), 1u);
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-2", "payload-2"));
  EXPECT_EQ(economy->GetUnclaimedRealPurchases().size(), 2u) << "another order is another purchase";
}

TEST_F(EconomySystemTest, AFailedRedemptionIsTriedAgainFurtherApartWhileThePlayerStays) {
  auth->SignInAs("player-1");
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-1", "payload-1"));
  // Loading the economy sends the kept purchase off for the first time, before any wait applies.
  Ready();
  ASSERT_EQ(service->purchased.size(), 1u);
  // Fails the latest attempt. Finish then runs a Frame with the clock unchanged, so the next wait
  // starts at the current time.
  auto failLast = [&] {
    service->purchases.Fail(service->purchases.made.size() - 1);
    Finish(service->purchases.made.back());
  };
  // The first wait is 5 s, the second 10 s give or take a fifth.
  struct Wait {
    int notBefore, by;
  };
  // The second wait lies between 8 and 12 s, so it is checked at 7 s and at 13 s, just outside
  // either end. The first has no spread: nothing at 4 s, a new attempt at 5 s.
  for (const Wait wait : {Wait{4, 5}, Wait{7, 13}}) {
    failLast();
    const std::size_t tried = service->purchased.size();
    now += std::chrono::seconds(wait.notBefore);
    Frame();
    EXPECT_EQ(service->purchased.size(), tried) << "not again before " << wait.notBefore << " s";
    now += std::chrono::seconds(wait.by - wait.notBefore);
    Frame();
    EXPECT_EQ(service->purchased.size(), tried + 1) << "again by " << wait.by << " s";
  }
  // Success removes the entry and ends the retries.
  service->purchases.SucceedWith(service->purchases.made.size() - 1, std::make_shared<const EconomyPurchaseAck>());
  Finish(service->purchases.made.back());
  EXPECT_TRUE(economy->GetUnclaimedRealPurchases().empty());

  // Signed out, nothing is tried until the next sign-in.
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-2", "payload-2"));
  // This buy was sent at once because the economy is up; failing it leaves a retry pending at the
  // moment of sign-out.
  failLast();
  auth->SignOutNow();
  const std::size_t tried = service->purchased.size();
  // Much longer than the wait after a first failure, so only the sign-out can be holding the retry
  // back.
  now += std::chrono::minutes(10);
  Frame();
  EXPECT_EQ(service->purchased.size(), tried);
}

TEST_F(EconomySystemTest, AnUnreadableStoredRecordIsReplacedByTheNextPurchase) {
  auth->SignInAs("player-1");
  const std::string text = "not json";
  // The same namespace and key that the system uses for this player. The storage copies the bytes,
  // so the local text need not outlive the call.
  storage->Put("economy_system", "unclaimed_real_purchases_player-1",
               std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // A record that cannot be parsed reads as no purchases, and it does not stop the next buy from
  // being saved.
  EXPECT_TRUE(economy->GetUnclaimedRealPurchases().empty());
  purchases->Bought(BuyProductResult("player-1", Product(true), "GooglePlay", "order-1", "payload-1"));
  EXPECT_EQ(economy->GetUnclaimedRealPurchases().size(), 1u);
}

}  // namespace
}  // namespace EconomyTests

namespace EconomyTests {
namespace {

namespace Inv = QF::Systems::Inventory;

// Counts the refreshes it is asked for; holds no items.
class CountingInventory final : public PlainSystem<Inv::IInventorySystem, Inv::IInventorySystemListener> {
 public:
  // The item queries answer with nothing and the consuming calls do nothing, so the counter is the
  // only thing that moves.
  CountingInventory() : PlainSystem("InventorySystem", SystemType::Inventory) {}
  bool IsRefreshing() const override { return false; }
  void RefreshAsync() override { ++refreshes; }
  void ConsumeItemAsync(const std::string&, std::int64_t) override {}
  void ConsumeItemInstanceAsync(const std::string&, std::int64_t) override {}
  std::map<std::string, std::shared_ptr<const Inv::InventoryItem>> GetInventoryItemsForCategory(const std::string&) const override {
    return {};
  }
  std::shared_ptr<const Inv::InventoryItem> GetOwnedInventoryItem(const std::string&) const override { return nullptr; }
  std::shared_ptr<const Inv::InventoryItem> GetOwnedInventoryItemInstance(const std::string&) const override { return nullptr; }
  const Inv::ItemDefinitionMap* GetItemDefinitions() const override { return nullptr; }
  const Inv::InventoryItemMap& InventoryItems() const override { return items; }
  Inv::InventoryItemMap items;
  int refreshes = 0;
};

// A purchase that grants items changes what the player owns: the inventory is read again at
// once, or the bought item stays locked in the garage until some later refresh.
TEST_F(EconomySystemTest, APurchaseThatGrantsItemsRefreshesTheInventory) {
  auto inventory = std::make_shared<CountingInventory>();
  // Registered after the fixture has already initialised the economy, so the refresh below depends
  // on the inventory being found in the registry later than that.
  systems.RegisterSystem(inventory);
  struct Case {
    const char* name;
    bool succeeds;
    std::shared_ptr<const Inv::InventoryRewards> reward;
    int refreshes;
  };
  // Only a successful purchase whose reward contains items leads to a refresh. A reward without
  // items, an acknowledgement with no reward and a failure each leave the count at 0.
  const Case cases[] = {
      {"an item granted", true, std::make_shared<const Inv::InventoryRewards>(0, Quillarc::Economy::OrderedMap<std::string>{{"emote_wave", "1"}}), 1},
      {"currency only", true, std::make_shared<const Inv::InventoryRewards>(0), 0},
      {"no reward", true, nullptr, 0},
      {"failed", false, nullptr, 0},
  };
  Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so a refresh from the case before cannot be counted again.
    inventory->refreshes = 0;
    economy->PurchaseStoreItemAsync("Emote_Wave", std::nullopt);
    // The purchase just started is the last in the log, whose length grows with each case.
    const std::size_t made = service->purchases.made.size() - 1;
    if (c.succeeds) {
      auto ack = std::make_shared<EconomyPurchaseAck>();
      ack->Reward = c.reward;
      service->purchases.SucceedWith(made, ack);
    } else {
      service->purchases.Fail(made);
    }
    Finish(service->purchases.made[made]);
    EXPECT_EQ(inventory->refreshes, c.refreshes);
  }
}

}  // namespace
}  // namespace EconomyTests
