/*
 * Keeps the codex and the player's owned items behind one mutex, each replaced whole and never
 * merged. A refresh reads both lists; consuming and granting replace the owned items from their
 * own answers. Each new set of owned items goes through TakeItems, which stores it and then
 * notifies the observers.
 */
#include "platform/backend/metagame/InventorySystem.hpp"

#include <stdexcept>

#include "platform/backend/metagame/RpcIds.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;

namespace {

// Writes each count as decimal text, {"potion": 3} as {"potion": "3"}. An empty map is sent as {},
// not null.
json Counts(const std::map<std::string, std::int64_t>& counts) {
  json out = json::object();
  for (const auto& [id, count] : counts) out[id] = std::to_string(count);
  return out;
}

}  // namespace

InventorySystem::InventorySystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend)
    : m_logger(std::move(logger)), m_backend(std::move(backend)) {
  if (!m_backend) throw std::invalid_argument("backend");
}

bool InventorySystem::IsInitialised() const {
  std::lock_guard lock(m_mutex);
  return m_initialised;
}

std::vector<InventoryItem> InventorySystem::Codex() const {
  std::lock_guard lock(m_mutex);
  return m_codex;
}

std::vector<InventoryItem> InventorySystem::Items() const {
  std::lock_guard lock(m_mutex);
  return m_items;
}

Tasks::Task<void> InventorySystem::InitialiseAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await RefreshAsync(token);
}

Tasks::Task<void> InventorySystem::RefreshAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json filter{{"item_category", ""}};
  auto codex = co_await m_backend->RpcAsync(RpcIds::kInventoryList, filter, token);
  // Awaited before the codex is stored, so if either request fails the old codex and items both
  // stay.
  auto owned = co_await m_backend->RpcAsync(RpcIds::kInventoryListInventory, filter, token);
  {
    std::lock_guard lock(m_mutex);
    m_codex = InventoryItemsFrom(codex);
    m_initialised = true;
  }
  // Called after the block has released m_mutex, which TakeItems locks again. Observers therefore
  // run with the new codex already in place.
  TakeItems(InventoryItemsFrom(owned));
}

Tasks::Task<InventoryConsumeAck> InventorySystem::ConsumeItemsAsync(std::map<std::string, std::int64_t> items,
                                                                    std::map<std::string, std::int64_t> instances,
                                                                    bool overConsume, Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"items", Counts(items)}, {"instances", Counts(instances)}, {"overconsume", overConsume}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kInventoryConsume, request, token);
  auto ack = answer.get<InventoryConsumeAck>();
  std::vector<InventoryItem> owned;
  // Copies the items, since the ack is returned with its inventory intact. The source is a
  // std::map, so the list comes out in ascending key order.
  for (const auto& [key, item] : ack.inventory) owned.push_back(item);
  TakeItems(std::move(owned));
  co_return ack;
}

Tasks::Task<void> InventorySystem::GrantItemsAsync(std::map<std::string, std::int64_t> items,
                                                   Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"items", Counts(items)}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kInventoryGrant, request, token);
  // Here the items sit under "inventory", so that member is taken out first; RefreshAsync passes
  // its whole answer because there they are at the top level.
  TakeItems(InventoryItemsFrom(Net::Json::Member(answer, "inventory")));
}

// Notifies outside the lock, so a handler can call Items() or Codex() on the system it is given
// without deadlocking.
void InventorySystem::TakeItems(std::vector<InventoryItem> items) {
  {
    std::lock_guard lock(m_mutex);
    m_items = std::move(items);
  }
  m_observers.Notify(*this);
}

}  // namespace Platform::MetaGame
