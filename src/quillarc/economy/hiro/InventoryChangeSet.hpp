#pragma once
// Works out what one report of the meta-game inventory changed in the owned items: new
// instances, changed counts or properties, and instances the report no longer holds. The
// owned map is brought to the report's state in place (a held item stays the same object)
// and the changes come back in the order the report lists them, removals last. One pass
// over the report with hash lookups; this is the refresh's hot path.

#include <vector>

#include "platform/backend/metagame/InventoryTypes.hpp"
#include "quillarc/economy/inventory/UpdatedInventoryItemData.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

std::vector<Framework::Systems::Inventory::UpdatedInventoryItemData> ApplyInventoryReport(
    Framework::Systems::Inventory::InventoryItemMap& owned, const std::vector<Platform::MetaGame::InventoryItem>& incoming);

// The codex takes a definition that is new or whose update time moved; others keep their record.
void ApplyCodexReport(Framework::Systems::Inventory::ItemDefinitionMap& codex,
                      const std::vector<Platform::MetaGame::InventoryItem>& incoming);

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
