/*
 * Joins three jobs in one component: it listens to the season pass and authentication systems,
 * holds refs to the screen's parts, and moves the track of levels. The screen template fills most
 * of the public fields, and the level and slot lists report through OnLevelsPopulated and
 * OnSlotRewardsPopulated once their children exist. The cached notches and slots and the cell size
 * then serve the scroll methods, which work in levels rather than in pixels. Opening steps go
 * through one queue of triggers and share one animating flag, and a closed reward display comes
 * back in through DoneAnimation.
 */
#pragma once
// The season pass screen: the track of levels with its notches and one rail of reward slots
// per rail, the blocks of a running, completed or ended season, and the one-shot animations
// that play when it opens (the experience and levels gained since the player last looked).
// What it shows comes from the bound season pass data source; this component sizes and
// scrolls the track, runs the animations, dims behind a highlighted slot and closes the
// screen. The game's time stands still while it is open: everything runs on real time.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/LayoutGroup.hpp"
#include "kit/uikit/controls/SwipeToDismiss.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/ui/SeasonPassLevelNotchUI.hpp"

namespace Quillarc::UI::SeasonPass {

// Forward declarations are enough here because the class holds just refs to these two types. Code
// that reaches into their members has to include their own headers, as the templates do.
class SeasonPassClaimAll;
class SeasonPassSlotRewardClaimUI;

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;
namespace Auth = ::Quillarc::Framework::Systems::Authentication;

class SeasonPassScreenUI final : public Platform::Behaviour,
                                 public SP::ISeasonPassSystemListener,
                                 public Auth::IAuthenticationSystemListener {
 public:
  // Bit flags: what pulses when a scroll arrives.
  AERORIG_NESTED_ENUM(ScrollFocusType, std::int32_t, (None, 0), (Notch, 1), (Rewards, 2), (NotchAndRewards, 3));
  using Callback = std::function<void()>;

  static constexpr float AnimationBuffer = 1.0f;
  // Durations and level counts form two pairs: 2 seconds belongs to 2 levels and 8 seconds to 10
  // levels. That is 1 second a level at the short end and 0.8 at the long end, so change a
  // duration together with its count.
  static constexpr float LevelRewardAnimationMinDuration = 2.0f;
  static constexpr int LevelRewardAnimationMinDurationLevelCount = 2;
  static constexpr float LevelRewardAnimationMaxDuration = 8.0f;
  static constexpr int LevelRewardAnimationMaxDurationLevelCount = 10;
  static constexpr float BackButtonLockSeconds = 12.0f;
  static constexpr float _backgroundMaskPadding = 32.0f;  // the sheet starts this far below its height
  // The track.
  static constexpr int ActiveSlotRewardPadding = 3;
  static constexpr float ScrollOvershootPadding = 0.02f;
  static constexpr int ShowcaseRewardFadeStart = 5;
  static constexpr int ShowcaseRewardFadeEnd = 2;
  static constexpr float ScrollDurationMin = 0.5f;
  static constexpr float ScrollDurationMax = 2.5f;
  static constexpr float ScrollLevelHighlightOffset = 0.025f;
  static constexpr const char* ScrollTrackTweenId = "ScrollTrackTween";
  // Order matters: premium comes first, so code that walks this list from the front meets a
  // level's premium reward before its free one.
  static constexpr SP::SeasonPassRailV2::RailType RailRewardPriorty[] = {SP::SeasonPassRailV2::RailType::Premium,
                                                                         SP::SeasonPassRailV2::RailType::Free};

  // --- editor-set: the screen ---
  Platform::Ref<Platform::GameObject> _seasonPassContentObj;
  Platform::Ref<Platform::UI::CanvasGroup> _seasonPassLoadingSpinner;
  Platform::Ref<Platform::GameObject> _passActiveBlock;
  Platform::Ref<Platform::GameObject> _xpProgressionBlock;
  Platform::Ref<Platform::GameObject> _passCompletedBlock;
  Platform::Ref<Platform::UI::Text> _passCompletedTitle;
  Platform::Ref<Platform::UI::Text> _passCompletedSubtitle;
  Platform::Ref<Platform::Behaviour> _passCompletedTitleAnimator;
  // The ended and the completed texts share the one title label and the one subtitle label above,
  // so the state of the season decides which pair is written to them.
  Platform::LocalizedString _passEndedTitleLoc, _passEndedSubtitleLoc, _passCompletedTitleLoc, _passCompletedSubtitleLoc;
  Platform::Ref<SDKScreen> _SDKScreen;
  Platform::Ref<Platform::UI::Button> _backButton;
  Platform::Tweening::Ease _loadingFadeAnimationEase = Platform::Tweening::Ease::InOutQuad;
  float _loadingFadeAnimationDuration = 1.0f;
  Platform::AnimationCurve _scrollThroughUnlockedLevelsCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  Platform::Ref<Platform::UI::Image> _highlightOverlay;
  // The screen's own appear animation and root fade group.
  Platform::Ref<Platform::Behaviour> _screenAnimator;
  // The screen template in SeasonPassTemplates.cpp sets neither this group nor the animator above
  // it, so code that uses them has to allow for null.
  Platform::Ref<Platform::UI::CanvasGroup> _screenCanvasGroup;
  // The services' own hub app shows the pass as a sheet that slides in and is swiped away,
  // or as a screen instance; the game always pushes it as an overlay screen.
  bool _isScreenInstance = false;
  // This rectangle and the swipe control serve the sheet form; the screen built by the templates
  // sets neither of them.
  Platform::Ref<Platform::UI::RectTransform> _rootContentRect;
  Platform::Ref<SwipeToDismiss> _swipeToDismiss;
  float _animateInDelay = 0.125f;
  float _animateInDuration = 0.25f;
  // --- editor-set: the track ---
  Platform::Ref<Platform::UI::ScrollRect> _scroll;
  Platform::Ref<Platform::UI::LayoutGroup> _gridLayoutGroup;
  // Width of a level cell along the track. The templates repeat it as a literal: notches and slots
  // are 88 wide, their rows are spaced by 6, and the rails begin 94 in. Changing this value or the
  // spacing without those literals would move the computed scroll positions away from the drawn
  // levels.
  float _gridCellSize = 88.0f;
  float _gridSpacingSize = 6.0f;
  bool _isHorizontalLayout = true;
  // Set by the level list itself just before it calls OnLevelsPopulated, not by the screen
  // template, so it is null until the levels have been created.
  Platform::Ref<Platform::Transform> _levelsRoot;
  // Indexed by rail: 0 is the free rail, 1 the premium one. The template makes room for both up
  // front, and an entry stays null until that rail's slots exist.
  std::vector<Platform::Ref<Platform::Transform>> _railSlotRewardsRoots;
  float _activeSlotRewardLeftPadding = 1.0f;
  Platform::AnimationCurve _scrollToLevelCurve = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  Platform::Ref<Platform::UI::CanvasGroup> _showcaseRewards;
  std::vector<Platform::Ref<Platform::UI::Graphic>> _showcaseRewardFadables;
  Platform::Ref<Platform::UI::CanvasGroup> _unclaimedRewards;
  // One reward of the interrupted-claims notice (a SeasonPassSlotRewardBasicUI).
  Platform::Template _cancelledClaimRewardTemplate;
  // Collapsed while the screen animates.
  Platform::Ref<SeasonPassClaimAll> _seasonPassClaimAll;

  // --- bound to the template ---
  void OnLevelsPopulated();
  // Comes separately from each rail whose list has been filled, so one call does not mean that
  // both rails are ready. The calling rail has already stored its root in _railSlotRewardsRoots.
  void OnSlotRewardsPopulated();
  void HideSeasonPassScreen();
  void AutoDismissSeasonPassScreen();
  void OpenSummaryScreen();
  void DisableBackButtonInputOnClaim();
  void OnScroll(Platform::Vector2 position);
  void OnScrollPressed();
  void ScrollToBeginning(bool animate);
  void ScrollToEnd(bool animate);
  void ScrollToCurrentShowcaseReward(bool animate);
  void ScrollToFirstUnclaimedReward(bool animate);
  void ScrollToCurrentLevelIfUnhighlighted(bool animate, Callback onComplete);

  // --- called by the hub entry and the slots ---
  bool SetHighlightOverlay(bool active, std::optional<std::int32_t> scrollToLevel = std::nullopt);
  void OnRewardDisplayClosed() { DoneAnimation(); }
  void ScrollToLevel(std::int32_t level, ScrollFocusType focus, bool animate, Callback onComplete);
  void ScrollToLevel(std::int32_t level, Callback onComplete);
  void ScrollToLevel(std::int32_t level, ScrollFocusType focus, Callback onComplete);
  // The curve is borrowed, so pass one that lives as long as the scroll, such as a curve member of
  // this screen, rather than a temporary. The optional duration keeps "none given" apart from a
  // duration of 0.
  void ScrollToLevel(std::int32_t startLevel, std::int32_t endLevel, ScrollFocusType focus,
                     const Platform::AnimationCurve* curve, std::optional<float> duration, Callback onComplete);
  void ScrollToCurrentLevel(bool animate, Callback onComplete);

  // --- queries ---
  bool IsHidden() const { return m_isHidden; }
  bool IsShowingActionSheet() const { return _isShowingActionSheet; }
  bool IsInitialised() const { return _isScreenInitialised; }
  bool IsAnimating() const { return _isAnimating; }
  bool IsHighlightOn() const;
  std::int64_t GetXp(std::int32_t level) const;
  std::shared_ptr<SP::SeasonPassSlotRewardV2> FirstUnclaimedReward() const;
  float UnclaimedRewardNormalizedPosition() const;
  // Unlike the const queries around them, these two may change the object: their values can be
  // kept in the optional members of the same name, which start empty.
  float ShowcaseRewardFadeStartNormalized();
  float ShowcaseRewardFadeEndNormalized();
  float GetScrollPositionForLevel(std::int32_t level) const;
  // The strip these come from begins at level 0, whereas the slot rows below begin at level 1:
  // level 5 is row 4 there, and level 0 has no row.
  const std::vector<Platform::Ref<SeasonPassLevelNotchUI>>& LevelNotches() const { return _cachedLevelNotches; }
  // [row, rail]: row r holds the slots of level r + 1.
  const std::vector<std::vector<Platform::Ref<SeasonPassSlotRewardClaimUI>>>& SlotRewards() const { return _cachedSlotRewards; }
  const std::vector<std::int32_t>& LoadedLevels() const { return _loadedLevels; }
  bool HasCancelledClaimRewards() const;
  bool ActivatedFirstTimeFlow(bool highlight);

  // The track's operations the screen's life cycle runs.
  void CacheLevelNotches();
  void CacheSlotRewards();
  void UpdateScrollSize(const SP::SeasonPassDataV2* pass);
  void UpdateScrollElements(float position);
  void FocusLevel(std::int32_t level, ScrollFocusType focus);

  // --- listeners ---
  void OnStatusChanged(Framework::Systems::SystemStatus newStatus) override;
  void OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status newStatus) override;
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;
  void OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse& response) override;
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) override;
  void OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView> account) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const SP::SeasonPassDataV2> Pass() const;
  bool IsActive() const;
  bool InSheetMode() const;
  void SlideSheetIn();
  void CheckInitialised();
  void CheckCompletionState();
  void SetIsAnimating(bool value);
  // The trigger queue.
  void CheckAllTriggers(float delay);
  // A trigger is a pointer to a member that takes no arguments, so a step that needs one gets a
  // small wrapper, as CheckFirstTimeFlowTrigger does for CheckFirstTimeFlow.
  void Queue(void (SeasonPassScreenUI::*trigger)());
  void CheckQueuedTriggers(bool checkIsAnimating = true);
  void DoneAnimation();
  bool CanAnimateNewRewards();
  void AnimateNewRewards();
  void ShowCancelledClaimRewards();
  bool CanAnimateFirstTimeFlow();
  void CheckFirstTimeFlowTrigger() { CheckFirstTimeFlow(false); }
  void CheckFirstTimeFlow(bool fromPopup);
  void ShowPopup(const std::string& message, bool delayed, Callback onClosed);
  // Takes the message and the callback by value because the routine runs on after the call: once
  // the wait is over, a reference to the caller's string could point to a destroyed object.
  Platform::Routine ShowPopupAfter(std::string message, float realSeconds, Callback onClosed);
  void UpdateActiveWindow(float position);
  std::int32_t SlotRows() const;
  void AnimateLevel(std::int32_t level);
  float CurveTimeOfLevel(std::int32_t level) const;
  Platform::Routine CheckTriggersAfter(float realSeconds);
  Platform::Routine WaitThenCheckQueued(float realSeconds);
  Platform::Routine LockBackButton();
  Platform::Routine RelayoutNextFrame();
  // The track.
  void ScrollCore(std::int32_t level, ScrollFocusType focus, const Platform::AnimationCurve* curve,
                  std::optional<float> duration, Callback onComplete);
  Platform::Routine InstantScroll(float target, ScrollFocusType focus, std::int32_t level, Callback onComplete);
  float ScrollPosition() const;
  void SetScrollPosition(float value);
  // One step along the track: 88 + 6 = 94 units with the defaults, the distance between the left
  // edges of neighbouring notches.
  float CellSize() const { return _gridCellSize + _gridSpacingSize; }
  float ViewportSize() const;

  // State.
  bool firstTimeLaunchDone = false;
  bool _areLevelsInitialised = false;
  std::int32_t _slotRewardsInitialised = 0;
  bool _isScreenInitialised = false;
  std::int32_t _inputBlockerFlags = 0;
  bool m_isHidden = true;
  bool _isShowingActionSheet = false;
  std::shared_ptr<SP::ISeasonPassSystemV2> _seasonPassSystem;
  std::shared_ptr<Auth::IAuthenticationSystem> _authenticationSystem;
  bool _isAnimating = false;
  std::deque<void (SeasonPassScreenUI::*)()> _triggers;
  Platform::RoutineHandle backButtonDisableTimeout;
  Platform::RoutineHandle m_triggerCheck;
  // The new-levels animation in progress.
  struct LevelAnimation {
    // The count of levels starts at 1, not 0, so a division by it is defined even before an
    // animation has filled the struct in.
    std::int32_t startLevel = 0, endLevel = 0, levels = 1;
    std::int64_t startXp = 0, endXp = 0;
    float total = 0, elapsed = 0, perLevel = 0;
  } m_levelAnimation;
  // The track.
  std::vector<Platform::Ref<SeasonPassLevelNotchUI>> _cachedLevelNotches;
  std::vector<std::vector<Platform::Ref<SeasonPassSlotRewardClaimUI>>> _cachedSlotRewards;
  std::vector<std::int32_t> _loadedLevels;
  bool _hasAnimatedScrollSinceStart = false;
  float _contentBaseSize = 0.0f;
  // Empty means not worked out yet. A plain 0 could not say that, since 0 is itself a valid
  // normalized position.
  std::optional<float> _showcaseRewardFadeStartNormalized, _showcaseRewardFadeEndNormalized;
  Platform::Tweening::Tween m_scrollTween;
};

}  // namespace Quillarc::UI::SeasonPass
