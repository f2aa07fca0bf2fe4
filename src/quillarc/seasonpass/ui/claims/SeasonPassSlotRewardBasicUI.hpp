#pragma once
// A still copy of one season pass slot, shown where nothing is tapped: the rewards of the
// interrupted-claims notice. Its icons follow the slot's bound values independently.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassSlotRewardBasicUI final : public Platform::Behaviour {
 public:
  // --- editor-set ---
  Platform::Ref<Platform::GameObject> _activeLook, _inactiveLook;
  Platform::Ref<ItemToRawWebImage> _itemImage;
  Platform::Ref<Platform::GameObject> _countObject;
  Platform::Ref<Platform::UI::Text> _countLabel;
  Platform::Ref<Platform::GameObject> _ownedLockIcon, _lockIcon, _notOwnedIcon, _claimedIcon, _tapperIcon;

  void SetSlotReward(const Framework::Systems::SeasonPass::SeasonPassSlotRewardV2::SlotRewardId& slotRewardId);
};

}  // namespace Quillarc::UI::SeasonPass
