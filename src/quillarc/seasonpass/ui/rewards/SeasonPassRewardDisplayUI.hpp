#pragma once
// The overlay that shows what a season pass slot gives: at once for a preview of a slot that
// cannot be claimed yet, or after a "claiming" state while the claim runs, one page per
// reward in a carousel. Closing it after a claim plays the currency fly-in, or the gem
// animation when a single-reward slot granted only gems. The slot widgets and the claim-all
// panel open and drive it; it listens to the season pass only for its claim's failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/widgets/ScrollFocusController.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::Framework::Systems::Inventory {
class IInventorySystem;
}

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

class SeasonPassRewardDisplayUI final : public SDKScreen, public SP::ISeasonPassSystemListener {
 public:
  // Reward id (item or currency) to amount, in the order shown.
  using RewardMap = ::Quillarc::Economy::OrderedMap<std::int64_t>;
  using Callback = std::function<void()>;

  static constexpr ScreenType StaticScreenType = ScreenType::SeasonPassRewardDisplay;
  static constexpr float ClaimTextAnimationDuration = 0.25f;
  static constexpr float MinimumClaimDuration = 0.75f;
  static constexpr float FadeContentActiveDuration = 0.5f;
  static constexpr float FadeContentInactiveDuration = 0.25f;
  static constexpr const char* FailedToClaimItem = "SDKLocalization/SeasonPass/FAILED_TO_CLAIM_ITEM";
  static constexpr const char* GenericError = "SDKLocalization/TRY_LATER_TITLE";

  // --- editor-set ---
  Platform::Ref<Platform::Transform> _rewardsContainer;
  Platform::Template _rewardTemplate;  // a SeasonPassRewardDisplayUIReward page
  const ::Quillarc::Economy::CurrenciesConfig* _currenciesConfig = nullptr;
  Platform::Ref<Platform::UI::CanvasGroup> _contentCanvasGroup;
  Platform::Ref<ScrollFocusController> _scrollFocusController;
  Platform::Ref<Platform::GameObject> _paginatorControllerObject;
  Platform::Ref<Platform::UI::Button> _closeScreenButton;
  std::shared_ptr<Tessarine::Audio::ISound> _sfx_ShowReward;
  Platform::Ref<Platform::UI::Text> _claimingIdleText;

  // Run once, when the screen is destroyed, in the order added.
  std::vector<Callback> OnClosed;
  // Run when a close button of the screen or of a page is pressed.
  std::vector<Callback> OnClosedByButton;

  // No map: the claim or the preview failed.
  void ShowRewards(std::shared_ptr<RewardMap> rewards, bool isPreview, Callback onClosed);
  // The claiming state until a result arrives; rewards: the slot's expected ones, or none.
  void PrepareClaimRewards(std::shared_ptr<RewardMap> rewards, Callback onClosed);
  void DestroyScreen() { DestroyScreen(false); }
  void DestroyScreen(bool fadeOut);
  void PushFailedScreen(Callback onClosed) { PushFailedScreen(GenericError, std::move(onClosed)); }
  void PushFailedScreen(const std::string& messageTerm, Callback onClosed);

  // --- bound to the template ---
  void btnAction_close(bool isCloseButton);
  void btnAction_next_child();
  void btnAction_focus_on_index(int index);
  void SkipToEnd();

  // --- queries ---
  bool IsClaim() const { return _isClaim; }
  bool IsPreview() const { return _isPreview; }
  bool WaitingForClaimResponse() const { return _waitingForClaimResponse; }
  const std::shared_ptr<RewardMap>& Rewards() const { return _rewards; }
  const std::optional<std::string>& SlotRewardId() const { return _slotRewardId; }
  Framework::Systems::Inventory::IInventorySystem* InventorySystem() const { return _inventorySystem.get(); }
  const ::Quillarc::Economy::CurrenciesConfig* CurrenciesConfig() const { return _currenciesConfig; }
  // The pages built, in order.
  std::vector<Platform::GameObject*> Pages() const;

  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeIn(Callback onComplete);
  void FadeOut(Callback onComplete);
  Platform::Routine ShowAfterMinimumClaim(std::optional<std::string> failure, Callback onClosed);
  void ShowRewardsScreen(Callback onClosed);
  void RevealRewards();
  void SetRewards(RewardMap& rewards, bool isPreview);
  void PlayCurrencies();
  void RunOnClosedByButton();
  void RunOnClosed();

  std::shared_ptr<Framework::Systems::Inventory::IInventorySystem> _inventorySystem;
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  std::optional<std::string> _slotRewardId;
  std::shared_ptr<RewardMap> _rewards;
  std::set<std::string> _initialRewardKeysCache;
  bool _isClaim = false;
  bool _isPreview = false;
  bool _waitingForClaimResponse = false;
  bool m_closing = false;
  bool m_closeFromButton = false;
};

}  // namespace Quillarc::UI::SeasonPass
