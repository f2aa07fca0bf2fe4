/*
 * Runs the season pass screen from population to closing. Once the levels and the reward rails
 * have reported in, it picks the active, completed or ended block and scrolls to the current
 * level. CheckAllTriggers then fills a queue of member functions, CheckQueuedTriggers takes one
 * off and runs it, and DoneAnimation moves on to the next. The shared data source stops following
 * the system while XP is animated and follows it again once the queue is empty. The last seen XP
 * in storage decides whether there is progress to replay.
 */
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassXpSource.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/root/screens/InfoItemsPopupScreen.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOpenScreenUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassClaimAll.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardBasicUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"

namespace Quillarc::UI::SeasonPass {

using DataSources::SeasonPass::SeasonPassDataSource;

namespace {

SeasonPassDataSource* Source() { return SeasonPassDataSource::Instance(); }

SeasonPassDataSource::Xp* XpSource() {
  SeasonPassDataSource* source = Source();
  return source ? source->GetXpSource() : nullptr;
}

void SetListening(bool active) {
  if (SeasonPassDataSource* source = Source()) source->SetSeasonPassListenerActive(active);
}

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

std::shared_ptr<const SP::SeasonPassDataV2> SeasonPassScreenUI::Pass() const {
  return _seasonPassSystem ? _seasonPassSystem->CurrentSeasonPass() : nullptr;
}

// Gate for triggers and popups. m_isHidden is tested as well as the object's state because
// AutoDismissSeasonPassScreen raises it before the sheet is dismissed, while the object can still
// be active.
bool SeasonPassScreenUI::IsActive() const {
  return _isScreenInitialised && gameObject().activeInHierarchy() && enabled() && !m_isHidden;
}

// A true result also proves that _screenAnimator, _swipeToDismiss and _rootContentRect are set;
// callers use them without a further null check, so those tests must stay in this condition.
bool SeasonPassScreenUI::InSheetMode() const {
  const QuillarcSdk* root = QuillarcSdk::Instance();
  return _screenAnimator && _swipeToDismiss && _rootContentRect && root && root->IsRegistrationApp() && !_isScreenInstance;
}

// From below its own height, after a short pause, on real time: the game's clock may stand still.
void SeasonPassScreenUI::SlideSheetIn() {
  Platform::UI::RectTransform* sheet = _rootContentRect.Get();
  // With a sheet 800 high and a padding of 40 the start is y = -840, and the tween below brings it
  // to 0.
  sheet->SetAnchoredPosition({0.0f, -(sheet->rect().height + _backgroundMaskPadding)});
  _screenAnimator->SetEnabled(false);
  _swipeToDismiss->SetEnabled(true);
  if (Platform::UI::CanvasGroup* group = _screenCanvasGroup.Get()) group->SetAlpha(1.0f);
  Platform::Tweening::DOAnchorPosY(*sheet, 0.0f, _animateInDuration).SetDelay(_animateInDelay).SetUpdate(true);
}

bool SeasonPassScreenUI::IsHighlightOn() const {
  const Platform::UI::Image* overlay = _highlightOverlay.Get();
  return overlay && overlay->gameObject().activeSelf();
}

// --- life cycle ---------------------------------------------------------------------------------

void SeasonPassScreenUI::Awake() {
  // The content's own length along the track, measured once as the template laid it out.
  if (Platform::UI::ScrollRect* scroll = _scroll.Get(); scroll && scroll->content()) {
    const Platform::Rect rect = scroll->content()->rect();
    _contentBaseSize = _isHorizontalLayout ? rect.width : rect.height;
    // Padding is taken along the track's axis: a vertical content 300 high with 20 above and 30
    // below gives 350.
    if (Platform::UI::LayoutGroup* layout = _gridLayoutGroup.Get()) {
      const auto padding = layout->padding();
      _contentBaseSize += _isHorizontalLayout ? static_cast<float>(padding.left + padding.right)
                                              : static_cast<float>(padding.top + padding.bottom);
    }
    scroll->onValueChanged().Add([this](Platform::Vector2 position) { OnScroll(position); });
  }
}

void SeasonPassScreenUI::Start() {
  _authenticationSystem = QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
  if (_authenticationSystem) _authenticationSystem->AddListener(this);
  StartCoroutine(RelayoutNextFrame());
}

Platform::Routine SeasonPassScreenUI::RelayoutNextFrame() {
  co_await Platform::WaitForNextFrame{};
  // The bound texts are in by now: the completed block lays out once more.
  if (Platform::GameObject* block = _passCompletedBlock.Get(); block && block->activeInHierarchy()) {
    block->SetActive(false);
    block->SetActive(true);
  }
}

void SeasonPassScreenUI::OnEnable() {
  // Cleared first, because CheckAllTriggers at the end of this method returns at once while
  // IsActive is false.
  m_isHidden = false;
  _hasAnimatedScrollSinceStart = false;
  if (Platform::UI::Image* overlay = _highlightOverlay.Get()) overlay->gameObject().SetActive(false);
  if (Platform::UI::Button* back = _backButton.Get()) back->SetInteractable(true);
  // The flag keeps the slide to one per opening: enabling again without HideSeasonPassScreen in
  // between leaves the sheet where it is.
  if (InSheetMode() && !_isShowingActionSheet) {
    SlideSheetIn();
    _isShowingActionSheet = true;
  }
  // The search is repeated on later enables until a system is found; after that the kept pointer
  // stops this listener from being added twice.
  if (!_seasonPassSystem) {
    _seasonPassSystem = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
    if (_seasonPassSystem) _seasonPassSystem->AddListener(this);
  }
  if (_seasonPassSystem) CheckCompletionState();
  // Serves a repeated opening. On the first one the rewards are not populated yet, and
  // CheckInitialised starts the triggers instead.
  if (_isScreenInitialised) CheckAllTriggers(AnimationBuffer);
}

// Leaves nothing half played: the source follows the system again, waiting triggers are dropped
// and a running XP animation is killed. The next OnEnable works out from storage what still has to
// be shown.
void SeasonPassScreenUI::OnDisable() {
  m_isHidden = true;
  SetListening(true);
  _triggers.clear();
  if (_isAnimating) {
    if (SeasonPassDataSource::Xp* xp = XpSource()) xp->KillAnimation(true);
    _isAnimating = false;
  }
  SetHighlightOverlay(false);
}

// Both systems were given a bare this pointer, so the registrations have to end with the object.
void SeasonPassScreenUI::OnDestroy() {
  if (_seasonPassSystem) _seasonPassSystem->RemoveListener(this);
  if (_authenticationSystem) _authenticationSystem->RemoveListener(this);
  m_scrollTween.Kill(false);
}

// --- population ---------------------------------------------------------------------------------

void SeasonPassScreenUI::OnLevelsPopulated() {
  _areLevelsInitialised = true;
  CacheLevelNotches();
  CheckInitialised();
}

void SeasonPassScreenUI::OnSlotRewardsPopulated() {
  ++_slotRewardsInitialised;
  CheckInitialised();
}

// Levels and rails may report in either order. With two rails, the levels and one rail return here
// and the second rail passes. A further report passes again and redoes the caches and the scroll,
// but not the spinner's fade.
void SeasonPassScreenUI::CheckInitialised() {
  if (!_areLevelsInitialised || _slotRewardsInitialised < static_cast<std::int32_t>(_railSlotRewardsRoots.size())) return;
  const bool first = !_isScreenInitialised;
  _isScreenInitialised = true;
  if (first)
    if (Platform::UI::CanvasGroup* spinner = _seasonPassLoadingSpinner.Get()) {
      // The tween's callbacks hold a Ref and not the raw pointer, as the spinner may be destroyed
      // before the fade ends; they test it before use.
      Platform::Ref<Platform::UI::CanvasGroup> ref = spinner;
      Platform::Tweening::Tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                                    [ref](float a) {
                                      if (ref) ref->SetAlpha(a);
                                    },
                                    0.0f, _loadingFadeAnimationDuration)
          .SetEase(_loadingFadeAnimationEase)
          .SetUpdate(true)
          .OnComplete([ref] {
            if (ref) ref->gameObject().SetActive(false);
          });
    }
  CheckCompletionState();
  // Has to come before the triggers are checked: with an empty cache CanAnimateNewRewards and
  // ActivatedFirstTimeFlow both answer false, and nothing would be queued for them.
  CacheSlotRewards();
  // An open highlight keeps its scroll position, so neither the scroll nor the trigger check that
  // follows it is started here.
  if (!IsHighlightOn())
    ScrollToCurrentLevel(false, [this] {
      UpdateScrollElements(_isHorizontalLayout ? 0.0f : 1.0f);
      CheckAllTriggers(0.0f);
    });
}

// --- completion ---------------------------------------------------------------------------------

void SeasonPassScreenUI::CheckCompletionState() {
  const auto pass = Pass();
  const auto status = pass ? std::optional(SeasonPassDataSource::StatusAt(*pass)) : std::nullopt;
  // The content is switched on at the first check that finds the pass past ComingSoon. Later
  // checks leave it alone.
  if (!firstTimeLaunchDone && status && *status != SP::SeasonPassDataV2::Status::ComingSoon) {
    if (Platform::GameObject* content = _seasonPassContentObj.Get(); content && !content->activeSelf())
      content->SetActive(true);
    firstTimeLaunchDone = true;
  }
  const bool completed = pass && pass->Config && pass->CurrentLevel() >= pass->TotalLevels();
  // Completion wins over expiry: level 30 of 30 on an expired pass shows the completed texts,
  // level 12 of 30 the ended ones. Without a pass both flags are false, since an empty optional
  // equals no status, and the active blocks stay on.
  const bool ended = !completed && status == SP::SeasonPassDataV2::Status::Expired;
  SetActive(_passActiveBlock, !completed && !ended);
  SetActive(_xpProgressionBlock, !completed && !ended);
  SetActive(_passCompletedBlock, completed || ended);
  if (completed || ended) {
    if (Platform::UI::Text* title = _passCompletedTitle.Get())
      title->SetText((completed ? _passCompletedTitleLoc : _passEndedTitleLoc).ToString());
    if (Platform::UI::Text* subtitle = _passCompletedSubtitle.Get())
      subtitle->SetText((completed ? _passCompletedSubtitleLoc : _passEndedSubtitleLoc).ToString());
  }
  if (Platform::Behaviour* animator = _passCompletedTitleAnimator.Get()) animator->SetEnabled(completed);
  UpdateScrollSize(pass.get());
}

// --- triggers -----------------------------------------------------------------------------------

void SeasonPassScreenUI::SetIsAnimating(bool value) {
  // Bound values stop following the system while the screen animates them.
  if (value) SetListening(false);
  // Collapsing is tied to the change from idle to animating, because the flag can be raised twice
  // in a row: CheckFirstTimeFlow does so before its popup and again after it. Passing false does
  // not bring listening back; DoneAnimation and OnDisable do that.
  const bool changed = _isAnimating != value;
  _isAnimating = value;
  if (SeasonPassClaimAll* claimAll = _seasonPassClaimAll.Get(); value && changed && claimAll && claimAll->IsExpanded())
    claimAll->Collapse(true);
}

// Rebuilds the queue from the present state, so calling it repeatedly does not pile up triggers.
// The order of the three tests is the order of play. They are not mere questions:
// CanAnimateNewRewards also moves the shown XP back or stores the seen XP.
void SeasonPassScreenUI::CheckAllTriggers(float delay) {
  if (!IsActive()) return;
  _triggers.clear();
  if (HasCancelledClaimRewards()) Queue(&SeasonPassScreenUI::ShowCancelledClaimRewards);
  if (CanAnimateNewRewards()) Queue(&SeasonPassScreenUI::AnimateNewRewards);
  if (CanAnimateFirstTimeFlow()) Queue(&SeasonPassScreenUI::CheckFirstTimeFlowTrigger);
  // A check still waiting from an earlier call is dropped, so that it cannot start a trigger
  // before the new delay is over.
  StopCoroutine(m_triggerCheck);
  m_triggerCheck = StartCoroutine(CheckTriggersAfter(delay));
}

void SeasonPassScreenUI::Queue(void (SeasonPassScreenUI::*trigger)()) {
  if (!trigger || std::find(_triggers.begin(), _triggers.end(), trigger) != _triggers.end()) return;
  _triggers.push_back(trigger);
}

// On real time: the overlay holds the game's clock at 0 while the screen is open, and a wait
// on it would never end, leaving the queued triggers unplayed.
Platform::Routine SeasonPassScreenUI::CheckTriggersAfter(float realSeconds) {
  if (realSeconds > 0.0f) co_await Platform::WaitForSecondsRealtime{realSeconds};
  CheckQueuedTriggers(true);
}

// Used between two chained triggers, where _isAnimating is still true. It passes false for that
// reason; with true the check would return and the rest of the queue would stall.
Platform::Routine SeasonPassScreenUI::WaitThenCheckQueued(float realSeconds) {
  co_await Platform::WaitForSecondsRealtime{realSeconds};
  CheckQueuedTriggers(false);
}

void SeasonPassScreenUI::CheckQueuedTriggers(bool checkIsAnimating) {
  // A refused check keeps the queue as it is and does not try again by itself; a later
  // DoneAnimation, popup confirmation or CheckAllTriggers has to call again.
  if (!IsActive() || _triggers.empty() || IsHighlightOn() || (checkIsAnimating && _isAnimating)) return;
  ScreenManager* screens = ScreenManager::Instance();
  if (screens && screens->IsScreenActive(ScreenType::InfoPopup)) return;
  auto trigger = _triggers.front();
  // Taken off before the call, since a trigger can reach DoneAnimation at once and that method
  // judges by what is left in the queue.
  _triggers.pop_front();
  (this->*trigger)();
}

// Three ways on: if something else has already cleared the flag, the next trigger is tried now; if
// triggers wait, the flag stays up through a short pause; if none wait, the flag drops. Listening
// returns only with an empty queue, so bound values do not jump ahead between two animations.
void SeasonPassScreenUI::DoneAnimation() {
  if (SeasonPassDataSource* source = Source()) source->AnimationSpeed.SetValue(1.0f);
  if (_triggers.empty()) SetListening(true);
  if (!_isAnimating)
    CheckQueuedTriggers(true);
  else if (!_triggers.empty())
    StartCoroutine(WaitThenCheckQueued(AnimationBuffer));
  else
    _isAnimating = false;
}

// Total XP needed to reach a level. With requirements of 100, 150 and 200, level 2 gives 250, and
// level 0 or a missing pass gives 0.
std::int64_t SeasonPassScreenUI::GetXp(std::int32_t level) const {
  const auto pass = Pass();
  if (!pass || level < 1) return 0;
  std::int64_t total = 0;
  for (std::int32_t i = 1; i <= level; ++i) total += pass->GetXpRequirementForLevel(i);
  return total;
}

// Moves the display back to what the player saw last, or records what is seen now.
bool SeasonPassScreenUI::CanAnimateNewRewards() {
  const auto pass = Pass();
  SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr;
  // Leaving here does not touch the seen XP, so a check made before the rewards are cached cannot
  // mark progress as seen that was not shown.
  if (!pass || !storage || !pass->UserProgress || _cachedSlotRewards.empty()) return false;
  const std::int32_t level = pass->CurrentLevel();
  const std::int64_t xp = pass->CurrentXP();
  const auto& lastSeen = storage->LastSeenXp();
  // With no stored value there is nothing to compare, so the first visit records the XP and plays
  // nothing.
  if (lastSeen && *lastSeen < xp && static_cast<std::int32_t>(_cachedSlotRewards.size()) >= level) {
    // The replay goes back no further than the threshold of the level before the current one. At
    // level 5 with 100 XP a level and 120 last seen, it starts from max(400, 120) = 400.
    const std::int64_t startXp = std::max<std::int64_t>(GetXp(std::max(level - 1, 0)), *lastSeen);
    // Switched off before the older XP is shown, or an update from the system could overwrite it
    // with the current value.
    SetListening(false);
    if (SeasonPassDataSource::Xp* source = XpSource()) source->UpdateXp(startXp, true);
    ScrollToLevel(pass->GetLevel(startXp), ScrollFocusType::None, nullptr);
    return true;
  }
  storage->SetLastSeenXp(static_cast<std::int32_t>(xp));
  return false;
}

void SeasonPassScreenUI::AnimateNewRewards() {
  const auto pass = Pass();
  SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr;
  if (!pass || !storage) return;
  SetIsAnimating(true);
  LevelAnimation& a = m_levelAnimation;
  a.endLevel = pass->CurrentLevel();
  a.endXp = pass->CurrentXP();
  // Worked out afresh, because XP may have been gained while the trigger waited in the queue.
  // Without a stored value the start falls back to the end XP.
  a.startXp = std::max<std::int64_t>(storage->LastSeenXp().value_or(static_cast<std::int32_t>(a.endXp)),
                                     GetXp(std::max(a.endLevel - 1, 0)));
  a.startLevel = pass->GetLevel(a.startXp);
  if (SeasonPassDataSource::Xp* source = XpSource()) source->UpdateXp(a.startXp, true);
  // At least 1, as XP gained within a single level gives a difference of 0 and this count is a
  // divisor below and in CurveTimeOfLevel.
  a.levels = std::max(a.endLevel - a.startLevel, 1);
  // Share of the way from the shortest to the longest duration. If the two level counts were 1 and
  // 11, 6 levels would give 5 / 10 = 0.5, a total halfway between; counts outside the range are
  // held to its ends.
  const float span = std::clamp(static_cast<float>(a.levels - LevelRewardAnimationMinDurationLevelCount) /
                                    static_cast<float>(LevelRewardAnimationMaxDurationLevelCount -
                                                       LevelRewardAnimationMinDurationLevelCount),
                                0.0f, 1.0f);
  a.total = LevelRewardAnimationMinDuration + (LevelRewardAnimationMaxDuration - LevelRewardAnimationMinDuration) * span;
  // The scroll covers the whole way in one tween of a.total seconds, while AnimateLevel fills the
  // bar step by step. Both rest on the same curve and total, which keeps them together.
  ScrollToLevel(a.startLevel, a.endLevel, ScrollFocusType::None, &_scrollThroughUnlockedLevelsCurve, a.total, nullptr);
  a.elapsed = 0.0f;
  a.perLevel = a.total / static_cast<float>(a.levels);
  AnimateLevel(a.startLevel);
}

// One level's share of the bar ends when the scroll passes that level, and the seen XP
// advances with it, so an interrupted animation is not replayed from its start.
void SeasonPassScreenUI::AnimateLevel(std::int32_t level) {
  LevelAnimation& a = m_levelAnimation;
  SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr;
  SeasonPassDataSource::Xp* source = XpSource();
  SeasonPassDataSource* data = Source();
  // Ends through DoneAnimation and not a bare return, so that the animating flag and the queue are
  // dealt with.
  if (!storage || !source || !data) {
    DoneAnimation();
    return;
  }
  const std::int32_t next = std::min(level + 1, a.endLevel);
  // The first step may begin inside a level: with a threshold of 200 and a start of 230 the bar
  // runs from 230, later steps from the threshold.
  const std::int64_t from = std::max(GetXp(level), a.startXp);
  // The last stretch runs to the real end XP, which may lie beyond the threshold of the end level,
  // and takes a fixed second at normal speed. It is also the whole animation when the start level
  // equals the end level.
  if (next == a.endLevel) {
    storage->SetLastSeenXp(static_cast<std::int32_t>(a.endXp));
    source->AnimateXpAmount(static_cast<std::int32_t>(from), static_cast<std::int32_t>(a.endXp), 1.0f,
                            [this] { DoneAnimation(); });
    data->AnimationSpeed.SetValue(1.0f);
    return;
  }
  const std::int64_t to = GetXp(next);
  storage->SetLastSeenXp(static_cast<std::int32_t>(to));
  // Moment at which the scroll reaches the next level, counted from the start. With a total of 4 s
  // and a curve time of 0.5, t is 2; if 1.5 s are used up, the step lasts 0.5 s, and at 1 s per
  // level the speed becomes 2.
  const float t = a.total * CurveTimeOfLevel(next);
  // The floor keeps the division below defined when the curve puts two levels at the same moment.
  const float step = std::max(t - a.elapsed, 1e-3f);
  data->AnimationSpeed.SetValue(a.perLevel / step);
  source->AnimateXpAmount(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to), step,
                          [this, next] { AnimateLevel(next); });
  a.elapsed = t;
}

