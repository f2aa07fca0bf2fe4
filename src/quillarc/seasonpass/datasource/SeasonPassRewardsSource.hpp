#pragma once
// The reward summary of the hub card: the claimable rewards in the card's little room, the
// card variant that fits the season, the next level's reward and the showcase level. Its
// entries are the rail sources' own, so the card and the track show the same objects.

#include <cstdint>
#include <memory>
#include <vector>

#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

class SeasonPassDataSource::Rewards final : public DB::IDataSource {
 public:
  static constexpr const char* XMore = "SDKLocalization/SeasonPass/X_MORE";
  static constexpr const char* LvlX = "SDKLocalization/SeasonPass/LEVEL_X";
  static constexpr const char* LocalizationPrefix = "SDKLocalization/SeasonPass";
  static constexpr std::int32_t CompactFreeRewardsToDisplayIfPremiumNotOwned = 2;
  static constexpr std::int32_t CompactPremiumRewardsToDisplayIfPremiumNotOwned = 2;
  static constexpr std::int32_t CompactRewardsToDisplayIfPremiumOwned = 4;
  static constexpr std::int32_t ShowcaseRewardsLevelInterval = 10;

  DB::DataValue<DB::DataArray<SlotReward>> AllCompactUnclaimedRewards;
  DB::DataValue<DB::DataArray<SlotReward>> FreeCompactUnclaimedRewards;
  DB::DataValue<DB::DataArray<SlotReward>> PremiumCompactUnclaimedRewards;
  DB::DataValue<bool> HasUnclaimedRewards;
  DB::DataValue<bool> HasMultipleUnclaimedRewards;
  DB::DataValue<DB::DataArray<SlotReward>> AllUnclaimedRewards;
  DB::DataValue<std::string> AdditionalCompactUnclaimedRewardsText;
  DB::DataValue<CompactViewType> CurrentCompactViewType;
  DB::DataValue<DB::DataArray<SlotReward>> NextRewardSource;
  DB::DataValue<bool> ShowNextReward;
  DB::DataValue<std::string> CurrentShowcaseLevelLabel;

  Rewards() = default;
  void Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass);
  void UpdateRewards();
  CompactViewType CalculateCompactViewType(const SP::SeasonPassDataV2* seasonPass);
  static bool HasPremiumRail(const SP::SeasonPassDataV2& seasonPass);
  static bool GetHasUnclaimedRewards(const SP::SeasonPassDataV2& seasonPass);
  std::int32_t GetTotalUnclaimedRewards() const;
  std::int32_t GetCurrentShowcaseLevel() const;

  static const DB::DataSourceType& StaticType();
  const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }

 private:
  using Entries = std::vector<std::shared_ptr<SlotReward>>;
  void UpdateClaimableRewards();
  void UpdateNextReward();
  void UpdateShowcaseRewards();
  // Sets the value only when the entries differ from those it holds.
  static void SetIfDiffers(DB::DataValue<DB::DataArray<SlotReward>>& value, const Entries& entries);
  static std::string XMoreText(std::int32_t count);

  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
  // One reward item among the claimable slots: the first slot that grants it, and what the
  // later ones add to its count. Kept between refreshes for its capacity.
  struct ClaimableItem {
    const std::string* id;
    std::shared_ptr<SP::SeasonPassSlotRewardV2> slot;
    std::int32_t added;
  };
  std::vector<ClaimableItem> m_claimableItems;
  Entries m_compact, m_freeList, m_premiumList;
};

}  // namespace Quillarc::DataSources::SeasonPass
