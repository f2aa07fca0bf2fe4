#pragma once
// The services systems the card collection reads, found through the services root. A system
// that is not registered yet is asked for again on the next use, so a collection made before
// the root finished starting still finds its systems once they are there.

#include <functional>
#include <memory>

#include "quillarc/economy/cards/ICardSystem.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace CardCollection {

using SeasonPassSystem = Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2;
using EconomySystem = Quillarc::Framework::Systems::IEconomySystem;
using InventorySystem = Quillarc::Framework::Systems::Inventory::IInventorySystem;
using CardSystem = Quillarc::Framework::Systems::Cards::ICardSystem;

class CardServices {
 public:
  struct Lookups {
    std::function<std::shared_ptr<SeasonPassSystem>()> seasonPass;
    std::function<std::shared_ptr<EconomySystem>()> economy;
    std::function<std::shared_ptr<InventorySystem>()> inventory;
    std::function<std::shared_ptr<CardSystem>()> cards;
  };

  // Through the current services root's system registry.
  static Lookups FromServicesRoot();

  explicit CardServices(Lookups lookups) : m_lookups(std::move(lookups)) {}

  std::shared_ptr<SeasonPassSystem> SeasonPass() const { return Find(m_seasonPass, m_lookups.seasonPass); }
  std::shared_ptr<EconomySystem> Economy() const { return Find(m_economy, m_lookups.economy); }
  std::shared_ptr<InventorySystem> Inventory() const { return Find(m_inventory, m_lookups.inventory); }
  std::shared_ptr<CardSystem> Cards() const { return Find(m_cards, m_lookups.cards); }

 private:
  template <typename T>
  static std::shared_ptr<T> Find(std::weak_ptr<T>& held, const std::function<std::shared_ptr<T>()>& lookup) {
    if (auto system = held.lock()) return system;
    std::shared_ptr<T> system = lookup ? lookup() : nullptr;
    held = system;
    return system;
  }

  Lookups m_lookups;
  mutable std::weak_ptr<SeasonPassSystem> m_seasonPass;
  mutable std::weak_ptr<EconomySystem> m_economy;
  mutable std::weak_ptr<InventorySystem> m_inventory;
  mutable std::weak_ptr<CardSystem> m_cards;
};

}  // namespace CardCollection
