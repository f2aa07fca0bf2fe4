#pragma once
// Upgrading: extra copies of a card and currencies are exchanged for the card at a higher
// rarity. Rarity ids are used exactly as given.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/cards/CardServices.hpp"
#include "quillarc/economy/cards/CardSystemConfig.hpp"

namespace CardCollection {

class Upgrading {
 public:
  using Targets = Quillarc::Framework::Systems::Cards::OrderedMap<
      Quillarc::Framework::Systems::Cards::CardsUpgradeConfig::ToRarity>;

  explicit Upgrading(const CardServices& services) : m_services(services) {}

  // Every upgrade from the rarity, by target rarity; null when there is none. It holds the
  // rules it points into, so a refresh of the card system's rules cannot free them under it.
  std::shared_ptr<const Targets> GetRequirements(const std::optional<std::string>& fromRarity) const;
  std::int32_t GetRewardCountToSpecificRarity(const std::optional<std::string>& fromRarity,
                                              const std::optional<std::string>& toRarity,
                                              const std::string& rewardKey) const;

 private:
  const CardServices& m_services;
};

}  // namespace CardCollection
