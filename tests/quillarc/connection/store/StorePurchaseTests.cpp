// The store provider's purchase service and the purchase system over the store stand-in,
// with the embedded back-end redeeming the receipts: purchases that survive a restart between
// the store's confirmation and their redemption, the store's steered outcomes, the billing
// bridge's subscriptions and prices, and what the log never shows.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/vendors/store/StoreDevice.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/store/GoogleBillingReceiver.hpp"
#include "quillarc/connection/store/StoreServiceProvider.hpp"
#include "quillarc/economy/systems/PurchaseSystem.hpp"
#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "server/LiveOpsDefaults.hpp"
#include "server/TestBackend.hpp"

namespace Quillarc::Providers::Store {
namespace {

namespace QF = Quillarc::Framework;
namespace Auth = QF::Systems::Authentication;
namespace RC = QF::Systems::RemoteConfig;
namespace PS = Platform::Store;
using nlohmann::json;
using QF::Services::Purchasing::BuyProductResult;
using QF::Services::Purchasing::PurchasingError;
using QF::Systems::SystemStatus;
using Systems::Purchasing::PurchaseSystem;

// The store's name for the product. The game buys it as "gems_small"; the "sku" field in the
// back-end's economy file ties the two names together.
constexpr const char* kGemsSku = "com.tessarine.aerorigracer.gems_small";
// The device's player, who buys, and whose back-end account redeems.
constexpr const char* kAccount = "account-1";
constexpr const char* kPassSku = "com.tessarine.aerorigracer.pass";

// The common part of the systems the purchase system depends on: always available, with nothing to
// set up or update. Listeners are kept by the second base, so a derived class just has to dispatch
// to them.
template <typename TInterface, typename TListener>
class FakeSystem : public TInterface, public QF::Systems::SystemWithListenerBase<TListener> {
 public:
  FakeSystem(std::string name, QF::Systems::SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  QF::Systems::SystemType Type() const override { return m_type; }
  // The status reads Available from the start, so no change is ever announced by itself;
  // DefaultCatalogue has to send that event by hand.
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  std::string m_name;
  QF::Systems::SystemType m_type;
};

// A player who is signed in for good. The account id is what the purchases carry, and the calls
// that would start an authentication operation return false, as none is started here.
class SignedIn final : public FakeSystem<Auth::IAuthenticationSystem, Auth::IAuthenticationSystemListener> {
 public:
  explicit SignedIn(std::string id)
      : FakeSystem("AuthenticationSystem", QF::Systems::SystemType::Authentication),
        m_account(std::make_shared<const Auth::AccountView>(std::move(id), "backend")) {}
  Auth::AuthenticationState CurrentState() const override { return Auth::AuthenticationState::Authenticated; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return m_account; }
  std::optional<std::vector<Auth::AccountRecord>> GetStoredAccounts() override { return std::nullopt; }
  std::optional<Auth::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  bool StartOrResume(Auth::OperationContext) override { return false; }
  bool CreateGuestAccount(Auth::OperationContext) override { return false; }
  bool SignIn(const std::string&, const std::set<Auth::AuthenticationError>&, Auth::OperationContext) override { return false; }
  bool SendEmailCode(const std::string&, Auth::AuthVerificationType, bool, Auth::OperationContext) override { return false; }
  bool VerifyEmailCode(const std::string&, const std::string&, Auth::AuthVerificationType, Auth::OperationContext) override {
    return false;
  }
  bool CheckEmailInUse(const std::string&, Auth::OperationContext) override { return false; }
  bool SignOut(bool, bool, Auth::OperationContext) override { return false; }
  bool Delete(bool, Auth::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

 private:
  std::shared_ptr<const Auth::AccountView> m_account;
};

// The live-operations service's default catalogue, handed out at once.
class DefaultCatalogue final : public FakeSystem<RC::IRemoteConfigSystem, RC::IRemoteConfigSystemListener> {
 public:
  DefaultCatalogue() : FakeSystem("RemoteConfigSystem", QF::Systems::SystemType::RemoteConfig) {}
  // The answer is dispatched before this call returns, so a listener must be ready to be called
  // back inside its own request. The key has to be one of the default flags.
  void GetEntryAsync(const void* context, const std::string& key) override {
    const json& flag = Server::DefaultLiveOpsConfig()["flags"][key];
    std::optional<RC::RemoteConfigEntries> entries{{RC::RemoteConfigEntry(key, flag["value"].get<std::string>())}};
    Listeners().Dispatch<&RC::IRemoteConfigSystemListener::OnGetEntry>(context, true, entries);
  }
  void RefreshAsync() override {}
  // The cache is always empty, which leaves GetEntryAsync as the way to get a value.
  RC::RemoteConfigEntry TryGetEntryCached(const std::string& key) override { return {key, std::nullopt}; }
  RC::RemoteConfigEntries TryGetEntryCached(const std::vector<std::string>&) override { return {}; }
  // The first key is the one answered; an empty list gets no answer at all.
  void GetEntryAsync(const void* context, const std::vector<std::string>& keys) override {
    if (!keys.empty()) GetEntryAsync(context, keys.front());
  }
  void GetEntriesByLabelsAsync(const void*, const std::string&) override {}
  void GetEntriesByLabelsAsync(const void*, const std::vector<std::string>&) override {}

