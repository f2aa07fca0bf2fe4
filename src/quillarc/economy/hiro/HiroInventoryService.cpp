/*
 * Holds the client's inventory system between the provider's start and shutdown events and builds
 * the operations that refresh, consume or grant items. While a system is held, its reports travel
 * from the observer to the main thread, into the codex and the owned map, and then to the
 * listeners. Requests need only the held system, whereas Status also wants the socket connected.
 */
#include "quillarc/economy/hiro/HiroInventoryService.hpp"

#include "platform/engine/core/Application.hpp"
#include "quillarc/economy/hiro/HiroInventoryOperations.hpp"
#include "quillarc/economy/hiro/InventoryChangeSet.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

using Framework::MainThreadRunner;
using Framework::Services::ServiceStatus;
namespace Contracts = Framework::Services::Inventory;
using ConnectionStatus = HeroicLabs::ConnectionManager::ConnectionStatus;

HiroInventoryService::HiroInventoryService(HeroicLabsServiceProvider* provider) : m_provider(provider) {
  if (!m_provider) return;
  // The handlers capture a raw this, so each first tests this weak token: it expires with the
  // service, and a late event then touches no member.
  std::weak_ptr<int> alive = m_alive;
  m_initialisedHandle = m_provider->HeroicLabsSystemsInitialised().Add([this, alive] {
    if (!alive.expired()) OnSystemsInitialised();
  });
  m_shutdownHandle = m_provider->HeroicLabsSystemsShutdown().Add([this, alive] {
    if (!alive.expired()) OnSystemsShutdown();
  });
  if (const auto& connection = m_provider->ConnectionManager()) {
    m_connectivityHandle =
        connection->ConnectivityChanged().Add([this, alive](ConnectionStatus status) {
          if (!alive.expired()) OnConnectivityChanged(status);
        });
    // Made after the socket connected or the player's systems started: start from where they are.
    OnConnectivityChanged(connection->Status());
  }
  if (m_provider->IsHeroicLabsSystemsInitialised()) OnSystemsInitialised();
}

// The provider owns its services and may be half gone by now: its events are left alone, and
// the handlers see that this adapter has gone.
HiroInventoryService::~HiroInventoryService() { _systemObserver.reset(); }

// _status carries only the socket's half of the answer; with no system held it is ignored, even if
// the socket is connected.
ServiceStatus HiroInventoryService::Status() const {
  return _hiroInventorySystem ? _status : ServiceStatus::Unavailable;
}

// Lets go of the system and the items first, even without a provider, then unsubscribes so that a
// later systems start cannot attach this service again.
void HiroInventoryService::Shutdown() {
  OnSystemsShutdown();
  if (!m_provider) return;
  m_provider->HeroicLabsSystemsInitialised().Remove(m_initialisedHandle);
  m_provider->HeroicLabsSystemsShutdown().Remove(m_shutdownHandle);
  if (const auto& connection = m_provider->ConnectionManager()) connection->ConnectivityChanged().Remove(m_connectivityHandle);
  m_initialisedHandle = m_shutdownHandle = m_connectivityHandle = {};
}

void HiroInventoryService::OnSystemsInitialised() {
  _hiroInventorySystem = m_provider->GetHeroicLabsSystem<Platform::MetaGame::InventorySystem>();
  if (!_hiroInventorySystem) return;
  // Observe is evaluated before emplace drops the old value, so without this reset two
  // subscriptions would overlap.
  _systemObserver.reset();
  // The client reports on the thread its answer arrived on; the maps belong to the main thread.
  _systemObserver.emplace(_hiroInventorySystem->Observe(
      [this, alive = std::weak_ptr<int>(m_alive),
       system = std::weak_ptr<Platform::MetaGame::InventorySystem>(_hiroInventorySystem)](
          Platform::MetaGame::InventorySystem&) {
        MainThreadRunner::Run([this, alive, system] {
          auto reporting = system.lock();
          // Checked when the task runs, since the service or the system may have gone since it was
          // queued. The token comes first because the last test reads a member. A report from
          // player A's system is dropped once player B's is held, even if something else keeps A's
          // alive.
          if (alive.expired() || !reporting || reporting != _hiroInventorySystem) return;
          OnInventoryUpdatedFromNakama(*reporting);
        });
      }));
  // The systems reported their first state while they started, before anyone could observe them.
  OnInventoryUpdatedFromNakama(*_hiroInventorySystem);
}

// The map is replaced, not cleared, so a listener that kept the old pointer still sees the former
// items. The codex is left as it is.
void HiroInventoryService::OnSystemsShutdown() {
  _systemObserver.reset();
  _hiroInventorySystem.reset();
  // The next player's first report must not be measured against this player's items.
  _inventoryItems = std::make_shared<Framework::Systems::Inventory::InventoryItemMap>();
}

void HiroInventoryService::OnConnectivityChanged(ConnectionStatus status) {
  _status = status == ConnectionStatus::Connected ? ServiceStatus::Available : ServiceStatus::Unavailable;
}

void HiroInventoryService::OnInventoryUpdatedFromNakama(Platform::MetaGame::InventorySystem& system) {
  Framework::Log::Debug(this, "OnInventoryUpdatedFromNakama");
  if (!system.IsInitialised()) return;
  // The codex goes first, so that a listener told of a new item can already look up its
  // definition.
  ApplyCodexReport(_codex, system.Codex());
  auto changes = ApplyInventoryReport(*_inventoryItems, system.Items());
  // Listeners share the live map, which later reports alter in place, while the change list is a
  // local that ends with this call.
  Listeners().Dispatch<&Contracts::InventoryServiceListener::OnInventoryUpdatedFromHost>(_inventoryItems, changes);
}

std::shared_ptr<Contracts::InventoryRefreshOperationCancellable> HiroInventoryService::RefreshAsync() {
  if (!_hiroInventorySystem) return nullptr;
  // Stamped when the refresh is handed out, not when it starts or succeeds; a refused request
  // leaves the old time.
  _lastRefreshRequest = std::chrono::system_clock::now();
  return std::make_shared<HiroInventoryRefreshOperationCancellable>(_hiroInventorySystem);
}

std::shared_ptr<Contracts::InventoryDebugGrantItemOperationCancellable> HiroInventoryService::DebugGrantItemAsync(
    std::shared_ptr<const ItemCounts> items) {
  // Granting items for nothing is a developer's tool only.
  if (!_hiroInventorySystem || !Platform::Application::isDebugBuild()) return nullptr;
  return std::make_shared<HiroInventoryDebugGrantItemOperationCancellable>(_hiroInventorySystem, std::move(items));
}

std::shared_ptr<Contracts::InventoryConsumeItemsOperationCancellable> HiroInventoryService::ConsumeItemAsync(
    const std::string& itemId, std::int64_t count) {
  if (!_hiroInventorySystem) return nullptr;
  // The first map counts by item id, the second by instance id. Consuming 3 of item X pairs X with
  // 3 in the first and leaves the second empty.
  return std::make_shared<HiroInventoryConsumeItemsOperationCancellable>(_hiroInventorySystem,
                                                                         ItemCounts{{itemId, count}}, ItemCounts{});
}

std::shared_ptr<Contracts::InventoryConsumeItemsOperationCancellable> HiroInventoryService::ConsumeItemInstanceAsync(
    const std::string& instanceId, std::int64_t count) {
  if (!_hiroInventorySystem) return nullptr;
  return std::make_shared<HiroInventoryConsumeItemsOperationCancellable>(_hiroInventorySystem, ItemCounts{},
                                                                         ItemCounts{{instanceId, count}});
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
