/*
 * A plain record that owned items and codex definitions are built on. Its two update methods let
 * an owned instance take a new count or new properties while staying the same object, so holders
 * of a pointer to it see the new values.
 */
#pragma once
// One owned item instance, or one item definition of the codex: the same record serves both.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quillarc::Framework::Systems::Inventory {

struct InventoryItem {
  InventoryItem() = default;
  // The instance id is the second argument although its field is declared near the end. The first
  // five arguments are all strings, so swapping two of them still compiles.
  InventoryItem(std::string id, std::string instanceId, std::string name, std::string description, std::string category,
                std::vector<std::string> itemSets, std::int64_t count, std::int64_t maxCount, bool stackable,
                bool consumable, std::int64_t ownedTimeSec, std::int64_t updateTimeSec,
                std::map<std::string, std::string> stringProperties, std::map<std::string, double> numericProperties)
      : Id(std::move(id)),
        Name(std::move(name)),
        Description(std::move(description)),
        Category(std::move(category)),
        ItemSets(std::move(itemSets)),
        Count(count),
        MaxCount(maxCount),
        Stackable(stackable),
        Consumable(consumable),
        OwnedTimeSec(ownedTimeSec),
        UpdateTimeSec(updateTimeSec),
        InstanceId(std::move(instanceId)),
        StringProperties(std::move(stringProperties)),
        NumericProperties(std::move(numericProperties)) {}
  virtual ~InventoryItem() = default;

  // Stores the count as given, without limiting it to MaxCount; a caller that needs the difference
  // must work it out beforehand.
  void UpdateLocalCount(std::int64_t newCount) { Count = newCount; }
  // Replaces both maps whole, so a key missing from the new maps disappears. Pass both even if
  // only one changed.
  void UpdateProperties(std::map<std::string, std::string> stringProperties,
                        std::map<std::string, double> numericProperties) {
    StringProperties = std::move(stringProperties);
    NumericProperties = std::move(numericProperties);
  }

  std::string Id;  // the definition's id; several owned instances can share it
  std::string Name;
  std::string Description;
  std::string Category;
  std::vector<std::string> ItemSets;
  std::int64_t Count = 0;
  std::int64_t MaxCount = 0;
  bool Stackable = false;
  bool Consumable = false;
  std::int64_t OwnedTimeSec = 0;   // as the back-end reports it
  std::int64_t UpdateTimeSec = 0;  // as the back-end reports it
  std::string InstanceId;
  std::map<std::string, std::string> StringProperties;
  std::map<std::string, double> NumericProperties;
};

}  // namespace Quillarc::Framework::Systems::Inventory