  // Called once the purchase system is initialised and the listeners are in place, so that what
  // follows from the event reaches them.
  void BecomeAvailable() { Listeners().Dispatch<&RC::IRemoteConfigSystemListener::OnStatusChanged>(SystemStatus::Available); }
};

// The economy's part, as the economy system plays it: every successful buy of an economy
// product is written to the device's storage at once, and redeemed later with the back-end;
// a redeemed one leaves the storage and lets the store finish it.
class DeviceEconomy final : public QF::Systems::Purchasing::IPurchaseSystemListener {
 public:
  explicit DeviceEconomy(std::filesystem::path file) : m_file(std::move(file)) {}
  void OnBuyProductCompleted(PurchasingError error, const std::optional<std::string>&, const BuyProductResult* result,
                             const void*) override {
    // Counted before the filter, so failed buys and products outside the economy are included. A
    // test can thus tell "nothing was reported" from "nothing was stored".
    ++reports;
    if (error != PurchasingError::None || !result || !result->Config().IsEconomy) return;
    json stored = Stored();
    // The receipt is stored as text inside the json, in the form the back-end is sent. Reading the
    // order id back therefore takes a second parse, as RedeemAll does.
    json receipt{{"Store", result->StoreId().value_or("")}, {"TransactionID", result->OrderId()}, {"Payload", result->Receipt()}};
    stored.push_back({{"storeId", result->Config().EconomyProductId}, {"receipt", receipt.dump()}});
    // The whole file is written anew, and the temporary stream closes at the end of this
    // statement. The record is then with the operating system and outlasts a kill of the process,
    // which the kill test relies on.
    std::ofstream(m_file) << stored.dump();
  }
  json Stored() const {
    std::ifstream in(m_file);
    // A missing file gives an empty list. Text that is not json gives a discarded value instead of
    // an exception, and the next line turns that into an empty list as well.
    json stored = in ? json::parse(in, nullptr, false) : json::array();
    return stored.is_array() ? stored : json::array();
  }
  // Redeems every stored purchase; the answers' wallets, in order.
  std::vector<json> RedeemAll(Server::Testing::TestBackend& backend, const std::shared_ptr<Platform::Backend::ISession>& session,
                              QF::Systems::IPurchaseSystem& purchases) {
    std::vector<json> answers;
    // Nothing is added to this list, so writing it after the loop empties the storage. Should a
    // redemption throw, that write is not reached and the stored purchases stay for another try.
    json left = json::array();
    for (const json& entry : Stored()) {
      json payload{{"item_id", entry["storeId"]}, {"store_type", "GooglePlay"}, {"receipt", entry["receipt"]}};
      // The call blocks on its result, so it runs on a thread of its own. Waiting for it here
      // keeps the redemptions one after another and the captured locals alive.
      auto answer = std::async(std::launch::async, [&] {
                      return backend.client->RpcAsync(session, "RPC_ID_ECONOMY_PURCHASE_ITEM", payload.dump()).Result();
                    }).get();
      answers.push_back(json::parse(answer.payload));
      // The store is told after the back-end has answered. In the other order, a failure in
      // between would lose the store's copy of a purchase not yet granted. Two stored copies of
      // one order mean two calls with the same id.
      purchases.FinishPurchase(json::parse(entry["receipt"].get<std::string>())["TransactionID"].get<std::string>());
    }
    std::ofstream(m_file) << left.dump();
    return answers;
  }
  int reports = 0;

