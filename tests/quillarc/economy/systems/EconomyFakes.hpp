/*
 * Lets a test play every partner of a system by hand. Asynchronous calls on the fake services hand
 * out operations that stay in an OperationLog, where the test picks one by index and ends it.
 * Events travel the other way: Report, SignInAs, SignOutNow and Bought dispatch straight to the
 * registered listeners. State and call records are public fields, so tests set and read them
 * directly.
 */
#pragma once
// The collaborators of the inventory and economy systems, scripted by the tests: services
// whose operations the test finishes, an in-memory device storage, an authentication system
// that signs in and out on demand and a purchase system that reports buys.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/inventory/IInventoryService.hpp"
#include "quillarc/economy/purchasing/IPurchaseSystem.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace EconomyTests {

namespace QF = Quillarc::Framework;
namespace Auth = QF::Systems::Authentication;
namespace InventoryServices = QF::Services::Inventory;
namespace EconomyServices = QF::Services::Economy;
using QF::Services::ServiceStatus;
using QF::Systems::SystemStatus;
using QF::Systems::SystemType;
using QuillarcTests::ScriptedOperation;

template <typename Base, typename TError>
using Scripted = ScriptedOperation<Base, TError>;

// Operations the test completes one by one; each kept in the order it was handed out.
template <typename Base, typename TError>
struct OperationLog {
  // Ownership is shared with the caller, so a test can still end or inspect an operation after the
  // system has dropped its own pointer. The index is the order of the calls, starting at 0.
  std::vector<std::shared_ptr<Scripted<Base, TError>>> made;
  // The caller sees only the Base interface, while the log keeps the scripted type, which has
  // Complete. TError needs a Cancelled value for this and an Error value for Fail.
  std::shared_ptr<Base> Make() {
    auto operation = std::make_shared<Scripted<Base, TError>>(TError::Cancelled);
    made.push_back(operation);
    return operation;
  }
  // A default-constructed result stands for success. Indexing with at() throws when the system
  // never made the expected call, so the test fails there instead of reading past the end.
  void Succeed(std::size_t i) { made.at(i)->Complete(std::make_shared<const typename Base::ResultType>()); }
  // For results that carry a payload, such as a purchase acknowledgement. The value is moved into
  // the result, so pass a copy if the test still needs it.
  template <typename Value>
  void SucceedWith(std::size_t i, Value value) {
    made.at(i)->Complete(std::make_shared<const typename Base::ResultType>(std::move(value)));
  }
  // Ends what is still running, so no suspended work outlives the test.
  void CancelAll() {
    // Follow this with pumping until AllDone holds, as the economy fixture does when it is torn
    // down.
    for (auto& operation : made) operation->Cancel();
  }
  // An empty log counts as done, so a test that never started an operation of this kind does not
  // wait.
  bool AllDone() const {
    for (const auto& operation : made)
      if (operation->Status() == QF::AsyncOperationStatus::InProgress) return false;
    return true;
  }
  // The operation still completes, only with a result built from an error. That is a different
  // path from CancelAll, which asks the operation to stop.
  void Fail(std::size_t i, std::string message = "refused") {
    made.at(i)->Complete(std::make_shared<const typename Base::ResultType>(TError::Error, message));
  }
};

// The part the two fake services share: the lifecycle calls do nothing, and the fields below steer
// the behaviour. The listener type is the parameter because each service reports through its own
// listener interface.
template <typename TListener>
class ServiceBase : public QF::Services::ServiceWithListenerBase<TListener> {
 public:
  // Worked out from the flag on each call. Flipping available sends no event, so a system notices
  // it only when it next asks.
  ServiceStatus Status() const override { return available ? ServiceStatus::Available : ServiceStatus::Unavailable; }
  QF::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  // Starts down, so a system can be initialised first and then see the service come up.
  bool available = false;
  // The calls check this before they record anything. A refused call returns null and leaves the
  // logs and the lists of ids unchanged.
  bool refuse = false;  // hand out no operations
  // Stays at the clock's epoch until a refresh is accepted while now is set.
  QF::Services::IEconomyService::TimePoint lastRefresh{};
  // Borrowed from the test and never freed here; it must outlive every refresh. Left null,
  // refreshes still work but leave lastRefresh alone.
  std::chrono::system_clock::time_point* now = nullptr;
};

