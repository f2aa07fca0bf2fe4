/*
 * Copies one slot's values from the season pass data source into images, a label and icons, once
 * per call, so later changes of the slot need another call.
 */
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardBasicUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

void Show(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void SeasonPassSlotRewardBasicUI::SetSlotReward(const Framework::Systems::SeasonPass::SeasonPassSlotRewardV2::SlotRewardId& id) {
  using DataSources::SeasonPass::SeasonPassDataSource;
  SeasonPassDataSource* source = SeasonPassDataSource::Instance();
  // Null without a data source or when it has no slot for the id. The inactive look then replaces
  // the active one, and the other parts keep their earlier values.
  SeasonPassDataSource::SlotReward* slot = source ? source->GetSlotRewardSource(id) : nullptr;
  Show(_activeLook, slot != nullptr);
  Show(_inactiveLook, slot == nullptr);
  if (!slot) return;
  const std::int32_t count = slot->RewardCount.GetTypedValue();
  if (ItemToRawWebImage* image = _itemImage.Get()) {
    image->SetCount(count);
    image->SetItemId(slot->RewardId.GetTypedValue());
  }
  // A count of 1 hides the count object, 2 or more shows it; the label's text is set either way.
  Show(_countObject, count > 1);
  if (Platform::UI::Text* label = _countLabel.Get()) label->SetText(std::to_string(count));
  const bool owned = slot->IsOwned.GetTypedValue();
  Show(_ownedLockIcon, owned);
  Show(_lockIcon, slot->IsLocked.GetTypedValue());
  Show(_notOwnedIcon, !owned);
  Show(_claimedIcon, slot->IsClaimed.GetTypedValue());
  Show(_tapperIcon, slot->CanClaim.GetTypedValue());
}

}  // namespace Quillarc::UI::SeasonPass
