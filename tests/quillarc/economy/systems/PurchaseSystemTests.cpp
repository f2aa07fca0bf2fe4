// The purchase system between the remote configuration, the authentication system and a
// purchase service the test answers for: the catalogue run, buys, product lists and store
// purchases that arrive with no buy waiting.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/systems/PurchaseSystem.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/retry/RetryStatus.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace Quillarc::Systems::Purchasing {
namespace {

namespace QF = Quillarc::Framework;
namespace Auth = QF::Systems::Authentication;
namespace RC = QF::Systems::RemoteConfig;
using QF::Services::Purchasing::BuyProductOperation;
using QF::Services::Purchasing::BuyProductResult;
using QF::Services::Purchasing::GetProductsOperation;
using QF::Services::Purchasing::ProductConfig;
using QF::Services::Purchasing::ProductConfigList;
using QF::Services::Purchasing::PurchasingConfigureResult;
using QF::Services::Purchasing::PurchasingError;
using QF::Systems::SystemStatus;

// Shared base of the two system fakes. It carries the listener list and a lifecycle that does
// nothing, and it reports Available from the start, so a test that needs a status change has to
// dispatch one itself.
template <typename TInterface, typename TListener>
class FakeSystem : public TInterface, public QF::Systems::SystemWithListenerBase<TListener> {
 public:
  FakeSystem(std::string name, QF::Systems::SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  QF::Systems::SystemType Type() const override { return m_type; }
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  // The shutdown test reads this to see whether the purchase system has removed its registration.
  // The explicit this-> is needed because the base class depends on a template parameter, so an
  // unqualified Listeners would not be looked up there.
  std::int32_t ListenerCount() const { return this->Listeners().ListenerCount(); }

 private:
  std::string m_name;
  QF::Systems::SystemType m_type;
};

// Every operation of the interface refuses with false. The only way to change the account is the
// SignIn overload that takes just an id.
class FakeAuthentication final : public FakeSystem<Auth::IAuthenticationSystem, Auth::IAuthenticationSystemListener> {
 public:
  FakeAuthentication() : FakeSystem("AuthenticationSystem", QF::Systems::SystemType::Authentication) {}
  Auth::AuthenticationState CurrentState() const override { return state; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return account; }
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

  // Sets account and state together but dispatches nothing to listeners. A system under test
  // therefore learns of the sign-in only by reading CurrentState or CurrentActiveAccount, not
  // through a callback.
  void SignIn(const std::string& id) {
    account = std::make_shared<const Auth::AccountView>(id, "backend-" + id);
    state = Auth::AuthenticationState::Authenticated;
  }

  Auth::AuthenticationState state = Auth::AuthenticationState::UnAuthenticated;
  std::shared_ptr<const Auth::AccountView> account;
};

// Answers every lookup at once with what the test set.
class FakeRemoteConfig final : public FakeSystem<RC::IRemoteConfigSystem, RC::IRemoteConfigSystemListener> {
 public:
  FakeRemoteConfig() : FakeSystem("RemoteConfigSystem", QF::Systems::SystemType::RemoteConfig) {}
  // The listener is called before this method returns, so successful and entries must be set
  // before anything triggers a lookup. A failed lookup still counts in lookups and passes no
  // values, which lets tests count attempts whatever their outcome. The context goes back
  // unchanged so that the asker can recognise its own answer.
  void GetEntryAsync(const void* context, const std::string& key) override {
    ++lookups;
    asked = key;
    std::optional<RC::RemoteConfigEntries> values;
    if (successful) values = entries;
    Listeners().Dispatch<&RC::IRemoteConfigSystemListener::OnGetEntry>(context, successful, values);
  }
  void RefreshAsync() override {}
  // The cached lookups never hold a value, so a catalogue can only come from GetEntryAsync.
  RC::RemoteConfigEntry TryGetEntryCached(const std::string& key) override { return {key, std::nullopt}; }
  RC::RemoteConfigEntries TryGetEntryCached(const std::vector<std::string>&) override { return {}; }
  // Forwards the first key alone, so a call with several keys counts as one lookup. An empty list
  // gets no answer at all.
  void GetEntryAsync(const void* context, const std::vector<std::string>& keys) override {
    if (!keys.empty()) GetEntryAsync(context, keys.front());
  }
  void GetEntriesByLabelsAsync(const void*, const std::string&) override {}
  void GetEntriesByLabelsAsync(const void*, const std::vector<std::string>&) override {}

