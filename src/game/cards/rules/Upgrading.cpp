/*
 * Reads the upgrade rules from one rarity to another, fetching the current rules at each call and
 * passing nulls down the chain of lookups.
 */
#include "game/cards/rules/Upgrading.hpp"

#include "game/cards/rules/CardRules.hpp"

namespace CardCollection {

std::shared_ptr<const Upgrading::Targets> Upgrading::GetRequirements(const std::optional<std::string>& fromRarity) const {
  auto rules = AvailableCardRules(m_services);
  const auto* from = rules ? rules->CardsUpgradeConfig.GetFromRarity(fromRarity) : nullptr;
  // An entry without targets is reported like a missing one, so a non-null result has at least one
  // target.
  if (!from || from->ToRarities.empty()) return nullptr;
  // The aliasing constructor points at the map but shares ownership of the whole rules object, so
  // nothing is copied.
  return std::shared_ptr<const Targets>(std::move(rules), &from->ToRarities);
}

std::int32_t Upgrading::GetRewardCountToSpecificRarity(const std::optional<std::string>& fromRarity,
                                                       const std::optional<std::string>& toRarity,
                                                       const std::string& rewardKey) const {
  auto rules = AvailableCardRules(m_services);
  const auto* from = rules ? rules->CardsUpgradeConfig.GetFromRarity(fromRarity) : nullptr;
  const auto* to = from ? from->GetToRarity(toRarity) : nullptr;
  const std::int32_t* count = to ? to->Rewards.Find(rewardKey) : nullptr;
  // A missing link anywhere in the chain gives 0, the same as a reward count of 0.
  return count ? *count : 0;
}

}  // namespace CardCollection