class FakeInventoryService final : public ServiceBase<InventoryServices::InventoryServiceListener>,
                                   public InventoryServices::IInventoryService {
 public:
  std::string Name() const override { return "FakeInventory"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Inventory; }
  TimePoint LastRefreshRequest() const override { return lastRefresh; }
  std::shared_ptr<InventoryServices::InventoryRefreshOperationCancellable> RefreshAsync() override {
    if (refuse) return nullptr;
    // Stamped only past the refusal check, so a refused refresh does not count as a request.
    if (now) lastRefresh = *now;
    return refreshes.Make();
  }
  std::shared_ptr<InventoryServices::InventoryDebugGrantItemOperationCancellable> DebugGrantItemAsync(
      std::shared_ptr<const InventoryServices::ItemCounts>) override {
    return nullptr;
  }
  // Both ways of consuming write to the same two lists. The prefix tells them apart, and the
  // indexes run across both: an item call followed by an instance call gives consumptions 0 and 1.
  // The count asked for is not recorded.
  std::shared_ptr<InventoryServices::InventoryConsumeItemsOperationCancellable> ConsumeItemAsync(const std::string& itemId,
                                                                                                  std::int64_t) override {
    if (refuse) return nullptr;
    consumed.push_back("item:" + itemId);
    return consumptions.Make();
  }
  std::shared_ptr<InventoryServices::InventoryConsumeItemsOperationCancellable> ConsumeItemInstanceAsync(
      const std::string& instanceId, std::int64_t) override {
    if (refuse) return nullptr;
    consumed.push_back("instance:" + instanceId);
    return consumptions.Make();
  }
  // Hands out the public field itself, so entries a test puts into codex are seen on the next
  // read.
  const QF::Systems::Inventory::ItemDefinitionMap& GetItemDefinitions() const override { return codex; }

  // Independent of any refresh operation: the host may report at any time. The changes are passed
  // on as given and not worked out from the items, so the test has to supply a matching list.
  void Report(std::shared_ptr<QF::Systems::Inventory::InventoryItemMap> items,
              std::vector<QF::Systems::Inventory::UpdatedInventoryItemData> changes = {}) {
    Listeners().Dispatch<&InventoryServices::InventoryServiceListener::OnInventoryUpdatedFromHost>(std::move(items),
                                                                                                  changes);
  }

  OperationLog<InventoryServices::InventoryRefreshOperationCancellable, InventoryServices::InventoryError> refreshes;
  OperationLog<InventoryServices::InventoryConsumeItemsOperationCancellable, InventoryServices::ConsumeItemError>
      consumptions;
  std::vector<std::string> consumed;
  QF::Systems::Inventory::ItemDefinitionMap codex;
};

