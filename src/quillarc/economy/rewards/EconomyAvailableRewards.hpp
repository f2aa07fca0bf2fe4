#pragma once
// What a store item of the economy can grant, as the back-end's meta-game economy describes
// it: guaranteed and weighted contents, their roll limits, team rewards and the range of
// every amount. The client only carries these descriptions to the screens; the back-end
// alone draws rewards from them. Read-only once built; a missing part stays null.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Framework::Systems::Economy::Rewards {

// T is std::int64_t for counts of items and currencies, double for numeric item properties.
template <typename T>
struct EconomyRewardRange {
  EconomyRewardRange() = default;
  EconomyRewardRange(T min, T max, T multiple) : Min(min), Max(max), Multiple(multiple) {}
  T Min{};
  T Max{};
  T Multiple{};
};

struct EconomyAvailableRewardsStringPropertyOption {
  explicit EconomyAvailableRewardsStringPropertyOption(std::int64_t weight) : Weight(weight) {}
  std::int64_t Weight = 0;
};

struct EconomyAvailableRewardsStringProperty {
  EconomyAvailableRewardsStringProperty(
      std::int64_t totalWeight,
      ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsStringPropertyOption>> options)
      : TotalWeight(totalWeight), Options(std::move(options)) {}
  std::int64_t TotalWeight = 0;
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsStringPropertyOption>> Options;
};

struct EconomyAvailableRewardsCurrency {
  explicit EconomyAvailableRewardsCurrency(std::shared_ptr<const EconomyRewardRange<std::int64_t>> count)
      : Count(std::move(count)) {}
  std::shared_ptr<const EconomyRewardRange<std::int64_t>> Count;
};

struct EconomyAvailableRewardsItem {
  EconomyAvailableRewardsItem(
      std::shared_ptr<const EconomyRewardRange<std::int64_t>> count,
      ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyRewardRange<double>>> numericProperties,
      ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsStringProperty>> stringProperties)
      : Count(std::move(count)),
        NumericProperties(std::move(numericProperties)),
        StringProperties(std::move(stringProperties)) {}
  std::shared_ptr<const EconomyRewardRange<std::int64_t>> Count;
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyRewardRange<double>>> NumericProperties;
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsStringProperty>> StringProperties;
};

struct EconomyAvailableRewardsItemSet {
  EconomyAvailableRewardsItemSet(std::shared_ptr<const EconomyRewardRange<std::int64_t>> count,
                                 std::int64_t maxRepeats, std::shared_ptr<const std::vector<std::string>> set)
      : Count(std::move(count)), MaxRepeats(maxRepeats), Set(std::move(set)) {}
  std::shared_ptr<const EconomyRewardRange<std::int64_t>> Count;
  std::int64_t MaxRepeats = 0;
  // The names that make up the set, as the back-end sends them.
  std::shared_ptr<const std::vector<std::string>> Set;
};

struct EconomyAvailableRewardsContents {
  EconomyAvailableRewardsContents(
      std::vector<std::shared_ptr<const EconomyAvailableRewardsItemSet>> itemSets, std::int64_t weight,
      ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsItem>> items,
      ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsCurrency>> currencies)
      : ItemSets(std::move(itemSets)), Weight(weight), Items(std::move(items)), Currencies(std::move(currencies)) {}
  std::vector<std::shared_ptr<const EconomyAvailableRewardsItemSet>> ItemSets;
  std::int64_t Weight = 0;
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsItem>> Items;
  ::Quillarc::Economy::OrderedMap<std::shared_ptr<const EconomyAvailableRewardsCurrency>> Currencies;
};

using EconomyAvailableRewardsContentsList = std::vector<std::shared_ptr<const EconomyAvailableRewardsContents>>;

struct EconomyAvailableTeamMemberRewards {
  EconomyAvailableTeamMemberRewards(std::shared_ptr<const EconomyAvailableRewardsContents> guaranteed,
                                    std::shared_ptr<const EconomyAvailableRewardsContentsList> weighted,
                                    std::int64_t maxRolls, std::int64_t totalWeight, std::int64_t maxRepeatRolls)
      : Guaranteed(std::move(guaranteed)),
        Weighted(std::move(weighted)),
        MaxRolls(maxRolls),
        TotalWeight(totalWeight),
        MaxRepeatRolls(maxRepeatRolls) {}
  std::shared_ptr<const EconomyAvailableRewardsContents> Guaranteed;
  std::shared_ptr<const EconomyAvailableRewardsContentsList> Weighted;
  std::int64_t MaxRolls = 0;
  std::int64_t TotalWeight = 0;
  std::int64_t MaxRepeatRolls = 0;
};

struct EconomyAvailableTeamRewards {
  EconomyAvailableTeamRewards(std::shared_ptr<const EconomyAvailableRewardsContents> guaranteed,
                              std::shared_ptr<const EconomyAvailableRewardsContentsList> weighted,
                              std::int64_t maxRolls, std::int64_t totalWeight, std::int64_t maxRepeatRolls,
                              std::int64_t toMailboxExpirySec,
                              std::shared_ptr<const EconomyAvailableTeamMemberRewards> memberReward)
      : Guaranteed(std::move(guaranteed)),
        Weighted(std::move(weighted)),
        MaxRolls(maxRolls),
        TotalWeight(totalWeight),
        MaxRepeatRolls(maxRepeatRolls),
        ToMailboxExpirySec(toMailboxExpirySec),
        MemberReward(std::move(memberReward)) {}
  std::shared_ptr<const EconomyAvailableRewardsContents> Guaranteed;
  std::shared_ptr<const EconomyAvailableRewardsContentsList> Weighted;
  std::int64_t MaxRolls = 0;
  std::int64_t TotalWeight = 0;
  std::int64_t MaxRepeatRolls = 0;
  std::int64_t ToMailboxExpirySec = 0;
  std::shared_ptr<const EconomyAvailableTeamMemberRewards> MemberReward;
};

struct EconomyAvailableRewards {
  EconomyAvailableRewards(std::shared_ptr<const EconomyAvailableRewardsContents> guaranteed,
                          std::shared_ptr<const EconomyAvailableRewardsContentsList> weighted, std::int64_t maxRolls,
                          std::int64_t totalWeight, std::int64_t maxRepeatRolls, std::int64_t toMailboxExpirySec,
                          std::shared_ptr<const EconomyAvailableTeamRewards> teamReward)
      : Guaranteed(std::move(guaranteed)),
        Weighted(std::move(weighted)),
        MaxRolls(maxRolls),
        TotalWeight(totalWeight),
        MaxRepeatRolls(maxRepeatRolls),
        ToMailboxExpirySec(toMailboxExpirySec),
        TeamReward(std::move(teamReward)) {}
  std::shared_ptr<const EconomyAvailableRewardsContents> Guaranteed;
  std::shared_ptr<const EconomyAvailableRewardsContentsList> Weighted;
  std::int64_t MaxRolls = 0;
  std::int64_t TotalWeight = 0;
  std::int64_t MaxRepeatRolls = 0;
  std::int64_t ToMailboxExpirySec = 0;
  std::shared_ptr<const EconomyAvailableTeamRewards> TeamReward;
};

}  // namespace Quillarc::Framework::Systems::Economy::Rewards
