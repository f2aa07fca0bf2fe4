#pragma once
// The operations an inventory service hands out, their errors, and the request records the
// inventory system keeps while they run. Every operation comes unstarted; the caller starts it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/rewards/InventoryRewards.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"

namespace Quillarc::Framework::Services::Inventory {

AERORIG_ENUM(InventoryError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(ConsumeItemError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(DebugGrantItemError, std::int32_t, (Error, 0), (Cancelled, 1));

// Item id to count.
using ItemCounts = std::map<std::string, std::int64_t>;

class InventoryRefreshOperationCancellable : public AsyncOperationNoValueCancellable<InventoryError> {};

// The rewards the consumption granted; null on failure.
class InventoryConsumeItemsOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const Systems::Inventory::ConsumeRewards>,
                                                ConsumeItemError> {};

// The items granted: the very map that was asked for; null on failure.
class InventoryDebugGrantItemOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const ItemCounts>, DebugGrantItemError> {};

// Exactly one of the two ids is the one consumed; the other is none.
struct InventoryConsumeItemsRequest {
  InventoryConsumeItemsRequest(std::optional<std::string> consumeItemId, std::optional<std::string> consumeInstanceId,
                               std::shared_ptr<InventoryConsumeItemsOperationCancellable> operation)
      : ConsumeItemId(std::move(consumeItemId)),
        ConsumeInstanceId(std::move(consumeInstanceId)),
        Operation(std::move(operation)) {}
  std::optional<std::string> ConsumeItemId;
  std::optional<std::string> ConsumeInstanceId;
  std::shared_ptr<InventoryConsumeItemsOperationCancellable> Operation;
};

struct InventoryDebugGrantItemRequest {
  std::shared_ptr<const ItemCounts> Items;
  std::shared_ptr<InventoryDebugGrantItemOperationCancellable> Operation;
};

}  // namespace Quillarc::Framework::Services::Inventory
