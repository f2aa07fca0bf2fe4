#pragma once
// The widget of one reward slot on the season pass track: one icon for its state (claimed,
// not owned, claimable, locked), the premium and unlock animations, the claim on a tap (or a
// preview of a slot that cannot be claimed yet) handed to the reward display, the highlight
// above the screen's dim for the first-time flow and the pulse when the track arrives. Its
// flags are written by the bound slot values; it listens to the season pass only while a
// claim of its slot runs.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "kit/audio/ISound.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;
class SeasonPassRewardDisplayUI;
class SeasonPassScreenUI;

class SeasonPassSlotRewardClaimUI final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  AERORIG_NESTED_ENUM(AnimationState, std::int32_t, (Idle, 0), (PremiumOwning, 1), (PremiumUnlocking, 2), (Unlocking, 3));
  static constexpr std::array<std::string_view, 4> AnimationNames = {"Idle", "Premium Owning", "Premium Unlocking", "Unlocking"};
  static constexpr float ScrollFocusFadeInDuration = 0.45f;
  static constexpr float ScrollFocusHoldDuration = 0.35f;
  static constexpr float ScrollFocusFadeOutDuration = 0.55f;
  static constexpr float ScrollFocusAlpha = 0.8f;
  static constexpr int HighlightSortingOrder = 100;
  static constexpr const char* FailedToClaimItem = "SDKLocalization/SeasonPass/FAILED_TO_CLAIM_ITEM";

  // --- editor-set ---
  Platform::Ref<Platform::UI::Button> _button;
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<Platform::UI::CanvasGroup> _scrollFocusGroup;
  std::shared_ptr<Tessarine::Audio::ISound> _clickSound;
  bool _canHighlight = true;
  Platform::Ref<Platform::Animator> _animator;
  Platform::Ref<Platform::GameObject> _claimedIcon, _notOwnedIcon, _lockedIcon, _tapperIcon;

  // --- written by the bound slot values; an unchanged value is ignored ---
  const std::shared_ptr<SP::SeasonPassSlotRewardV2>& SlotReward() const { return m_slotReward; }
  void SetSlotReward(std::shared_ptr<SP::SeasonPassSlotRewardV2> slot);
  bool IsClaimed() const { return m_isClaimed.value_or(false); }
  void SetIsClaimed(bool value);
  bool IsOwned() const { return m_isOwned.value_or(false); }
  void SetIsOwned(bool value);
  bool IsLocked() const { return m_isLocked.value_or(false); }
  void SetIsLocked(bool value);
  bool CanClaim() const { return m_canClaim.value_or(false); }
  void SetCanClaim(bool value);

  // The tap.
  void Claim();
  bool IsActivated() const;
  void SetActivator(bool active);
  bool CheckFirstTimeFlow(bool highlight);
  void SetHighlighted(bool highlighted);
  void ScrollFocus();
  void CheckAlreadyClaimedState();

  // --- queries ---
  bool IsClaiming() const { return m_claiming; }
  bool IsHighlighted() const { return m_highlighted; }
  std::optional<AnimationState> CurrentAnimation() const { return m_currentAnimation; }
  // The one icon shown, none for none.
  Platform::GameObject* ShownIcon() const;
  SeasonPassRewardDisplayUI* ActiveRewardDisplay() const { return m_activeDisplay.Get(); }

  static void RegisterBindableMembers();

  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void QueueIconUpdate();
  Platform::Routine UpdateIconsAtEndOfFrame();
  void UpdateIcons();
  void Play(AnimationState state);
  void StartClaiming();
  void EndClaiming();
  // The device's season pass screen, asked of its screen manager (not kept process-wide).
  static SeasonPassScreenUI* Screen();

  std::shared_ptr<SP::SeasonPassSlotRewardV2> m_slotReward;
  std::optional<bool> m_isClaimed, m_isOwned, m_isLocked, m_canClaim;
  std::optional<AnimationState> m_currentAnimation;
  std::optional<AnimationState> m_disabledAnimation;
  bool m_claiming = false;
  bool m_iconUpdateQueued = false;
  bool m_highlighted = false;
  bool m_scrollFocusShown = false;
  Platform::Ref<SeasonPassRewardDisplayUI> m_activeDisplay;
  std::shared_ptr<SP::ISeasonPassSystemV2> m_system;
};

}  // namespace Quillarc::UI::SeasonPass