// Inverts the scroll curve by halving the interval until its value is within 1e-5 of the wanted
// share. This relies on a curve that rises from 0 to 1; if no point matches, the last midpoint is
// returned after 1000 rounds.
float SeasonPassScreenUI::CurveTimeOfLevel(std::int32_t level) const {
  const LevelAnimation& a = m_levelAnimation;
  // Share of the levels passed: from level 2 to 6 there are 4, so level 3 gives (3 + 4 - 6) / 4 =
  // 0.25.
  const float f = static_cast<float>(level + a.levels - a.endLevel) / static_cast<float>(a.levels);
  float lo = 0.0f, hi = 1.0f, mid = 0.5f;
  for (int i = 0; i < 1000; ++i) {
    mid = lo + (hi - lo) / 2.0f;
    const float value = _scrollThroughUnlockedLevelsCurve.Evaluate(mid);
    if (std::fabs(value - f) <= 1e-5f) break;
    if (value < f)
      lo = mid;
    else
      hi = mid;
  }
  return mid;
}

// --- interrupted claims and the first-time flow --------------------------------------------------

bool SeasonPassScreenUI::HasCancelledClaimRewards() const {
  ScreenManager* screens = ScreenManager::Instance();
  // While the reward display is open its claim still counts as being shown, so the stored list is
  // not treated as cut off.
  if (screens && screens->IsScreenActive(ScreenType::SeasonPassRewardDisplay)) return false;
  SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr;
  const auto& cancelled = storage ? storage->CancelledClaimRewards() : std::nullopt;
  return cancelled && !cancelled->empty();
}

