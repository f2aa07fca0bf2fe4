/*
 * Answers what crushing a card yields, judged by the card's rarity. Both public queries read the
 * rarity, take its entry through GetRarityRewards and scan that entry's rewards by id. While the
 * rules are unavailable or the rarity has no entry, they fall back to -1 or to a response without
 * a gem.
 */
#include "game/cards/rules/Crushing.hpp"

#include "game/cards/CardText.hpp"
#include "game/cards/Cards.hpp"
#include "game/cards/rules/CardRules.hpp"
#include "platform/engine/core/Console.hpp"

namespace CardCollection {

const Quillarc::Framework::Systems::Cards::CardsCrushConfig::Rarity* Crushing::GetRarityRewards(
    const std::optional<std::string>& forRarity) const {
  auto rules = AvailableCardRules(m_services);
  if (!rules || !forRarity) return nullptr;
  // Lower-casing makes "Rare" and "rare" reach the same entry.
  return rules->CardsCrushConfig.GetRarity(ToLowerInvariant(*forRarity));
}

double Crushing::GetItemValue(const InventoryItem* item) const {
  const auto* rewards = GetRarityRewards(Cards::GetCardRarity(item));
  if (!rewards) return -1.0;
  for (const auto& [id, reward] : rewards->Rewards)
    if (id == Cards::FreeCurrency) return static_cast<double>(reward.Count);
  // -1 keeps a missing currency reward apart from one whose count is 0.
  return -1.0;
}

Crushing::CardGemChanceResponse Crushing::GetCardGemAndChance(const InventoryItem* item) const {
  CardGemChanceResponse response;
  const auto* rewards = GetRarityRewards(Cards::GetCardRarity(item));
  if (!rewards) {
    Platform::Console::Log("[Crush] No reward info");
    return response;
  }
  // The first id containing "Gem_" wins; later ones are not looked at.
  for (const auto& [id, reward] : rewards->Rewards)
    if (id.find("Gem_") != std::string::npos) {
      response.GemID = id;
      response.GemChance = reward.Chance;
      Platform::Console::Log("[Crush] Reward: " + id + "," + std::to_string(reward.Chance));
      return response;
    }
  Platform::Console::Log("[Crush] Found no gem");
  return response;
}

}  // namespace CardCollection