  // Status already returns Available before this is called. It is the dispatch that makes the
  // purchase system begin its catalogue run.
  void BecomeAvailable() { Listeners().Dispatch<&RC::IRemoteConfigSystemListener::OnStatusChanged>(SystemStatus::Available); }

  bool successful = true;
  RC::RemoteConfigEntries entries;
  int lookups = 0;
  std::string asked;
};

// A buy that ends when the test says.
class ControlledBuy final : public BuyProductOperation {
 public:
  // The buy stays in progress until a test sets this. The option asks for the waiting code to
  // resume apart from the SetResult call, so tests pump afterwards before they look at the
  // outcome.
  QF::TaskCompletionSource<ResultPtr> answer{QF::TaskCreationOptions::RunContinuationsAsynchronously};

 protected:
  QF::Task<ResultPtr> ExecuteAsync() override { co_return co_await answer.Task(); }
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const ResultType>(PurchasingError::Unknown, "failed");
  }
};

// Completes without waiting for anything and gives the same prepared result on both the normal and
// the exception path.
class InstantProducts final : public GetProductsOperation {
 public:
  explicit InstantProducts(ResultPtr result) : m_result(std::move(result)) {}

 protected:
  QF::Task<ResultPtr> ExecuteAsync() override { co_return m_result; }
  ResultPtr CreateResultOnException(std::exception_ptr) override { return m_result; }

 private:
  ResultPtr m_result;
};

// Stands in for the store. It starts out Unavailable, turns Available with the first successful
// Configure and records the calls it gets, so tests can check both what was passed on and what was
// held back.
class FakePurchaseService final : public QF::Services::Purchasing::IPurchaseService {
 public:
  std::string Name() const override { return "FakePurchaseService"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Purchase; }
  QF::Services::ServiceStatus Status() const override { return status; }
  QF::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::string GetStorefrontCountry() override { return "DE"; }
  // Scripted answers are used up from the front, and an empty queue means Success. With five
  // TryLater entries the first five calls are put off and a sixth would succeed. The list is
  // recorded before the answer is chosen, so refused attempts count in configured too.
  PurchasingConfigureResult Configure(const ProductConfigList& list) override {
    configured.push_back(list);
    PurchasingConfigureResult answer = configureAnswers.empty() ? PurchasingConfigureResult::Success : configureAnswers.front();
    if (!configureAnswers.empty()) configureAnswers.pop_front();
    if (answer == PurchasingConfigureResult::Success) status = QF::Services::ServiceStatus::Available;
    return answer;
  }
  std::shared_ptr<GetProductsOperation> GetProducts() override {
    auto products = std::make_shared<std::vector<QF::Services::Purchasing::Product>>();
    // 990000 micros are 0.99, which agrees with the formatted price text. The single entry is what
    // makes the product count 1 in the tests.
    products->emplace_back(ProductConfig(), QF::Services::Purchasing::Decimal::FromMicros(990000), "EUR", "€", "€0.99");
    auto operation = std::make_shared<InstantProducts>(std::make_shared<const GetProductsOperation::ResultType>(
        QF::Services::Purchasing::ProductList(std::move(products))));
    operation->Start();
    return operation;
  }
  // The operation is started before it is returned, then waits for its answer. lastBuy holds only
  // the newest one, so a test has to answer a buy before it makes the next.
  std::shared_ptr<BuyProductOperation> BuyProduct(const std::string& userId, const std::string& uniqueId) override {
    buys.emplace_back(userId, uniqueId);
    auto operation = std::make_shared<ControlledBuy>();
    operation->Start();
    lastBuy = operation;
    return operation;
  }
  bool FinishPurchase(const std::string& orderId) override {
    finished.push_back(orderId);
    return true;
  }
  // Hands the list over and leaves an empty one behind, so each purchase is delivered once.
  // Returning a copy would offer the same purchases again on every later call.
  std::vector<BuyProductResult> TakePurchasesWithoutBuy() override { return std::exchange(withoutBuy, {}); }