 private:
  std::filesystem::path m_file;
};

// Keeps what the purchase system reports, so that a test can run frames and look afterwards. It
// stands beside DeviceEconomy as a second listener and stays in place when a test removes the
// economy.
struct Heard final : QF::Systems::Purchasing::IPurchaseSystemListener {
  void OnGetProductsCompleted(PurchasingError error, const std::optional<std::string>&,
                              const std::vector<QF::Services::Purchasing::Product>* list, const void*) override {
    productError = error;
    // The list is null when there is none to give; the products heard before are then kept.
    if (list) products = *list;
  }
  void OnBuyProductCompleted(PurchasingError error, const std::optional<std::string>& message,
                             const BuyProductResult* result, const void* context) override {
    // The result is copied because a test reads it frames after this call has returned.
    buys.push_back({error, message.value_or(""), result ? std::optional<BuyProductResult>(*result) : std::nullopt, context});
  }
  struct Buy {
    PurchasingError error;
    std::string message;
    std::optional<BuyProductResult> result;
    // The pointer given to BuyProduct, handed back unchanged. It is null for a purchase the store
    // delivers by itself, without a buy of this start.
    const void* context;
  };
  // Empty until the first answer, so a value here is the sign that GetProducts has completed, well
  // or not.
  std::optional<PurchasingError> productError;
  std::vector<QF::Services::Purchasing::Product> products;
  std::vector<Buy> buys;
};

// The connectivity monitor's transport, never asked: the monitor is not started.
class NoNetwork final : public Platform::Net::IHttpTransport {
 public:
  Platform::Tasks::Task<Platform::Net::HttpResponse> SendAsync(Platform::Net::HttpRequest, Platform::Tasks::CancellationToken) override {
    throw Platform::Net::HttpRequestException("no network in this test");
  }
};

// Prices are in millionths of the currency unit: 1090000 is €1.09. The order matters, as the price
// test reads the products by index, and gems_large has no euro price on purpose for that test.
std::vector<PS::StoreListing> Listings() {
  return {{kGemsSku, PS::StoreProductKind::Consumable, {{"USD", 990000}, {"EUR", 1090000}}, "", ""},
          {"com.tessarine.aerorigracer.gems_large", PS::StoreProductKind::Consumable, {{"USD", 4990000}}, "", ""},
          {kPassSku, PS::StoreProductKind::Subscription, {{"USD", 4990000}, {"EUR", 5490000}}, "monthly", ""}};
}

// One start of the game's services on one device: the store provider over the device's
// store, the purchase system over it, and the economy's storage in the device's folder.
struct DeviceServices {
  // The folder is the device's memory: a second object made over it finds the first one's store
  // ledger and stored purchases. The default time-out of ten minutes is far beyond the frames a
  // test runs, so it does not end a buy.
  DeviceServices(const std::filesystem::path& folder, const std::string& account, PS::StoreAccount storeAccount = {},
                 std::chrono::milliseconds buyTimeout = std::chrono::minutes(10))
      : store(std::make_shared<PS::SimulatedStore>(folder / "store", std::move(storeAccount), Listings())),
        device(std::make_shared<PS::StoreDevice>(store, "QuillarcSdk")),
        economy(folder / "unclaimed.json"),
        auth(std::make_shared<SignedIn>(account)) {
    // The object belongs to this struct, whose destructor destroys it. The provider puts its
    // billing receiver on it.
    root = &Platform::GameObject::Create("QuillarcSdk");
    // Only found, never started: the purchase service asks for it by class.
    QF::NetworkMonitorOptions probe;
    probe.probeEndpoints = {"http://127.0.0.1:9/healthcheck"};
    monitor = std::make_unique<QF::NetworkConnectivityMonitor>(probe, std::make_shared<NoNetwork>());
    providers.RegisterProvider(std::make_shared<HeroicLabs::HeroicLabsServiceProvider>(
        monitor.get(), nullptr, HeroicLabs::HeroicLabsProviderOptions{}));
    // The options carry plain pointers to the registry and the root object, so both must outlive
    // the provider's use of them.
    PurchaseServiceStoreOptions options{device, &providers, root, "com.tessarine.aerorigracer", buyTimeout};
    provider = std::make_shared<StoreServiceProvider>(options);
    started = provider->Initialise();
    providers.RegisterProvider(provider);
    systems.RegisterSystem(auth);
    systems.RegisterSystem(catalogue);
    // The purchase system is given the registries here, so the providers and the systems it
    // depends on are registered first.
    initialised = system->Initialise(providers, systems);
    // Both listeners are added before the catalogue is announced, as a purchase left over from an
    // earlier start may be delivered from then on, and one that came earlier would go unheard.
    system->AddListener(&economy);
    system->AddListener(&heard);
    catalogue->BecomeAvailable();
  }
  // Runs from the user inwards: the system goes before the provider it uses, and the provider
  // before the object that carries its receiver. No purchase is finished here, so leaving a scope
  // counts as an interrupted game.
  ~DeviceServices() {
    system->Shutdown();
    provider->Shutdown();
    Platform::Object::Destroy(root);
    // The registry lets go of its providers before the monitor, which one of them was given as a
    // plain pointer, is disposed.
    providers = {};
    monitor->Dispose();
  }
  // Still returns the service after the provider's shutdown, which the last test uses.
  std::shared_ptr<PurchaseServiceStore> Service() const { return provider->GetService<PurchaseServiceStore>(); }

