#pragma once
// One displayed rail: its type and title, its price and ownership, and one slot entry per
// level of the pass.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

class SeasonPassDataSource::Rail final : public DB::IDataSource {
 public:
  static constexpr const char* SeasonPassPrefix = "SDKLocalization/SeasonPass";
  static const char* TypeTranslation(RailType type);

  DB::DataValue<DB::DataArray<SlotReward>> SlotRewards;
  DB::DataValue<RailType> Type;
  DB::DataValue<std::string> TypeText;
  DB::DataValue<std::string> CostId;
  DB::DataValue<std::int32_t> Cost;
  DB::DataValue<std::string> CostLabel;
  DB::DataValue<bool> IsOwned;

  Rail() = default;
  void Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass, std::shared_ptr<SP::SeasonPassRailV2> rail);
  void UpdateRailTypeTitleTanslation();
  void UpdateRailOwnershipAndCost();
  void UpdateSlotRewardsClaimAndLockStates(std::optional<std::int32_t> currentLevel = std::nullopt);
  // While the screen animates a purchase: the entry of that level (1 to the entry count).
  void AnimateSlotRewardOwnedState(std::int32_t level);

  // Entry level - 1, or null outside 1 to the entry count.
  SlotReward* Entry(std::int32_t level) const;
  std::shared_ptr<SlotReward> SharedEntry(std::int32_t level) const;
  const SP::SeasonPassRailV2* RailModel() const { return _rail.get(); }

  static const DB::DataSourceType& StaticType();
  const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }

 private:
  std::shared_ptr<SP::SeasonPassRailV2> _rail;
  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
};

}  // namespace Quillarc::DataSources::SeasonPass
