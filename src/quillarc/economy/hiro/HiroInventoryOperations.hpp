/*
 * Holds the arguments of an inventory request until it is run, and offers the conversions that
 * turn the client's rewards into the services layer's records. Each operation follows the same
 * course: the constructor moves its arguments in, ExecuteAsync makes the call, and
 * CreateResultOnException forms the result when an exception ends it. The conversions are free
 * functions, so they can be used without an operation.
 */
#pragma once
// The inventory operations over the meta-game client's inventory, each one call of it. The
// client's system is captured when the operation is made.

#include <memory>

#include "platform/backend/metagame/InventorySystem.hpp"
#include "quillarc/economy/inventory/InventoryServiceOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

namespace Contracts = Framework::Services::Inventory;

class HiroInventoryRefreshOperationCancellable final : public Contracts::InventoryRefreshOperationCancellable {
 public:
  explicit HiroInventoryRefreshOperationCancellable(std::shared_ptr<Platform::MetaGame::InventorySystem> system)
      : m_system(std::move(system)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  // Shared, so the inventory system stays alive for as long as this operation does, whoever else
  // lets go of it.
  std::shared_ptr<Platform::MetaGame::InventorySystem> m_system;
};

class HiroInventoryConsumeItemsOperationCancellable final : public Contracts::InventoryConsumeItemsOperationCancellable {
 public:
  // The two counts have the same type, so the compiler will not notice if they are swapped; items
  // come first, then instances.
  HiroInventoryConsumeItemsOperationCancellable(std::shared_ptr<Platform::MetaGame::InventorySystem> system,
                                                Contracts::ItemCounts items, Contracts::ItemCounts instances)
      : m_system(std::move(system)), m_items(std::move(items)), m_instances(std::move(instances)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::InventorySystem> m_system;
  Contracts::ItemCounts m_items;
  Contracts::ItemCounts m_instances;
};

class HiroInventoryDebugGrantItemOperationCancellable final
    : public Contracts::InventoryDebugGrantItemOperationCancellable {
 public:
  HiroInventoryDebugGrantItemOperationCancellable(std::shared_ptr<Platform::MetaGame::InventorySystem> system,
                                                  std::shared_ptr<const Contracts::ItemCounts> items)
      : m_system(std::move(system)), m_items(std::move(items)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::InventorySystem> m_system;
  // Shared and immutable because the same object is handed on in the successful result. It may be
  // null, which the run treats as nothing to grant.
  std::shared_ptr<const Contracts::ItemCounts> m_items;
};

// The client's rewards of a consumption: by item id, then by instance id.
std::shared_ptr<const Framework::Systems::Inventory::ConsumeRewards> ConvertConsumeRewards(
    const Platform::MetaGame::InventoryConsumeAck& ack);
// Converts a single reward with its items, currencies and item instances. The returned pointer is
// never null, even for a reward with nothing in it.
std::shared_ptr<const Framework::Systems::Inventory::InventoryRewards> ConvertReward(
    const Platform::MetaGame::Reward& reward);

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
