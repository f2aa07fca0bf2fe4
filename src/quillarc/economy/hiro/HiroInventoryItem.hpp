/*
 * Copies the fields of a client inventory item into the services layer's item, both at
 * construction and on later refreshes.
 */
#pragma once
// An inventory item read from the meta-game client's item; its consume rewards stay behind.

#include "platform/backend/metagame/InventoryTypes.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

class HiroInventoryItem final : public Framework::Systems::Inventory::InventoryItem {
 public:
  explicit HiroInventoryItem(const Platform::MetaGame::InventoryItem& item) { Refresh(item); }

  // Overwrites the fields in place, so whoever holds this object sees the new values without
  // fetching another. The property maps are assigned whole, not merged: a property absent from the
  // new item disappears here too.
  void Refresh(const Platform::MetaGame::InventoryItem& item) {
    Id = item.id;
    InstanceId = item.instance_id;
    Name = item.name;
    Description = item.description;
    Category = item.category;
    ItemSets = item.item_sets;
    Count = item.count;
    MaxCount = item.max_count;
    Stackable = item.stackable;
    Consumable = item.consumable;
    OwnedTimeSec = item.owned_time_sec;
    UpdateTimeSec = item.update_time_sec;
    StringProperties = item.string_properties;
    NumericProperties = item.numeric_properties;
  }
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
