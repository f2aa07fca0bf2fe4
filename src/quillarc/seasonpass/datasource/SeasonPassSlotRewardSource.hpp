#pragma once
// One level slot of a displayed rail as the slot widgets bind to it. An entry without a slot
// reward stands for a level at which the rail gives nothing and keeps every default.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

class SeasonPassDataSource::SlotReward final : public DB::IDataSource {
 public:
  DB::DataValue<bool> HasReward;
  DB::DataValue<bool> IsLocked;
  DB::DataValue<bool> CanClaim;
  DB::DataValue<bool> IsOwned;
  DB::DataValue<bool> IsClaimed;
  DB::DataValue<std::string> ImageUrl;
  DB::DataValue<bool> HasImageUrl;
  DB::DataValue<std::string> RewardId;
  DB::DataValue<std::int32_t> RewardCount;
  DB::DataValue<std::int32_t> LevelId;
  DB::DataValue<std::shared_ptr<SP::SeasonPassSlotRewardV2>> SlotRewardInstance;

  SlotReward() = default;
  void Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass,
                  std::shared_ptr<SP::SeasonPassSlotRewardV2> slotReward);
  // At the given level, else the pass's current one; nothing for an empty entry.
  void UpdateSlotRewardClaimAndLockState(std::optional<std::int32_t> currentLevel = std::nullopt);

  const SP::SeasonPassSlotRewardV2* Slot() const { return _slotReward.get(); }

  static const DB::DataSourceType& StaticType();
  const DB::DataSourceType& GetDataSourceType() const override { return StaticType(); }

 private:
  std::shared_ptr<SP::SeasonPassSlotRewardV2> _slotReward;
  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
};

}  // namespace Quillarc::DataSources::SeasonPass
