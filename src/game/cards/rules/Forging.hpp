#pragma once
// Forging: a card of an accepted rarity is exchanged for the item its "forge_item" names,
// unless the player owns that item already. The back-end decides; this reads the rules and
// asks for the forge.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/CardServices.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace CardCollection {

class Forging {
 public:
  using InventoryItem = Quillarc::Framework::Systems::Inventory::InventoryItem;
  using ItemPtr = std::shared_ptr<const InventoryItem>;
  static constexpr const char* kTutorialisedKeyPrefix = "CardForgeTutorialised_";

  explicit Forging(const CardServices& services) : m_services(services) {}

  bool HasBeenTutorialised(const std::string& profileId) const;
  void SetTutorialised(const std::string& profileId, bool value) const;

  static bool IsItemTypeForgeable(const InventoryItem* item);
  bool IsItemOwned(const InventoryItem* item, std::optional<std::string>& forgeId) const;
  std::optional<std::vector<std::string>> GetAcceptedRarities(const InventoryItem* item) const;
  bool CanForgeInventoryItem(const InventoryItem* inventoryItem) const;
  bool TryGetFirstForgeableInventoryItem(ItemPtr& item) const;
  // Whether the forge request was queued; its outcome comes later from the card system.
  bool ForgeCard(const InventoryItem* cardInventoryItem, const InventoryItem* baseInventoryItem) const;
  ItemPtr GetItem(const InventoryItem* card) const;
  static std::string GetGameName(const InventoryItem* item);

 private:
  bool CardIsRightRarityToForge(const InventoryItem* item, const InventoryItem* baseItem) const;

  const CardServices& m_services;
};

}  // namespace CardCollection
