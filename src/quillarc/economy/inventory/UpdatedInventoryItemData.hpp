#pragma once
// One change of one owned item.

#include <cstdint>
#include <memory>

#include <map>
#include <string>

#include "quillarc/economy/OrderedMap.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace Quillarc::Framework::Systems::Inventory {

struct UpdatedInventoryItemData {
  // The owned item after the change; for a removed item, the item as it was.
  std::shared_ptr<const InventoryItem> UpdatedItem;
  // The new count for a newly owned item, new minus old for a changed one, minus the old
  // count for a removed one.
  std::int64_t Delta = 0;
  // The item is new or its property maps changed.
  bool PropertiesChanged = false;
};

// The owned items keyed by instance id, in the order they arrived.
using InventoryItemMap = ::Quillarc::Economy::OrderedMap<std::shared_ptr<InventoryItem>>;
// The codex, keyed by item id.
using ItemDefinitionMap = std::map<std::string, std::shared_ptr<const InventoryItem>>;

}  // namespace Quillarc::Framework::Systems::Inventory