  QF::Services::ServiceStatus status = QF::Services::ServiceStatus::Unavailable;
  std::deque<PurchasingConfigureResult> configureAnswers;
  std::vector<ProductConfigList> configured;
  std::vector<std::pair<std::string, std::string>> buys;
  std::shared_ptr<ControlledBuy> lastBuy;
  std::vector<std::string> finished;
  std::vector<BuyProductResult> withoutBuy;
};

class Provider final : public QF::Services::ServiceProviderBase {
 public:
  explicit Provider(std::shared_ptr<FakePurchaseService> service) { RegisterService(std::move(service)); }
  std::string Name() const override { return "Store"; }
};

// Keeps copies of the result and the product count instead of the pointers it is given, so the
// checks do not depend on how long those objects live. A null product list counts as 0 and a
// missing message becomes an empty string. Contexts are kept as bare addresses for comparison.
struct Heard final : QF::Systems::Purchasing::IPurchaseSystemListener {
  void OnStatusChange(SystemStatus status) override { statuses.push_back(status); }
  void OnGetProductsCompleted(PurchasingError error, const std::optional<std::string>&,
                              const std::vector<QF::Services::Purchasing::Product>* products, const void* context) override {
    productAnswers.push_back({error, products ? products->size() : 0, context});
  }
  void OnBuyProductCompleted(PurchasingError error, const std::optional<std::string>& message,
                             const BuyProductResult* result, const void* context) override {
    buys.push_back({error, message.value_or(""), result ? std::optional<BuyProductResult>(*result) : std::nullopt, context});
  }
  struct Products {
    PurchasingError error;
    std::size_t count;
    const void* context;
  };
  struct Buy {
    PurchasingError error;
    std::string message;
    std::optional<BuyProductResult> result;
    const void* context;
  };
  std::vector<SystemStatus> statuses;
  std::vector<Products> productAnswers;
  std::vector<Buy> buys;
};

// Matches the "gems" product of the fixture's JSON. Only the economy flag varies, because it
// decides whether the purchase system finishes a purchase itself or leaves that to a later
// FinishPurchase.
ProductConfig Gems(bool isEconomy = true) {
  return ProductConfig("gems", "com.tessarine.aerorigracer", "com.tessarine.aerorigracer.gems", "", "", "", "", "consumable",
                       isEconomy, "gems_small", 0, {});
}

// An empty userId stands for a purchase whose account is not known. Tests with several purchases
// pass their own order id to tell them apart.
BuyProductResult Bought(std::string userId, bool isEconomy = true, std::string order = "GPA.1") {
  return BuyProductResult(std::move(userId), Gems(isEconomy), "GooglePlay", std::move(order), "{\"json\":\"...\"}");
}

// The constructor only registers the fakes. Initialising is left to Start, so a test can change
// what they answer beforehand, as the shutdown test does.
class PurchaseSystemTest : public QF::Testing::MainThreadTest {
 protected:
  PurchaseSystemTest() {
    providers.RegisterProvider(std::make_shared<Provider>(service));
    systems.RegisterSystem(auth);
    systems.RegisterSystem(remoteConfig);
    // The key is in lower case while the system asks for "Purchase-Config", so the entry is found
    // only if the comparison ignores case. The additional Extra property must not keep the product
    // from being read.
    remoteConfig->entries = {RC::RemoteConfigEntry(
        "purchase-config", R"({"Products":[{"UniqueId":"gems","Type":"consumable","Extra":1}]})")};
  }
  // The condition is never true, so the pump runs to its own limit instead of stopping at some
  // result. That gives work still winding down after Shutdown the time to end before the members
  // go.
  ~PurchaseSystemTest() override {
    system->Shutdown();
    PumpAdvancing([] { return false; }, std::chrono::milliseconds(500), 200);
  }

  // The listener is added after Initialise, so heard holds nothing that was sent during it. The
  // result is returned so that a test can stop with ASSERT_TRUE.
  bool Start() {
    if (!system->Initialise(providers, systems)) return false;
    system->AddListener(&heard);
    return true;
  }
  // Several rounds let work posted by one Update run in the next, and they also expose anything
  // reported more than once.
  void Frames(int count = 5) {
    for (int i = 0; i < count; ++i) {
      Queue().Drain();
      system->Update();
    }
  }

