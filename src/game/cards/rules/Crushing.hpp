#pragma once
// Crushing: a card is exchanged for currency and, by chance, a gem. The rewards of each
// rarity come from the card rules the back-end sends.

#include <optional>
#include <string>

#include "game/cards/CardServices.hpp"
#include "quillarc/economy/cards/CardSystemConfig.hpp"
#include "quillarc/economy/inventory/InventoryItem.hpp"

namespace CardCollection {

class Crushing {
 public:
  using InventoryItem = Quillarc::Framework::Systems::Inventory::InventoryItem;
  struct CardGemChanceResponse {
    std::optional<std::string> GemID;
    double GemChance = 0.0;
  };

  explicit Crushing(const CardServices& services) : m_services(services) {}

  // The "FreeCurrency" a crush of the card grants; -1 when its rarity grants none.
  double GetItemValue(const InventoryItem* item) const;
  CardGemChanceResponse GetCardGemAndChance(const InventoryItem* item) const;

 private:
  const Quillarc::Framework::Systems::Cards::CardsCrushConfig::Rarity* GetRarityRewards(
      const std::optional<std::string>& forRarity) const;

  const CardServices& m_services;
};

}  // namespace CardCollection
