/*
 * Edits the owned map to match a report while listing the changes, and renews codex records.
 * ApplyInventoryReport walks the report and marks the positions of the instances it meets, then
 * lists and erases the unmarked ones. The marks hold only while the map keeps its order, so
 * erasing comes last. An empty report removes every owned item.
 */
#include "quillarc/economy/hiro/InventoryChangeSet.hpp"

#include <memory>
#include <string>

#include "quillarc/economy/hiro/HiroInventoryItem.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Inventory {

using Framework::Systems::Inventory::InventoryItemMap;
using Framework::Systems::Inventory::UpdatedInventoryItemData;

namespace {

enum class Change { None, Count, Properties };

// Tested in the order that decides the kind: sizes, string values, numeric values, count.
template <typename Map>
bool SameProperties(const Map& owned, const Map& incoming) {
  // Looks one way only: owned a=1, b=2 against incoming a=1 would pass here. Compare must
  // therefore check the sizes first.
  for (const auto& [key, value] : incoming) {
    auto at = owned.find(key);
    if (at == owned.end() || !(at->second == value)) return false;
  }
  return true;
}

Change Compare(const Framework::Systems::Inventory::InventoryItem& owned, const Platform::MetaGame::InventoryItem& item) {
  if (owned.StringProperties.size() != item.string_properties.size() ||
      owned.NumericProperties.size() != item.numeric_properties.size())
    return Change::Properties;
  if (!SameProperties(owned.StringProperties, item.string_properties)) return Change::Properties;
  if (!SameProperties(owned.NumericProperties, item.numeric_properties)) return Change::Properties;
  return owned.Count != item.count ? Change::Count : Change::None;
}

}  // namespace

std::vector<UpdatedInventoryItemData> ApplyInventoryReport(InventoryItemMap& owned,
                                                           const std::vector<Platform::MetaGame::InventoryItem>& incoming) {
  std::vector<UpdatedInventoryItemData> changes;
  // Which of the instances owned before the report it still holds, by their place.
  const std::size_t ownedBefore = owned.size();
  std::vector<bool> seen(ownedBefore, false);

  for (const Platform::MetaGame::InventoryItem& item : incoming) {
    auto held = owned.find(item.instance_id);
    if (held == owned.end() || !held->second) {
      auto created = std::make_shared<HiroInventoryItem>(item);
      owned.Set(item.instance_id, created);
      changes.push_back({created, created->Count, true});
      continue;
    }
    const auto index = static_cast<std::size_t>(held - owned.begin());
    // An instance added by this same report sits at or past ownedBefore. With 2 owned before, a
    // new one listed twice is found at index 2, which has no mark.
    if (index < ownedBefore) seen[index] = true;
    Framework::Systems::Inventory::InventoryItem& current = *held->second;
    const Change change = Compare(current, item);
    if (change == Change::None) continue;
    // Taken before the count is overwritten: 5 owned and 3 reported gives -2. A change of
    // properties alone gives 0.
    const std::int64_t delta = item.count - current.Count;
    current.UpdateLocalCount(item.count);
    if (change == Change::Properties) current.UpdateProperties(item.string_properties, item.numeric_properties);
    changes.push_back({held->second, delta, change == Change::Properties});
  }

  // What the report no longer holds goes, in the order it was owned.
  bool anyGone = false;
  for (std::size_t i = 0; i < ownedBefore; ++i) {
    if (seen[i]) continue;
    anyGone = true;
    const auto& gone = (owned.begin() + static_cast<std::ptrdiff_t>(i))->second;
    // The record shares the item, so it outlives the erase below and still shows its old count: an
    // item of 4 is reported with delta -4.
    if (gone) changes.push_back({gone, -gone->Count, false});
  }
  if (anyGone) {
    std::size_t position = 0;
    // Positions are counted by hand, which relies on entries being visited once and in order. With
    // 3 owned before and only position 1 unmarked, position 1 goes and a new item at 3 stays.
    owned.EraseIf([&](const std::string&, const auto&) {
      const std::size_t at = position++;
      return at < ownedBefore && !seen[at];
    });
  }
  return changes;
}

void ApplyCodexReport(Framework::Systems::Inventory::ItemDefinitionMap& codex,
                      const std::vector<Platform::MetaGame::InventoryItem>& incoming) {
  for (const Platform::MetaGame::InventoryItem& item : incoming) {
    auto at = codex.find(item.id);
    // Any difference in time replaces the record, an earlier time too. Whoever holds the old
    // definition keeps it unchanged, and definitions missing from the report stay.
    if (at == codex.end() || !at->second || at->second->UpdateTimeSec != item.update_time_sec)
      codex[item.id] = std::make_shared<HiroInventoryItem>(item);
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Inventory
