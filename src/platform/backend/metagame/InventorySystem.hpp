#pragma once
// The meta-game inventory of the signed-in player: the codex (item definitions) and the owned
// items, refreshed from the back-end, consumed and (for developers) granted. Observers are
// called after the owned items were replaced by the back-end's answer, on the thread where
// that answer arrived.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/metagame/BackendSystem.hpp"
#include "platform/backend/metagame/InventoryTypes.hpp"

namespace Platform::MetaGame {

class InventorySystem final : public ISystem, public std::enable_shared_from_this<InventorySystem> {
 public:
  InventorySystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend);

  std::string Name() const override { return "InventorySystem"; }
  bool IsInitialised() const override;
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) override;
  Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) override;

  // In the service's order.
  std::vector<InventoryItem> Codex() const;
  std::vector<InventoryItem> Items() const;

  // Counts short of what is asked fail the call unless overConsume; the owned items are
  // replaced by the answer's.
  Tasks::Task<InventoryConsumeAck> ConsumeItemsAsync(std::map<std::string, std::int64_t> items,
                                                     std::map<std::string, std::int64_t> instances,
                                                     bool overConsume = false, Tasks::CancellationToken token = {});
  Tasks::Task<void> GrantItemsAsync(std::map<std::string, std::int64_t> items, Tasks::CancellationToken token = {});

  Subscription Observe(std::function<void(InventorySystem&)> handler) {
    return m_observers.Observe(std::move(handler));
  }

 private:
  void TakeItems(std::vector<InventoryItem> items);

  std::shared_ptr<ILogger> m_logger;
  std::shared_ptr<BackendSystem> m_backend;
  mutable std::mutex m_mutex;
  bool m_initialised = false;
  std::vector<InventoryItem> m_codex;
  std::vector<InventoryItem> m_items;
  Observers<InventorySystem> m_observers;
};

}  // namespace Platform::MetaGame
