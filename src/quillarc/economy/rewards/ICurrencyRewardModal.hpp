#pragma once
// What the reward screens ask of the currency reward overlay (screen CurrencyReward): the
// coins and premium currency flying into the wallet, or the gem animation. The reward
// screens push the overlay and find this on it, so the modal can land without them.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Economy {

class ICurrencyRewardModal {
 public:
  using Amounts = OrderedMap<std::int64_t>;
  virtual ~ICurrencyRewardModal() = default;
  // startingCurrencyOverwrites: the balances the animation starts from, none for the wallet's.
  virtual void PlayCurrencies(const Amounts& currencies, bool usesOverlay,
                              const std::optional<Amounts>& startingCurrencyOverwrites) = 0;
  virtual void PlayGemGatcha(const Amounts& gems, const std::string& gatchaRarity, bool usesOverlay) = 0;

  // "Rare", "Epic" or "Legendary" when the store item's id holds the word (in that order),
  // else "Uncommon".
  static std::string GetProductRarity(const std::string& storeItemID) {
    for (const char* rarity : {"Rare", "Epic", "Legendary"})
      if (storeItemID.find(rarity) != std::string::npos) return rarity;
    return "Uncommon";
  }
};

}  // namespace Quillarc::Economy