  std::unique_ptr<QF::NetworkConnectivityMonitor> monitor;
  // Members are initialised in the order they are declared, and the device is built from the
  // store, so the store has to come first.
  std::shared_ptr<PS::SimulatedStore> store;
  std::shared_ptr<PS::StoreDevice> device;
  DeviceEconomy economy;
  Heard heard;
  std::shared_ptr<SignedIn> auth;
  std::shared_ptr<DefaultCatalogue> catalogue = std::make_shared<DefaultCatalogue>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  Platform::GameObject* root = nullptr;
  std::shared_ptr<StoreServiceProvider> provider;
  std::shared_ptr<PurchaseSystem> system = std::make_shared<PurchaseSystem>();
  // The outcomes of the two initialisations are kept for the test to check, because a fatal gtest
  // assertion cannot be used in a constructor.
  bool started = false;
  bool initialised = false;
};

class StorePurchaseTest : public ::testing::Test {
 protected:
  StorePurchaseTest() {
    engine.Boot();
    // Cleared at the start as well as at the end, since a run that crashed or was killed leaves
    // its folder behind.
    std::filesystem::remove_all(folder);
  }
  ~StorePurchaseTest() override { std::filesystem::remove_all(folder); }

  // Runs frames (updating the purchase system) until done holds; at most `frames` frames.
  bool RunUntil(DeviceServices& services, const std::function<bool()>& done, int frames = 400) {
    // The condition is tested before each frame and once more after the last, so one that comes
    // true in the final frame still counts. With a condition that never holds, this just runs the
    // given frames: 30 of them are half a second.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Tick(1.0f / 60.0f);
      // The purchase system is not driven by the engine's tick, so each frame has to update it
      // too.
      services.system->Update();
    }
    return done();
  }
  bool Ready(DeviceServices& services) {
    return RunUntil(services, [&] { return services.system->Status() == SystemStatus::Available; });
  }

  static Server::ServerOptions BackendOptions() {
    Server::ServerOptions options = Server::Testing::TestOptions(Server::Testing::FreshDataDir());
    options.configDir = options.dataDir / "config";
    std::filesystem::create_directories(options.configDir);
    // The least and the greatest count are both 100, so one grant is exactly 100 gems and a second
    // one would show as 200.
    json gems{{"guaranteed", {{"currencies", {{"gems", {{"count", {{"min", 100}, {"max", 100}}}}}}}}}};
    json economy{{"store_items",
                  {{"gems_small", {{"name", "Gems"}, {"category", "currency"},
                                   {"cost", {{"currencies", json::object()}, {"sku", kGemsSku}}},
                                   {"available_rewards", gems}}}}}};
    std::ofstream(options.configDir / "economy.json") << economy.dump();
    // The devices' store keeps its key in its default folder.
    options.storeReceiptPublicKey =
        Platform::Store::StoreSigningKey::LoadOrCreate(Platform::Store::StoreSigningKey::DefaultFolder()).publicKeyHex;
    return options;
  }