class FakeEconomyService final : public ServiceBase<EconomyServices::IEconomyServiceListener>,
                                 public QF::Services::IEconomyService {
 public:
  std::string Name() const override { return "FakeEconomy"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Economy; }
  TimePoint LastRefreshRequest() const override { return lastRefresh; }
  std::shared_ptr<EconomyServices::EconomyRefreshOperationCancellable> RefreshAsync() override {
    if (refuse) return nullptr;
    if (now) lastRefresh = *now;
    return refreshes.Make();
  }
  std::shared_ptr<EconomyServices::EconomyPurchaseStoreItemOperationCancellable> PurchaseStoreItemAsync(
      const std::string& itemId, const std::optional<std::string>& storeReceipt) override {
    if (refuse) return nullptr;
    // The receipt is part of the recorded text. A plain buy gives "Trail_Neon", and a redemption
    // gives the item id, " with " and the whole receipt, which lets tests check both in one
    // comparison.
    purchased.push_back(itemId + (storeReceipt ? " with " + *storeReceipt : std::string()));
    return purchases.Make();
  }
  // Only the operation is kept. What the intent contained is not recorded, so tests check it
  // through the listener's report.
  std::shared_ptr<EconomyServices::EconomyPurchaseIntentOperationCancellable> PurchaseIntentAsync(
      std::shared_ptr<const QF::Systems::Economy::EconomyPurchaseIntent>) override {
    return refuse ? nullptr : intents.Make();
  }
  std::shared_ptr<EconomyServices::EconomyDebugGrantCurrencyOperationCancellable> DebugGrantCurrencyAsync(
      const std::string&, std::int64_t) override {
    return nullptr;
  }
  std::shared_ptr<const QF::Systems::Economy::Currency> GetItemCost(const std::string&) const override { return nullptr; }

  // Sends the wallet and the store together, as one host update. An omitted store is sent as an
  // empty map, not as "unchanged", so a wallet-only report also says that the store has no items.
  void Report(std::vector<std::pair<std::string, std::int64_t>> wallet,
              std::shared_ptr<const QF::Systems::Economy::StoreItemMap> store = nullptr) {
    std::vector<std::shared_ptr<QF::Systems::Economy::Currency>> currencies;
    // New Currency objects for each report. A test can therefore tell whether the system merges
    // the amounts into the objects it already holds or swaps them.
    for (const auto& [id, quantity] : wallet) currencies.push_back(std::make_shared<QF::Systems::Economy::Currency>(id, quantity));
    if (!store) store = std::make_shared<const QF::Systems::Economy::StoreItemMap>();
    Listeners().Dispatch<&EconomyServices::IEconomyServiceListener::OnEconomyUpdatedFromHost>(currencies, store);
  }

  OperationLog<EconomyServices::EconomyRefreshOperationCancellable, EconomyServices::EconomyError> refreshes;
  OperationLog<EconomyServices::EconomyPurchaseStoreItemOperationCancellable, EconomyServices::PurchaseError> purchases;
  OperationLog<EconomyServices::EconomyPurchaseIntentOperationCancellable, EconomyServices::IntentError> intents;
  std::vector<std::string> purchased;
};

// Keeps values as raw bytes under "namespace/key" in one map that lasts as long as the object. It
// is available from the start, whatever the state of the other fakes.
class MemoryStorage final : public QF::Services::Storage::IStorageService {
 public:
  std::string Name() const override { return "MemoryStorage"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Storage; }
  ServiceStatus Status() const override { return ServiceStatus::Available; }
  QF::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  QF::Services::Storage::StorageResult Put(std::string_view ns, std::string_view key,
                                           std::span<const std::uint8_t> data) override {
    // Copies the bytes, so the caller's buffer may go away afterwards. An existing value is
    // replaced as a whole.
    values[std::string(ns) + "/" + std::string(key)].assign(data.begin(), data.end());
    return {};
  }
  // A missing key is the error NotFound rather than an empty value, so callers can tell "never
  // saved" from "saved with no bytes".
  QF::Services::Storage::StorageValueResult TryGet(std::string_view ns, std::string_view key) override {
    auto at = values.find(std::string(ns) + "/" + std::string(key));
    if (at == values.end())
      return QF::Services::Storage::StorageValueResult(QF::Services::Storage::StorageError::NotFound, "absent");
    return QF::Services::Storage::StorageValueResult(at->second);
  }
  // Removing a key that is not there gives the same result as removing one that is.
  QF::Services::Storage::StorageResult Remove(std::string_view ns, std::string_view key) override {
    values.erase(std::string(ns) + "/" + std::string(key));
    return {};
  }
  // Takes the joined key, for example "economy_system/" followed by the entry's name. Unlike
  // TryGet, it reads a missing key and an empty value alike.
  std::string Text(const std::string& key) const {
    auto at = values.find(key);
    return at == values.end() ? std::string() : std::string(at->second.begin(), at->second.end());
  }
  std::map<std::string, std::vector<std::uint8_t>> values;
};

