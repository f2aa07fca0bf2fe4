/*
 * Connects the client's economy to the services layer in both directions. The provider's events
 * set and clear _hiroEconomySystem; while it is set, an observer moves each reported change to the
 * main thread, where the store map and the wallet are rebuilt and dispatched to the listeners.
 * Requests go the other way as operation objects that share the economy, and are null while there
 * is none. The callbacks capture a raw this, so they test a weak copy of m_alive before they touch
 * a member.
 */
#include "quillarc/economy/hiro/HiroEconomyService.hpp"

#include <charconv>

#include "platform/engine/core/Application.hpp"
#include "quillarc/economy/hiro/HiroEconomyConversion.hpp"
#include "quillarc/economy/hiro/HiroEconomyOperations.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

using Framework::MainThreadRunner;
using Framework::Services::ServiceStatus;
namespace Contracts = Framework::Services::Economy;
namespace Records = Framework::Systems::Economy;
using ConnectionStatus = HeroicLabs::ConnectionManager::ConnectionStatus;

// With a null provider nothing is subscribed and no economy is ever fetched, so the service stays
// Unavailable and its requests return null.
HiroEconomyService::HiroEconomyService(HeroicLabsServiceProvider* provider) : m_provider(provider) {
  if (!m_provider) return;
  // The destructor leaves the provider's handlers registered, so they can still fire once this
  // object is gone. The weak pointer expires with m_alive, and the check must come before any use
  // of this.
  std::weak_ptr<int> alive = m_alive;
  m_initialisedHandle = m_provider->HeroicLabsSystemsInitialised().Add([this, alive] {
    if (!alive.expired()) OnSystemsInitialised();
  });
  m_shutdownHandle = m_provider->HeroicLabsSystemsShutdown().Add([this, alive] {
    if (!alive.expired()) OnSystemsShutdown();
  });
  if (const auto& connection = m_provider->ConnectionManager()) {
    m_connectivityHandle = connection->ConnectivityChanged().Add([this, alive](ConnectionStatus status) {
      if (alive.expired()) return;
      _status = status == ConnectionStatus::Connected ? ServiceStatus::Available : ServiceStatus::Unavailable;
    });
    // Made after the socket connected or the player's systems started: start from where they are.
    _status = connection->Status() == ConnectionStatus::Connected ? ServiceStatus::Available : ServiceStatus::Unavailable;
  }
  // If the systems started before this service was made, their event has already passed, so its
  // handler is called directly.
  if (m_provider->IsHeroicLabsSystemsInitialised()) OnSystemsInitialised();
}

// The provider owns its services and may be half gone by now: its events are left alone, and
// the handlers see that this adapter has gone.
HiroEconomyService::~HiroEconomyService() { _systemObserver.reset(); }

// Both conditions must hold: a connected socket without an economy is Unavailable, and so is an
// economy whose socket has dropped. The request methods test only the economy, not the socket.
ServiceStatus HiroEconomyService::Status() const { return _hiroEconomySystem ? _status : ServiceStatus::Unavailable; }

// Unlike the destructor, this uses the provider to remove the handlers, so it must be called while
// the provider is still whole.
void HiroEconomyService::Shutdown() {
  OnSystemsShutdown();
  if (!m_provider) return;
  m_provider->HeroicLabsSystemsInitialised().Remove(m_initialisedHandle);
  m_provider->HeroicLabsSystemsShutdown().Remove(m_shutdownHandle);
  if (const auto& connection = m_provider->ConnectionManager()) connection->ConnectivityChanged().Remove(m_connectivityHandle);
  m_initialisedHandle = m_shutdownHandle = m_connectivityHandle = {};
}

void HiroEconomyService::OnSystemsInitialised() {
  _hiroEconomySystem = m_provider->GetHeroicLabsSystem<Platform::MetaGame::EconomySystem>();
  if (!_hiroEconomySystem) return;
  // The subscription to an earlier economy ends before the new one is made, so two observers are
  // never held at once.
  _systemObserver.reset();
  // The client reports on the thread its answer arrived on; the wallet and the store belong
  // to the main thread.
  _systemObserver.emplace(_hiroEconomySystem->Observe(
      [this, alive = std::weak_ptr<int>(m_alive),
       economy = std::weak_ptr<Platform::MetaGame::EconomySystem>(_hiroEconomySystem)](Platform::MetaGame::EconomySystem&) {
        // The economy is captured weakly because the callback is stored for that same economy; a
        // strong pointer could keep it alive through its own observer.
        MainThreadRunner::Run([this, alive, economy] {
          auto reporting = economy.lock();
          // Tested when the queued call runs, as things may have changed since it was posted. If
          // economy A reports, the systems restart with economy B, and only then the call runs, A
          // no longer equals _hiroEconomySystem and its report is dropped. The alive test comes
          // before that member is read.
          if (alive.expired() || !reporting || reporting != _hiroEconomySystem) return;
          OnEconomyUpdatedFromNakama(*reporting);
        });
      }));
  // The economy reported its first state while it started, before anyone could observe it.
  if (_hiroEconomySystem->IsInitialised()) OnEconomyUpdatedFromNakama(*_hiroEconomySystem);
}