  std::shared_ptr<FakePurchaseService> service = std::make_shared<FakePurchaseService>();
  std::shared_ptr<FakeAuthentication> auth = std::make_shared<FakeAuthentication>();
  std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  std::shared_ptr<PurchaseSystem> system = std::make_shared<PurchaseSystem>();
  Heard heard;
};

TEST_F(PurchaseSystemTest, TheCatalogueComesFromTheRemoteConfigurationWithTheDefaultSubscription) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(remoteConfig->lookups, 0);  // nothing is asked before the remote configuration speaks
  remoteConfig->BecomeAvailable();
  ASSERT_TRUE(PumpUntil([&] { return !service->configured.empty(); }));
  EXPECT_EQ(remoteConfig->asked, "Purchase-Config");
  ASSERT_TRUE(service->configured[0].Products);
  EXPECT_EQ(service->configured[0].Products->at(0).UniqueId, "gems");
  // The JSON names no subscription, so this value has to be the system's own default.
  EXPECT_EQ(service->configured[0].CoreSubscriptionName, "qlarc_v2");
  Frames();
  EXPECT_EQ(system->Status(), SystemStatus::Available);
  // Five frames have run, yet the change to Available is announced a single time.
  ASSERT_EQ(heard.statuses.size(), 1u);
  EXPECT_EQ(heard.statuses[0], SystemStatus::Available);
}

TEST_F(PurchaseSystemTest, ACatalogueRunGivesUpAfterFiveAttemptsWithoutTouchingTheService) {
  // configures is the expected number of Configure calls: none while there is no usable entry, and
  // five when each attempt gets as far as the store and is put off. The last case copies the
  // fixture's good entry while the array is built, before the loop overwrites
  // remoteConfig->entries.
  struct Case {
    const char* what;
    bool successful;
    RC::RemoteConfigEntries entries;
    std::deque<PurchasingConfigureResult> answers;
    int configures;
  } cases[] = {
      {"the lookup fails", false, {}, {}, 0},
      {"no such entry", true, {RC::RemoteConfigEntry("Other", "{}")}, {}, 0},
      {"an empty entry", true, {RC::RemoteConfigEntry("Purchase-Config", "")}, {}, 0},
      {"the store says later every time", true, remoteConfig->entries,
       {PurchasingConfigureResult::TryLater, PurchasingConfigureResult::TryLater, PurchasingConfigureResult::TryLater,
        PurchasingConfigureResult::TryLater, PurchasingConfigureResult::TryLater},
       5},
  };
  ASSERT_TRUE(Start());
  for (auto& c : cases) {
    remoteConfig->successful = c.successful;
    remoteConfig->entries = c.entries;
    remoteConfig->lookups = 0;
    service->configured.clear();
    service->configureAnswers = c.answers;
    // Each report of Available starts a new run, so all answers and counters are set before it.
    // The run is fetched afterwards, so that the handle belongs to this case and not to the one
    // before.
    remoteConfig->BecomeAvailable();
    auto run = system->PurchaseConfigRetry();
    // Waits only for the run to leave Running. That it gave up is shown by the checks below: five
    // lookups and a system that is still Unavailable.
    ASSERT_TRUE(PumpAdvancing([&] { return run->Status() != QF::Retry::RetryStatus::Running; },
                              std::chrono::milliseconds(250)))
        << c.what;
    EXPECT_EQ(remoteConfig->lookups, 5) << c.what;
    EXPECT_EQ(static_cast<int>(service->configured.size()), c.configures) << c.what;
    EXPECT_EQ(system->Status(), SystemStatus::Unavailable) << c.what;
  }
}

// Follows the buy slot: refused without an account, taken by the first buy, refused while that one
// is pending, and free again once it has been answered. The refused calls never reach the service,
// so it has seen just one buy.
TEST_F(PurchaseSystemTest, OneBuyAtATimeForTheSignedInAccount) {
  ASSERT_TRUE(Start());
  remoteConfig->BecomeAvailable();
  ASSERT_TRUE(PumpUntil([&] { return system->Status() == SystemStatus::Available; }));
  int context = 0;
  EXPECT_FALSE(system->BuyProduct("gems", &context));  // nobody signed in
  auth->SignIn("account-1");
  ASSERT_TRUE(system->BuyProduct("gems", &context));
  EXPECT_FALSE(system->BuyProduct("gems", &context));
  ASSERT_EQ(service->buys.size(), 1u);
  EXPECT_EQ(service->buys[0], std::make_pair(std::string("account-1"), std::string("gems")));

  service->lastBuy->answer.SetResult(std::make_shared<const BuyProductOperation::ResultType>(
      std::make_shared<const BuyProductResult>(Bought("account-1", /*isEconomy=*/true))));
  ASSERT_TRUE(PumpUntil([&] { return !heard.buys.empty(); }));
  EXPECT_EQ(heard.buys[0].error, PurchasingError::None);
  EXPECT_EQ(heard.buys[0].context, &context);
  // An economy purchase waits for its redemption before the store may finish it.
  EXPECT_TRUE(service->finished.empty());
  // The order id is passed on to the store only now, on the caller's request.
  EXPECT_TRUE(system->FinishPurchase("GPA.1"));
  EXPECT_EQ(service->finished, std::vector<std::string>{"GPA.1"});

  // Succeeds because the first buy has completed. The cancelled answer then reaches the listener
  // with its error and without a result.
  ASSERT_TRUE(system->BuyProduct("gems", &context));
  service->lastBuy->answer.SetResult(
      std::make_shared<const BuyProductOperation::ResultType>(PurchasingError::Cancelled, "Purchase was cancelled by the user."));
  ASSERT_TRUE(PumpUntil([&] { return heard.buys.size() == 2; }));
  EXPECT_EQ(heard.buys[1].error, PurchasingError::Cancelled);
  EXPECT_FALSE(heard.buys[1].result);
}