// Claims granted while their display was cut off (the game closed meanwhile) are shown once;
// the list is emptied at once, whether or not the player confirms the notice.
void SeasonPassScreenUI::ShowCancelledClaimRewards() {
  SP::SeasonPassStorage* storage = _seasonPassSystem ? _seasonPassSystem->Storage() : nullptr;
  if (!Pass() || !storage) return;
  // Copied by value, because the next statement empties the stored list and the loop still needs
  // the ids.
  const std::vector<SP::SeasonPassStorage::SlotRewardId> taken = storage->CancelledClaimRewards().value_or(
      std::vector<SP::SeasonPassStorage::SlotRewardId>{});
  storage->SetCancelledClaimRewards(std::vector<SP::SeasonPassStorage::SlotRewardId>{});
  std::vector<Platform::Ref<Platform::GameObject>> items;
  for (const auto& id : taken) {
    Platform::GameObject* item = Platform::Object::Instantiate(_cancelledClaimRewardTemplate);
    if (!item) continue;
    if (auto* basic = item->GetComponent<SeasonPassSlotRewardBasicUI>()) basic->SetSlotReward(id);
    items.push_back(item);
  }
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  Platform::Ref<SeasonPassScreenUI> self = this;
  auto ok = [self] {
    if (ScreenManager* s = ScreenManager::Instance()) s->PopScreen();
    // This trigger does not pass through DoneAnimation, so the confirmation itself moves the queue
    // on. The Ref covers a screen destroyed while the notice was open.
    if (self) self->CheckQueuedTriggers(true);
  };
  screens->PushScreen(ScreenType::InfoItemsPopup,
                      std::make_shared<InfoItemsPopupScreen::InfoItemsPopupParam>(
                          InfoPopupScreen::InfoPopupParam(
                              "", "A previous reward claim was cancelled, but the rewards were successfully claimed!",
                              screens->OK.ToString(), "", ok, nullptr, "rewards_claim_cancelled", "", false, false),
                          std::move(items)),
                      nullptr, "push");
}

