/*
 * Presents one reward slot of the model as bindable values. Initialise copies what stays fixed,
 * such as image, level and item, and then calls the state update, which can be repeated whenever
 * level, ownership or claims change. An entry that was never given a slot keeps its defaults and
 * serves as a blank in the lists.
 */
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"

#include <limits>

#include "kit/databinding/DataSourceType.hpp"

namespace Quillarc::DataSources::SeasonPass {

const DB::DataSourceType& SeasonPassDataSource::SlotReward::StaticType() {
  static const auto type = DB::DataSourceType::Of<SlotReward>(
      "Quillarc.DataSources.SeasonPass.SeasonPassDataSource+SlotReward",
      {{"HasReward", &SlotReward::HasReward},
       {"IsLocked", &SlotReward::IsLocked},
       {"CanClaim", &SlotReward::CanClaim},
       {"IsOwned", &SlotReward::IsOwned},
       {"IsClaimed", &SlotReward::IsClaimed},
       {"ImageUrl", &SlotReward::ImageUrl},
       {"HasImageUrl", &SlotReward::HasImageUrl},
       {"RewardId", &SlotReward::RewardId},
       {"RewardCount", &SlotReward::RewardCount},
       {"LevelId", &SlotReward::LevelId},
       {"SlotRewardInstance", &SlotReward::SlotRewardInstance}});
  return type;
}

static const DB::DataSourceRegistrar s_slotReward(SeasonPassDataSource::SlotReward::StaticType());

void SeasonPassDataSource::SlotReward::Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass,
                                                  std::shared_ptr<SP::SeasonPassSlotRewardV2> slotReward) {
  _seasonPass = std::move(seasonPass);
  _slotReward = std::move(slotReward);
  if (!_slotReward) return;
  HasReward.SetValue(true);
  SlotRewardInstance.SetValue(_slotReward);
  ImageUrl.SetValue(_slotReward->ImageURL);
  HasImageUrl.SetValue(!_slotReward->ImageURL.empty());
  LevelId.SetValue(_slotReward->Level);
  // A single id and count can describe only a slot with exactly one item. With none or several,
  // RewardId is left unset and the count is 0.
  if (_slotReward->Items && _slotReward->Items->size() == 1) {
    const auto& item = _slotReward->Items->front();
    RewardId.SetValue(item.ID);
    RewardCount.SetValue(static_cast<std::int32_t>(item.Count));
  } else {
    RewardCount.SetValue(0);
  }
  // Runs last because it needs both stored pointers.
  UpdateSlotRewardClaimAndLockState();
}

void SeasonPassDataSource::SlotReward::UpdateSlotRewardClaimAndLockState(std::optional<std::int32_t> currentLevel) {
  if (!_slotReward || !_seasonPass) return;
  // The chosen level drives both the lock and the claim test, so a caller can show the entry as it
  // would be at another level. Ownership and the claimed flag come from the model regardless of
  // it.
  const std::int32_t level = currentLevel.value_or(_seasonPass->CurrentLevel());
  IsLocked.SetValue(!SP::SeasonPassDataV2::IsRewardUnlocked(_slotReward->Level, level));
  IsClaimed.SetValue(_slotReward->IsClaimed);
  const auto rail = _seasonPass->GetRail(_slotReward->RailID);
  // A rail id the pass doesn't know counts as not owned.
  IsOwned.SetValue(rail && rail->IsOwned);
  CanClaim.SetValue(_seasonPass->CanClaimReward(*_slotReward, level));
}

}  // namespace Quillarc::DataSources::SeasonPass
