#pragma once
// One page of the season pass reward display: the reward's picture and amount; its texts and
// buttons are filled by the page's RewardDisplayEntryUI, which listens to OnRewardSet.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassRewardDisplayUIReward final : public Platform::Behaviour {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::UI::RectTransform> _rectTransform;
  Platform::Ref<ItemToWebImage> _itemToWebImage;
  std::vector<Platform::Ref<Platform::UI::SoftShadow>> _softShadows;
  Platform::Ref<Platform::UI::Text> _countLabel;
  Platform::Ref<Platform::GameObject> _descriptionLabel;

  // id, count, totalRewards, isPreview.
  Platform::Event<std::string, std::int32_t, std::int32_t, bool> OnRewardSet;

  void SetReward(const std::string& id, std::int32_t count, std::int32_t totalRewards, bool isPreview);
  // Before the display fades out: soft shadows do not fade with their graphic.
  void DisableSoftShadows();
};

}  // namespace Quillarc::UI::SeasonPass