// Stops at the first slot that agrees and does not ask the rest, so one call highlights at most
// one slot.
bool SeasonPassScreenUI::ActivatedFirstTimeFlow(bool highlight) {
  for (const auto& row : _cachedSlotRewards)
    for (const auto& slot : row)
      if (SeasonPassSlotRewardClaimUI* s = slot.Get(); s && s->CheckFirstTimeFlow(highlight)) return true;
  return false;
}

bool SeasonPassScreenUI::CanAnimateFirstTimeFlow() {
  return _seasonPassSystem && _seasonPassSystem->ClaimableFirstTimeFlowReward() && ActivatedFirstTimeFlow(false);
}

// Called twice for one reward: the first call opens the popup, and closing it calls back with
// fromPopup set, which asks the slot for its highlight.
void SeasonPassScreenUI::CheckFirstTimeFlow(bool fromPopup) {
  if (!ActivatedFirstTimeFlow(false)) return;
  SetIsAnimating(true);
  // From the popup the slot asks for its highlight, whose step ends the animation: asked only
  // now, so a slot already in view (highlighted at once) does not leave the screen animating.
  if (fromPopup) {
    ActivatedFirstTimeFlow(true);
    return;
  }
  Platform::Ref<SeasonPassScreenUI> self = this;
  ShowPopup("You've earned a reward!", false, [self] {
    if (self) self->CheckFirstTimeFlow(true);
  });
}