// Joins a system interface with the listener support and answers the lifecycle calls, so that a
// fake only has to write what is special to its interface. Listeners stays protected: tests raise
// events through the fake's own methods.
template <typename TInterface, typename TListener>
class PlainSystem : public TInterface, public QF::Systems::SystemWithListenerBase<TListener> {
 public:
  PlainSystem(std::string name, SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  SystemType Type() const override { return m_type; }
  SystemStatus Status() const override { return SystemStatus::Available; }
  // Neither registry is looked at, so these fakes can be registered in any order among themselves.
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 protected:
  using QF::Systems::SystemWithListenerBase<TListener>::Listeners;

 private:
  std::string m_name;
  SystemType m_type;
};

// The requests of the interface do nothing and return false. The signed-in state changes only when
// the test calls SignInAs or SignOutNow.
class FakeAuthentication final : public PlainSystem<Auth::IAuthenticationSystem, Auth::IAuthenticationSystemListener> {
 public:
  FakeAuthentication() : PlainSystem("AuthenticationSystem", SystemType::Authentication) {}
  Auth::AuthenticationState CurrentState() const override { return state; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return account; }
  std::optional<std::vector<Auth::AccountRecord>> GetStoredAccounts() override { return std::nullopt; }
  std::optional<Auth::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  bool StartOrResume(Auth::OperationContext) override { return false; }
  bool CreateGuestAccount(Auth::OperationContext) override { return false; }
  bool SignIn(const std::string&, const std::set<QF::Services::Authentication::AuthenticationError>&,
              Auth::OperationContext) override {
    return false;
  }
  bool SendEmailCode(const std::string&, Auth::AuthVerificationType, bool, Auth::OperationContext) override { return false; }
  bool VerifyEmailCode(const std::string&, const std::string&, Auth::AuthVerificationType, Auth::OperationContext) override {
    return false;
  }
  bool CheckEmailInUse(const std::string&, Auth::OperationContext) override { return false; }
  bool SignOut(bool, bool, Auth::OperationContext) override { return false; }
  bool Delete(bool, Auth::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

  void SignInAs(const std::string& id) {
    // Account and state are both set before the dispatch, so a listener that asks back during the
    // callback sees the new values. The second id is derived: "player-1" gets "backend-player-1".
    account = std::make_shared<const Auth::AccountView>(id, "backend-" + id);
    state = Auth::AuthenticationState::Authenticated;
    Listeners().Dispatch<&Auth::IAuthenticationSystemListener::OnStateChanged>(state, account);
  }
  void SignOutNow() {
    // Listeners are told while the account is still set, so they can see who is leaving; it is
    // dropped only after the dispatch. The state stays at SigningOut until the next SignInAs.
    state = Auth::AuthenticationState::SigningOut;
    Listeners().Dispatch<&Auth::IAuthenticationSystemListener::OnStateChanged>(state, account);
    account.reset();
  }

  // Shows whether a system has removed itself again after a failed start or its end.
  std::int32_t ListenerCount() const { return Listeners().ListenerCount(); }

  Auth::AuthenticationState state = Auth::AuthenticationState::UnAuthenticated;
  std::shared_ptr<const Auth::AccountView> account;
};

class FakePurchaseSystem final
    : public PlainSystem<QF::Systems::IPurchaseSystem, QF::Systems::Purchasing::IPurchaseSystemListener> {
 public:
  FakePurchaseSystem() : PlainSystem("PurchaseSystem", SystemType::Purchase) {}
  std::string GetStorefrontCountry() const override { return "GB"; }
  bool GetProducts(const void*) override { return false; }
  bool BuyProduct(const std::string&, const void*) override { return false; }
  // Order ids in the order they were finished. A redemption that succeeded shows up here, a failed
  // one does not.
  bool FinishPurchase(const std::string& orderId) override {
    finished.push_back(orderId);
    return true;
  }
  // With an error the listener gets a null result, whatever was passed in. Without one it gets a
  // pointer to the caller's object, often a temporary, which is valid only during the dispatch; a
  // listener must copy what it wants to keep.
  void Bought(const QF::Services::Purchasing::BuyProductResult& result,
              QF::Services::Purchasing::PurchasingError error = QF::Services::Purchasing::PurchasingError::None) {
    const QF::Services::Purchasing::BuyProductResult* answer =
        error == QF::Services::Purchasing::PurchasingError::None ? &result : nullptr;
    Listeners().Dispatch<&QF::Systems::Purchasing::IPurchaseSystemListener::OnBuyProductCompleted>(
        error, std::optional<std::string>(), answer, static_cast<const void*>(nullptr));
  }
  std::vector<std::string> finished;
};

}  // namespace EconomyTests