void HiroEconomyService::OnSystemsShutdown() {
  // The observer goes first, while the economy it watches is still held here. Operations already
  // handed out keep their own share of the economy.
  _systemObserver.reset();
  _hiroEconomySystem.reset();
}

void HiroEconomyService::OnEconomyUpdatedFromNakama(Platform::MetaGame::EconomySystem& economy) {
  auto store = std::make_shared<Records::StoreItemMap>();
  for (const Platform::MetaGame::StoreItem& item : economy.StoreItems()) store->Set(item.id, ConvertStoreItem(item));
  // Stored before the dispatch, so a listener that calls GetStoreItems gets the same map it is
  // being handed.
  _storeItems = store;
  std::vector<std::shared_ptr<Records::Currency>> wallet;
  for (const auto& [id, amount] : economy.Wallet()) wallet.push_back(std::make_shared<Records::Currency>(id, amount));
  Listeners().Dispatch<&Contracts::IEconomyServiceListener::OnEconomyUpdatedFromHost>(
      wallet, std::shared_ptr<const Records::StoreItemMap>(store));
}

std::shared_ptr<Contracts::EconomyRefreshOperationCancellable> HiroEconomyService::RefreshAsync() {
  if (!_hiroEconomySystem) return nullptr;
  // The time is taken when the operation is made, not when it runs or succeeds. A request refused
  // for lack of an economy leaves the old time in place.
  _lastRefreshRequest = std::chrono::system_clock::now();
  return std::make_shared<HiroEconomyRefreshOperationCancellable>(_hiroEconomySystem);
}

std::shared_ptr<Contracts::EconomyPurchaseStoreItemOperationCancellable> HiroEconomyService::PurchaseStoreItemAsync(
    const std::string& itemId, const std::optional<std::string>& storeReceipt) {
  if (!_hiroEconomySystem) return nullptr;
  return std::make_shared<HiroEconomyPurchaseStoreItemOperationCancellable>(_hiroEconomySystem, itemId, storeReceipt);
}

std::shared_ptr<Contracts::EconomyPurchaseIntentOperationCancellable> HiroEconomyService::PurchaseIntentAsync(
    std::shared_ptr<const Records::EconomyPurchaseIntent> intent) {
  if (!_hiroEconomySystem) return nullptr;
  return std::make_shared<HiroEconomyPurchaseIntentOperationCancellable>(_hiroEconomySystem, std::move(intent));
}

std::shared_ptr<Contracts::EconomyDebugGrantCurrencyOperationCancellable> HiroEconomyService::DebugGrantCurrencyAsync(
    const std::string& currencyId, std::int64_t count) {
  // Currency for nothing is a developer's tool only.
  if (!_hiroEconomySystem || !Platform::Application::isDebugBuild()) return nullptr;
  return std::make_shared<HiroEconomyDebugGrantCurrencyOperation>(_hiroEconomySystem,
                                                                  std::map<std::string, std::int64_t>{{currencyId, count}});
}

// The first currency of the first item of that id bought with currency; an item of real money
// or without a price ends the search.
std::shared_ptr<const Records::Currency> HiroEconomyService::GetItemCost(const std::string& id) const {
  if (!_hiroEconomySystem) return nullptr;
  for (const Platform::MetaGame::StoreItem& item : _hiroEconomySystem->StoreItems()) {
    if (item.id != id) continue;
    if (!item.cost.sku.empty() || item.cost.currencies.empty()) return nullptr;
    const auto& [currencyId, amountText] = *item.cost.currencies.begin();
    std::int64_t amount = 0;
    const char* end = amountText.data() + amountText.size();
    // The whole text must be one integer. "250" gives 250; "12.5" stops at the point, so at
    // differs from end and no cost is returned for this entry. Text too large for 64 bits sets
    // error. After a failed parse the loop goes on to a later item with the same id, if there is
    // one.
    auto [at, error] = std::from_chars(amountText.data(), end, amount);
    if (!amountText.empty() && error == std::errc() && at == end)
      return std::make_shared<const Records::Currency>(currencyId, amount);
  }
  return nullptr;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