void SeasonPassScreenUI::ShowPopup(const std::string& message, bool delayed, Callback onClosed) {
  StartCoroutine(ShowPopupAfter(message, delayed ? 1.0f : 0.0f, std::move(onClosed)));
}

// Message and callback are taken by value because the coroutine goes on after the caller's
// arguments are gone.
Platform::Routine SeasonPassScreenUI::ShowPopupAfter(std::string message, float realSeconds, Callback onClosed) {
  if (realSeconds > 0.0f) co_await Platform::WaitForSecondsRealtime{realSeconds};
  ScreenManager* screens = ScreenManager::Instance();
  // Tested after the wait, as the screen may have been hidden meanwhile; the popup is then not
  // pushed and onClosed is not called.
  if (!IsActive() || !screens) co_return;
  // Given to the popup for both of its callbacks, so onClosed runs either way. The pop comes first
  // because CheckQueuedTriggers refuses to start anything while this popup is active.
  auto close = [onClosed] {
    if (ScreenManager* s = ScreenManager::Instance()) s->PopScreen();
    if (onClosed) onClosed();
  };
  screens->PushScreen(ScreenType::InfoPopup,
                      std::make_shared<InfoPopupScreen::InfoPopupParam>("", message, screens->OK.ToString(), "", close, close,
                                                                        "season_pass_popup", "", true, false),
                      nullptr, "push");
}

