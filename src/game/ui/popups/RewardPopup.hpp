#pragma once
// Lists the items the player just unlocked. While it is shown the back key is off: the player
// takes the rewards with the accept button, which closes the popup and then runs its callback.

#include <functional>
#include <vector>

#include "game/ui/popups/RewardElement.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

class RewardPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  Platform::Template rewardElementTemplate;
  Platform::Ref<Platform::UI::RectTransform> m_scrollContent;
  Platform::Ref<Platform::UI::Button> _btnAccept;

  void Load() override;
  // Replaces the listed rewards with one element per configuration, in order.
  void Configure(std::function<void()> onAccept, const std::vector<RewardElementConfiguration>& rewards);
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void HandleButtonPress();

  const std::vector<Platform::Ref<RewardElement>>& RewardElements() const noexcept { return m_rewardElements; }

 private:
  std::vector<Platform::Ref<RewardElement>> m_rewardElements;
  std::function<void()> _onAcceptCallback;
  Platform::EventHandle m_acceptHandle;
};

}  // namespace SKV::UI
