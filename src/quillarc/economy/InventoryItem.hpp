#pragma once
// An item the player owns, as the services widgets show it.

#include <string>

namespace Quillarc::Framework::Systems::Inventory {

struct InventoryItem {
  std::string Id;
  std::string Name;
};

}  // namespace Quillarc::Framework::Systems::Inventory