// --- highlight, back button, closing ------------------------------------------------------------

bool SeasonPassScreenUI::SetHighlightOverlay(bool active, std::optional<std::int32_t> scrollToLevel) {
  Platform::UI::Image* overlay = _highlightOverlay.Get();
  ScreenManager* screens = ScreenManager::Instance();
  // Asking for the state already shown changes nothing and returns false, so a repeated request
  // does not count twice in the blocker below.
  if (!overlay || overlay->gameObject().activeSelf() == active) return false;
  if (active && screens && screens->IsScreenActive(ScreenType::SeasonPassRewardDisplay)) return false;
  // Counts reasons to block input: switching on takes 0 to 1 and stops scrolling and swiping,
  // switching off takes 1 to 0 and frees them. It is held at 0 from below.
  _inputBlockerFlags = std::max(0, _inputBlockerFlags + (active ? 1 : -1));
  if (Platform::UI::ScrollRect* scroll = _scroll.Get()) scroll->SetEnabled(_inputBlockerFlags == 0);
  if (InSheetMode()) _swipeToDismiss->SetEnabled(_inputBlockerFlags == 0);
  Platform::Ref<Platform::UI::Image> ref = overlay;
  // Also ends the animating state that CheckFirstTimeFlow set. With a target level it is handed to
  // ScrollToLevel as the callback, otherwise it runs at once.
  auto highlight = [this, ref, active] {
    _isAnimating = false;
    if (ref) ref->gameObject().SetActive(active);
  };
  if (scrollToLevel)
    ScrollToLevel(*scrollToLevel, ScrollFocusType::None, true, highlight);
  else
    highlight();
  return true;
}