  // Beside the test's working folder and named by the test alone: a death test's child, a
  // process of its own, works in the same folder as its parent.
  std::filesystem::path folder = std::filesystem::current_path() /
                                 ("store-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Declared in the fixture, so it outlives the DeviceServices that the tests make as locals,
  // whose destructors still use the engine's objects.
  Platform::Engine engine;
};

// Reads the wallet from the database instead of trusting a reply. The result is -1 when there is
// no such user, and 0 when the user's wallet holds no gems.
std::int64_t Gems(Server::Testing::TestBackend& backend, const std::string& userId) {
  std::int64_t gems = -1;
  backend.server->Context().Db().Query("SELECT wallet FROM users WHERE id = ?", {userId}, [&](const Server::Row& row) {
    gems = json::parse(row.Text(0)).value("gems", std::int64_t{0});
  });
  return gems;
}

TEST_F(StorePurchaseTest, APurchaseInterruptedBeforeItsRedemptionIsRedeemedOnTheNextStartExactlyOnce) {
  // Made first, so that the log of the whole test is searched at the end.
  QuillarcTests::LogCapture log;
  Server::Testing::TestBackend backend(BackendOptions());
  // The back-end's clients block here: off the main thread, whose queue the engine drains.
  auto session = std::async(std::launch::async, [&] { return backend.SignIn(backend.SignInIdentity(kAccount)); }).get();
  std::string orderId;
  {
    // The store confirms the buy and the economy writes it down; the game dies before it
    // redeems anything, and the store was never told the purchase is done.
    DeviceServices first(folder, kAccount);
    ASSERT_TRUE(first.started && first.initialised);
    ASSERT_TRUE(Ready(first));
    ASSERT_TRUE(first.system->BuyProduct("gems_small", this));
    ASSERT_TRUE(RunUntil(first, [&] { return !first.heard.buys.empty(); }));
    ASSERT_EQ(first.heard.buys[0].error, PurchasingError::None) << first.heard.buys[0].message;
    orderId = first.heard.buys[0].result->OrderId();
    EXPECT_EQ(first.economy.Stored().size(), 1u);
    // Confirmed but unfinished: nobody has called FinishPurchase, which is why the store will
    // deliver this purchase again.
    ASSERT_EQ(first.store->Unfinished().size(), 1u);
    // What the store signed names who bought, as only that player's account may redeem it.
    EXPECT_EQ(json::parse(first.store->Unfinished()[0].signedPurchase.originalJson)["obfuscatedAccountId"],
              Platform::Store::ObfuscatedAccountId(kAccount));
  }
  {
    // The next start: the store hands the unfinished purchase over again; with what the
    // economy stored it is redeemed, granted once, and the store finishes it.
    DeviceServices second(folder, kAccount);
    ASSERT_TRUE(Ready(second));
    // The economy object is new, so its count began at 0. The one report is the store's repeated
    // delivery, as this start buys nothing.
    ASSERT_TRUE(RunUntil(second, [&] { return second.economy.reports == 1; }));
    ASSERT_EQ(second.heard.buys.size(), 1u);
    EXPECT_EQ(second.heard.buys[0].context, nullptr);
    EXPECT_EQ(second.heard.buys[0].result->OrderId(), orderId);
    EXPECT_EQ(second.heard.buys[0].result->UserId(), kAccount);
    // The file now has two entries for one order: the one written in the first start and the one
    // just written on the repeated delivery.
    auto answers = second.economy.RedeemAll(backend, session, *second.system);
    ASSERT_EQ(answers.size(), 2u);  // the stored copy and the store's, one purchase
    for (const json& answer : answers) {
      EXPECT_TRUE(answer["is_sandbox_purchase"].get<bool>());
      // Both answers show 100, the second included: redeeming the same order again returns the
      // wallet without adding to it.
      EXPECT_EQ(answer["wallet"]["gems"], "100");
    }
    EXPECT_TRUE(second.store->Unfinished().empty());
  }
  {
    // Nothing comes back after that, and the same receipt sent again grants nothing.
    DeviceServices third(folder, kAccount);
    ASSERT_TRUE(Ready(third));
    // Half a second of frames in which a purchase the store still held would have time to arrive.
    RunUntil(third, [] { return false; }, 30);
    EXPECT_EQ(third.economy.reports, 0);
  }
  EXPECT_EQ(Gems(backend, session->UserId()), 100);

  // No token, signature or order id in the log.
  PS::SimulatedStore ledger(folder / "store", {}, Listings());
  ASSERT_EQ(ledger.Ledger().size(), 1u);
  const PS::StoreTransaction& sold = ledger.Ledger()[0];
  for (const std::string& text : log.Texts())
    for (const std::string& secret : {sold.orderId, sold.purchaseToken, sold.signedPurchase.signature})
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

TEST_F(StorePurchaseTest, AGameKilledBetweenTheStoresConfirmationAndTheRedemptionRedeemsItOnceAtItsNextStart) {
  // The child process buys; the store confirms, the economy writes the purchase down, and the
  // process is killed outright (kill -9) before anything is redeemed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The kill skips the destructors, so the device's folder stays as it was at that moment. A buy
  // that failed exits with code 1, which is not the expected signal, and the expectation fails.
  EXPECT_EXIT(
      {
        DeviceServices doomed(folder, kAccount);
        bool bought = Ready(doomed) && doomed.system->BuyProduct("gems_small", nullptr) &&
                      RunUntil(doomed, [&] { return !doomed.heard.buys.empty(); }) &&
                      doomed.heard.buys[0].error == PurchasingError::None;
        if (!bought) std::exit(1);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");

  // Made after the death test, so the child, which does not get past that statement, starts no
  // back-end of its own.
  Server::Testing::TestBackend backend(BackendOptions());
  auto session = std::async(std::launch::async, [&] { return backend.SignIn(backend.SignInIdentity(kAccount)); }).get();
  {
    DeviceServices next(folder, kAccount);
    ASSERT_EQ(next.economy.Stored().size(), 1u);  // what the economy wrote before the kill
    ASSERT_TRUE(Ready(next));
    ASSERT_TRUE(RunUntil(next, [&] { return next.economy.reports == 1; }));  // and the store's own copy
    // There are again two entries for one order, and each answer has to show the wallet after a
    // single grant.
    for (const json& answer : next.economy.RedeemAll(backend, session, *next.system))
      EXPECT_EQ(answer["wallet"]["gems"], "100");
    EXPECT_TRUE(next.store->Unfinished().empty());
  }
  DeviceServices after(folder, kAccount);
  ASSERT_TRUE(Ready(after));
  RunUntil(after, [] { return false; }, 30);
  EXPECT_EQ(after.economy.reports, 0);
  EXPECT_EQ(Gems(backend, session->UserId()), 100);
}

TEST_F(StorePurchaseTest, APurchaseTheGameNeverWroteDownComesBackFromTheStore) {
  std::string orderId;
  {
    DeviceServices first(folder, kAccount);
    // The purchase is still confirmed by the store and heard by the other listener, but nothing
    // reaches the file.
    first.system->RemoveListener(&first.economy);  // killed before the economy could write
    ASSERT_TRUE(Ready(first));
    ASSERT_TRUE(first.system->BuyProduct("gems_small", nullptr));
    ASSERT_TRUE(RunUntil(first, [&] { return !first.heard.buys.empty(); }));
    orderId = first.heard.buys[0].result->OrderId();
  }
  DeviceServices second(folder, kAccount);
  ASSERT_TRUE(Ready(second));
  ASSERT_TRUE(RunUntil(second, [&] { return second.economy.reports == 1; }));
  // The single entry was written in this start, from the store's delivery alone, and it carries
  // the order id of the first.
  ASSERT_EQ(second.economy.Stored().size(), 1u);
  EXPECT_NE(second.economy.Stored()[0]["receipt"].get<std::string>().find(orderId), std::string::npos);
}

TEST_F(StorePurchaseTest, TheStoresOutcomesReachTheBuyAndABuyWithoutAnswerGivesUpInTime) {
  // Installed before the services and destroyed after them, so their timers run on this clock. It
  // moves only on Advance, and the frames run below cannot bring a time-out about.
  QF::ManualTimerService timers;
  QF::TimerServiceScope timerScope(timers);
  DeviceServices services(folder, kAccount, {}, std::chrono::minutes(1));
  ASSERT_TRUE(Ready(services));
  // A steered failure may carry a reason code. The same Fail gives InvalidRequest with the usual
  // code and BillingUnavailable when the reason says that purchasing is unavailable.
  struct Case {
    PS::PurchaseOutcome outcome;
    int code;
    PurchasingError error;
  } cases[] = {
      {PS::PurchaseOutcome::Cancel, PS::kUsualFailure, PurchasingError::Cancelled},
      {PS::PurchaseOutcome::Fail, PS::kUsualFailure, PurchasingError::InvalidRequest},
      {PS::PurchaseOutcome::Fail, static_cast<int>(PS::PurchaseFailureReason::PurchasingUnavailable),
       PurchasingError::BillingUnavailable},
  };
  for (const Case& c : cases) {
    services.store->SteerNext(c.outcome, c.code);
    // Emptied before each buy, or the wait below would end at once on the previous report.
    services.heard.buys.clear();
    // Being accepted after the failed buy before it also shows that a failure frees the slot for
    // the next buy.
    ASSERT_TRUE(services.system->BuyProduct("gems_small", nullptr));
    ASSERT_TRUE(RunUntil(services, [&] { return !services.heard.buys.empty(); }));
    EXPECT_EQ(services.heard.buys[0].error, c.error);
  }

  // Delivered twice: one buy, one report.
  services.heard.buys.clear();
  services.store->SteerNext(PS::PurchaseOutcome::DeliverTwice);
  ASSERT_TRUE(services.system->BuyProduct("gems_small", nullptr));
  // Runs a fixed number of frames instead of stopping at the first report, so that a second one
  // would have time to appear.
  RunUntil(services, [] { return false; }, 20);
  ASSERT_EQ(services.heard.buys.size(), 1u);
  EXPECT_EQ(services.heard.buys[0].error, PurchasingError::None);
  services.system->FinishPurchase(services.heard.buys[0].result->OrderId());

  // A payment left pending: the buy gives up after its time-out and frees the slot; when the
  // payment goes through later, the purchase is still the account's.
  services.heard.buys.clear();
  services.store->SteerNext(PS::PurchaseOutcome::Pend);
  ASSERT_TRUE(services.system->BuyProduct("gems_small", nullptr));
  // A pending payment is no answer yet, so the buy has to stay open without a report.
  RunUntil(services, [] { return false; }, 10);
  EXPECT_TRUE(services.heard.buys.empty());
  // Exactly the time-out given to the services above, which is enough to end the buy.
  timers.Advance(std::chrono::minutes(1));
  ASSERT_TRUE(RunUntil(services, [&] { return !services.heard.buys.empty(); }));
  EXPECT_EQ(services.heard.buys[0].error, PurchasingError::NetworkError);
  services.device->Purchasing().DeliverSettledPayments();
  ASSERT_TRUE(RunUntil(services, [&] { return services.heard.buys.size() == 2; }));
  EXPECT_EQ(services.heard.buys[1].error, PurchasingError::None);
  // The buy that asked for this has already been reported as failed, so the late purchase arrives
  // without a context, like one left from an earlier start.
  EXPECT_EQ(services.heard.buys[1].context, nullptr);
  EXPECT_EQ(services.heard.buys[1].result->UserId(), kAccount);
  // The twice-delivered purchase and the settled one. The three steered failures and the time-out
  // wrote nothing, and FinishPurchase does not touch the file.
  EXPECT_EQ(services.economy.Stored().size(), 2u);
}

TEST_F(StorePurchaseTest, ProductsArePricedInTheAccountsCurrencyAndSubscriptionsGoThroughTheBridge) {
  QuillarcTests::LogCapture log;
  // The store account's country and currency, which decide the storefront and the price shown.
  DeviceServices services(folder, kAccount, {"DE", "EUR"});
  ASSERT_TRUE(Ready(services));
  EXPECT_EQ(services.system->GetStorefrontCountry(), "DE");
  ASSERT_TRUE(services.system->GetProducts(nullptr));
  ASSERT_TRUE(RunUntil(services, [&] { return services.heard.productError.has_value(); }));
  ASSERT_EQ(services.heard.products.size(), 3u);
  const auto& gems = services.heard.products[0];
  // From the listing's 1090000 millionths; the dollar price of the same product would read 0.99.
  EXPECT_EQ(gems.DecimalPrice.ToString(), "1.09");
  EXPECT_EQ(gems.IsoCurrencyCode, "EUR");
  EXPECT_EQ(gems.CurrencySymbol, "€");
  EXPECT_EQ(gems.LocalizedPrice, "€1.09");
  // Not sold in euros: listed without a price.
  EXPECT_EQ(services.heard.products[1].DecimalPrice.Micros(), 0);
  // With no price in the account's currency there is no symbol either, and the dollar price is not
  // used in its place.
  EXPECT_EQ(services.heard.products[1].CurrencySymbol, "");
  // The subscription's price comes from the bridge.
  EXPECT_EQ(services.heard.products[2].DecimalPrice.ToString(), "5.49");

  // The game's own name for the pass; the receipt below names it by the store's, kPassSku.
  ASSERT_TRUE(services.system->BuyProduct("racer_pass", nullptr));
  ASSERT_TRUE(RunUntil(services, [&] { return !services.heard.buys.empty(); }));
  ASSERT_EQ(services.heard.buys[0].error, PurchasingError::None) << services.heard.buys[0].message;
  const BuyProductResult& pass = *services.heard.buys[0].result;
  EXPECT_EQ(pass.StoreId(), "GooglePlay");
  // The payload of the subscription holds the signed purchase as text under "json" beside its
  // "signature", so the sku is looked for in that text.
  json receipt = json::parse(pass.Receipt());
  EXPECT_FALSE(receipt["signature"].get<std::string>().empty());
  EXPECT_NE(receipt["json"].get<std::string>().find(kPassSku), std::string::npos);

  // The earlier report is dropped first, so that the wait ends on the answer to the second buy.
  services.heard.buys.clear();
  ASSERT_TRUE(services.system->BuyProduct("racer_pass", nullptr));
  ASSERT_TRUE(RunUntil(services, [&] { return !services.heard.buys.empty(); }));
  EXPECT_EQ(services.heard.buys[0].error, PurchasingError::AlreadyOwned);  // a subscription is bought once

  // Takes each sale in the store's ledger against each captured line, so a token, order id or
  // signature printed anywhere in this test is found.
  for (const auto& transaction : services.store->Ledger())
    for (const std::string& text : log.Texts()) {
      EXPECT_EQ(text.find(transaction.purchaseToken), std::string::npos) << text;
      EXPECT_EQ(text.find(transaction.orderId), std::string::npos) << text;
      EXPECT_EQ(text.find(transaction.signedPurchase.signature), std::string::npos) << text;
    }
}

TEST_F(StorePurchaseTest, ShutdownTakesTheReceiverAwayAndUnsetsTheBridge) {
  DeviceServices services(folder, kAccount);
  ASSERT_TRUE(Ready(services));
  ASSERT_NE(services.root->GetComponent<GoogleBillingReceiver>(), nullptr);
  // Called here and again by the destructor of DeviceServices, so a second shutdown has to be
  // harmless.
  services.provider->Shutdown();
  // A frame runs before the check, so a removal that the engine puts off until then is counted
  // too.
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(services.root->GetComponent<GoogleBillingReceiver>(), nullptr);
  // The service object is still there after the shutdown; without the bridge it answers with an
  // empty country.
  EXPECT_EQ(services.Service()->GetStorefrontCountry(), "");
}

}  // namespace
}  // namespace Quillarc::Providers::Store
