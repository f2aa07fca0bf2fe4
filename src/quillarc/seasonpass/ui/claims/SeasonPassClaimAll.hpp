/*
 * Joins the scene's life cycle and the season pass system's events in one type. The editor-set
 * references name the panel's parts, the bound setter and the button handlers change its state,
 * and the listener overrides react to the system. The private state serves two purposes: the
 * panel's size with its running tweens, and a claim under way with the listening that belongs to
 * it.
 */
#pragma once
// The claim-all panel of the season pass screen: shown while several rewards wait, collapsed
// to its header until opened, and claiming every claimable reward of the owned rails at once
// through the reward display. Its size and fades animate on real time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;
// Forward declarations are enough for the Refs and pointers below; the source file includes the
// full types.
class SeasonPassRewardDisplayUI;
class SeasonPassScreenUI;

class SeasonPassClaimAll final : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  static constexpr float ExpandingAnimationDuration = 0.25f;

  // --- editor-set ---
  Platform::Ref<Platform::UI::Button> _headerButton, _claimAllButton;
  Platform::Ref<SeasonPassScreenUI> _seasonPassScreen;
  Platform::Ref<Platform::GameObject> _activator;
  Platform::Ref<Platform::UI::ScrollRect> _scrollView;
  Platform::Ref<Platform::UI::RectTransform> _headerRect;
  Platform::Ref<Platform::UI::HorizontalLayoutGroup> _headerLayout;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> _headerItems;
  Platform::Ref<Platform::UI::RectTransform> _contentRect;
  // _fadeOnClose is opaque while the panel is expanded, _fadeOnOpen while it is collapsed.
  std::vector<Platform::Ref<Platform::UI::CanvasGroup>> _fadeOnClose, _fadeOnOpen;
  Platform::Tweening::Ease _ease = Platform::Tweening::Ease::OutQuad;
  Platform::Ref<Platform::GameObject> _exclamationMark;
  std::int32_t _maxItemsVisibleWithoutScroll = 5;

  // Written by the binding of the rewards source's value of the same name.
  std::optional<bool> HasMultipleUnclaimedRewards() const { return m_hasMultipleUnclaimedRewards; }
  void SetHasMultipleUnclaimedRewards(bool value);
  bool HasMultipleUnclaimedRewardsOrFalse() const { return m_hasMultipleUnclaimedRewards.value_or(false); }

  void ClaimAll();
  void ExpandOrCollapse() { ExpandOrCollapse(true, nullptr); }
  void ExpandOrCollapse(bool animate, std::function<void()> onComplete);
  void Collapse(bool animate);

  bool IsExpanded() const { return _expanded; }
  Platform::Vector2 CollapsedSize() const { return _collapsedSize; }
  // Null before a claim and again once its answer has arrived.
  SeasonPassRewardDisplayUI* ActiveRewardDisplay() const { return m_activeDisplay.Get(); }

  static void RegisterBindableMembers();

  void OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse& response) override;
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) override;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Platform::Routine MeasureCollapsedNextFrame();
  void RefreshScrollView();
  void SetFades(float fraction);
  void Listen(bool on);

  // Has three states: empty before the first write, then true or false.
  std::optional<bool> m_hasMultipleUnclaimedRewards;
  // Counts as expanded from the start; measuring the header brings the first collapse.
  bool _expanded = true;
  // The measured header width replaces x, while y keeps this initial value.
  Platform::Vector2 _collapsedSize{32.0f, 32.0f};
  // Holds the tweens of the latest animated toggle, so that the next one or OnDestroy can stop
  // them.
  std::vector<Platform::Tweening::Tween> m_tweens;
  Platform::Ref<SeasonPassRewardDisplayUI> m_activeDisplay;
  // Keeps the system that AddListener was called on, for the matching removal.
  std::shared_ptr<SP::ISeasonPassSystemV2> m_system;
  bool m_listening = false;
};

}  // namespace Quillarc::UI::SeasonPass