void SeasonPassScreenUI::DisableBackButtonInputOnClaim() {
  // A second claim restarts the lock; the older coroutine would otherwise free the button too
  // early.
  StopCoroutine(backButtonDisableTimeout);
  backButtonDisableTimeout = StartCoroutine(LockBackButton());
}

// Time limit on the lock, so the button comes back even if no claim result arrives.
// OnRewardsClaimed frees it sooner.
Platform::Routine SeasonPassScreenUI::LockBackButton() {
  if (Platform::UI::Button* back = _backButton.Get()) back->SetInteractable(false);
  co_await Platform::WaitForSecondsRealtime{BackButtonLockSeconds};
  if (Platform::UI::Button* back = _backButton.Get()) back->SetInteractable(true);
}

void SeasonPassScreenUI::HideSeasonPassScreen() {
  m_isHidden = true;
  if (Platform::UI::Image* overlay = _highlightOverlay.Get()) overlay->gameObject().SetActive(false);
  const QuillarcSdk* root = QuillarcSdk::Instance();
  const bool hubApp = root && root->IsRegistrationApp() && (_isScreenInstance || InSheetMode());
  if (InSheetMode())
    gameObject().SetActive(false);
  else if (Platform::Behaviour* animator = _screenAnimator.Get())
    animator->SetEnabled(true);
  _isShowingActionSheet = false;
  if (SeasonPassCardController* card = SeasonPassCardController::Instance()) card->CheckSeasonPassHomeCardLayout();
  ScreenManager* screens = ScreenManager::Instance();
  // Pops only when this screen is on top, since PopScreen would otherwise close whatever was
  // opened over it.
  if (screens && _SDKScreen && screens->PeekScreen() == _SDKScreen.Get()) screens->PopScreen();
  // Kept loaded: the next opening enables it again with its caches.
  if (screens && !hubApp) screens->DisableScreen(ScreenType::SeasonPassScreen, false);
}