TEST_F(PurchaseSystemTest, ProductListsAnswerEachTheirOwnContext) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(system->GetProducts(nullptr));  // not ready yet
  remoteConfig->BecomeAvailable();
  ASSERT_TRUE(PumpUntil([&] { return system->Status() == SystemStatus::Available; }));
  // Only the addresses of these two matter, as distinct contexts. Their values are never read.
  int first = 0, second = 0;
  ASSERT_TRUE(system->GetProducts(&first));
  ASSERT_TRUE(system->GetProducts(&second));
  ASSERT_TRUE(PumpUntil([&] { return heard.productAnswers.size() == 2; }));
  EXPECT_EQ(heard.productAnswers[0].context, &first);
  EXPECT_EQ(heard.productAnswers[1].context, &second);
  EXPECT_EQ(heard.productAnswers[0].count, 1u);
  EXPECT_EQ(system->GetStorefrontCountry(), "DE");
}

// The remote configuration never reports here, so these purchases must come through without a
// catalogue and while the service is still Unavailable.
TEST_F(PurchaseSystemTest, PurchasesWithoutABuyAreReportedOnceSomeoneIsSignedIn) {
  ASSERT_TRUE(Start());
  // GPA.7 has no account and takes that of whoever signs in, "account-2". GPA.8 already belongs to
  // "account-0" and keeps it, although someone else is signed in when it is reported.
  service->withoutBuy = {Bought("", /*isEconomy=*/true, "GPA.7"), Bought("account-0", /*isEconomy=*/false, "GPA.8")};
  Frames();
  EXPECT_TRUE(heard.buys.empty());  // kept: there is no account to record them for
  auth->SignIn("account-2");
  // The fake sign-in notifies nobody, so the kept purchases can only be released by the frames
  // that follow. Their context is null because no request of a caller stands behind them.
  Frames();
  ASSERT_EQ(heard.buys.size(), 2u);
  EXPECT_EQ(heard.buys[0].result->UserId(), "account-2");
  EXPECT_EQ(heard.buys[0].context, nullptr);
  EXPECT_EQ(heard.buys[1].result->UserId(), "account-0");  // the account whose buy it was
  // Only the purchase outside the economy is finished by the purchase system itself.
  EXPECT_EQ(service->finished, std::vector<std::string>{"GPA.8"});
}

TEST_F(PurchaseSystemTest, ShutdownLeavesNoRegistrationAndStopsTheCatalogueRun) {
  // With the lookup failing, the run does not finish at its first attempt and is still under way
  // when Shutdown is called.
  remoteConfig->successful = false;
  ASSERT_TRUE(Start());
  EXPECT_EQ(remoteConfig->ListenerCount(), 1);
  remoteConfig->BecomeAvailable();
  // The handle is taken before Shutdown so that the end of the run can still be observed
  // afterwards.
  auto run = system->PurchaseConfigRetry();
  ASSERT_TRUE(run);
  system->Shutdown();
  EXPECT_EQ(remoteConfig->ListenerCount(), 0);
  ASSERT_TRUE(PumpAdvancing([&] { return run->Status() != QF::Retry::RetryStatus::Running; }, std::chrono::milliseconds(250)));
  EXPECT_EQ(run->Status(), QF::Retry::RetryStatus::Cancelled);
  // The only lookup is the one made before Shutdown. A second would mean that the retry had gone
  // on after the cancellation.
  EXPECT_EQ(remoteConfig->lookups, 1);
}

}  // namespace
}  // namespace Quillarc::Systems::Purchasing
