/*
 * Fills one reward page from an id and an amount, in a fixed order: own widgets first, then the
 * OnRewardSet listeners, then a layout pass. Widget references that are not set are skipped.
 */
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUIReward.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassRewardDisplayUIReward::SetReward(const std::string& id, std::int32_t count, std::int32_t totalRewards,
                                                bool isPreview) {
  if (ItemToWebImage* picture = _itemToWebImage.Get()) {
    picture->SetItemId(id);
    picture->SetCount(count);
  }
  if (Platform::UI::Text* label = _countLabel.Get()) {
    label->SetText(std::to_string(count));
    // A count of 3 shows "3"; a count of 1 or less leaves the label hidden.
    label->gameObject().SetActive(count > 1);
  }
  if (Platform::GameObject* description = _descriptionLabel.Get()) description->SetActive(!isPreview);
  OnRewardSet.Invoke(id, count, totalRewards, isPreview);
  // Must stay last: the labels and listeners above can change what the layout measures.
  if (Platform::UI::RectTransform* rect = _rectTransform.Get()) Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void SeasonPassRewardDisplayUIReward::DisableSoftShadows() {
  for (const auto& shadow : _softShadows)
    if (Platform::UI::SoftShadow* s = shadow.Get()) s->SetEnabled(false);
}

}  // namespace Quillarc::UI::SeasonPass