void SeasonPassScreenUI::AutoDismissSeasonPassScreen() {
  // Raised before the sheet is dismissed, so IsActive is false from here on and no trigger or
  // popup starts during the dismissal.
  m_isHidden = true;
  if (!InSheetMode()) {
    HideSeasonPassScreen();
    return;
  }
  _swipeToDismiss->DismissModal();
  SeasonPassOpenScreenUI::OnHubPassClosed().Invoke();
}

void SeasonPassScreenUI::OpenSummaryScreen() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PushScreen(ScreenType::SeasonPassCelebration, nullptr, nullptr, "push");
}

// --- listeners ----------------------------------------------------------------------------------

void SeasonPassScreenUI::OnStatusChanged(Framework::Systems::SystemStatus) {
  if (_isScreenInitialised) CheckCompletionState();
}

void SeasonPassScreenUI::OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status) { CheckCompletionState(); }

void SeasonPassScreenUI::OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) {
  if (!success || !_isScreenInitialised) return;
  // Compares addresses and not contents: the same object means refreshed data, and an equal copy
  // would count as another pass.
  if (seasonPass == Pass()) {
    CheckCompletionState();
    CheckAllTriggers(0.0f);
    return;
  }
  // Another pass: the next opening builds the track anew.
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ActuallyDestroyScreen(ScreenType::SeasonPassScreen);
}

void SeasonPassScreenUI::OnLevelUnlocked(bool success, const SP::SeasonPassLevelUnlockedResponse& response) {
  if (!success || !_isScreenInitialised || !response.LevelUnlocked()) return;
  CheckCompletionState();
  CheckAllTriggers(0.0f);
}

// The success flag is ignored on purpose of the lock: a failed claim must free the back button
// too, and the timeout is then no longer needed.
void SeasonPassScreenUI::OnRewardsClaimed(bool, const SP::ClaimRewardsPayload&, bool,
                                          const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>&) {
  if (Platform::UI::Button* back = _backButton.Get()) back->SetInteractable(true);
  StopCoroutine(backButtonDisableTimeout);
}

void SeasonPassScreenUI::OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView>) {
  if (state != Auth::AuthenticationState::SigningOut) return;
  if (Platform::UI::CanvasGroup* spinner = _seasonPassLoadingSpinner.Get()) {
    // The first fade left the spinner inactive and at alpha 0, so both have to be restored to show
    // it during sign-out.
    spinner->gameObject().SetActive(true);
    spinner->SetAlpha(1.0f);
  }
}

}  // namespace Quillarc::UI::SeasonPass
