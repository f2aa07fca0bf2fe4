#pragma once
// An item the player owns.

#include <cstdint>
#include <map>
#include <string>

namespace Quillarc::Framework::Systems::Inventory {

struct InventoryItem {
  std::string Id;
  std::string Name;
  std::string Description;
  std::string Category;
  std::int64_t OwnedTimeSec = 0;  // Unix seconds
  std::map<std::string, std::string> StringProperties;
};

}  // namespace Quillarc::Framework::Systems::Inventory
