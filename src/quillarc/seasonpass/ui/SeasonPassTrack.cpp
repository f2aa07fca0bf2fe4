// The track of the season pass screen: its size by the number of levels, the scroll position
// of a level and the one scroll tween to it, the pulse on arrival, the showcase panel's fade
// near the end and the first claimable reward for the shortcuts.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRewardsSource.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"

namespace Quillarc::UI::SeasonPass {

using DataSources::SeasonPass::SeasonPassDataSource;

namespace {

// Config and UserProgress may be null on a pass that exists, so code that reads levels or progress
// checks all three here first.
bool HasXp(const SP::SeasonPassDataV2* pass) { return pass && pass->Config && pass->UserProgress; }

// The tolerance grows with the larger value: 0.5 and 0.5000004 count as equal, because the gap of
// 4e-7 is under 5e-7. The FLT_MIN term keeps it above zero, since 0 compared with 0 would
// otherwise fail the strict less-than.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_MIN * 8.0f);
}

}  // namespace

// An entry's index equals the child's index, which FocusLevel uses as the level. A child about to
// be destroyed therefore leaves a null entry instead of being skipped, or the later notches would
// shift down by one. Without a root the previous cache stays.
void SeasonPassScreenUI::CacheLevelNotches() {
  Platform::Transform* root = _levelsRoot.Get();
  if (!root) return;
  _cachedLevelNotches.clear();
  for (int i = 0; i < root->childCount(); ++i) {
    Platform::GameObject& child = root->GetChild(i).gameObject();
    _cachedLevelNotches.push_back(child.IsDestroyPending() ? nullptr : child.GetComponent<SeasonPassLevelNotchUI>());
  }
}

// The longest rail decides; missing roots are skipped, and the result is 0 when there are none.
std::int32_t SeasonPassScreenUI::SlotRows() const {
  std::int32_t rows = 0;
  for (const auto& root : _railSlotRewardsRoots)
    if (const Platform::Transform* t = root.Get()) rows = std::max(rows, t->childCount());
  return rows;
}

// The rail lists here hold their slots in level order in both layouts: row i is child i.
void SeasonPassScreenUI::CacheSlotRewards() {
  if (_railSlotRewardsRoots.empty()) return;
  const std::int32_t rows = SlotRows();
  // The cache is kept while its row count still matches and the very first slot is alive. That one
  // slot stands for the rest, so a replaced list of the same length is noticed through its
  // destroyed first widget.
  if (static_cast<std::int32_t>(_cachedSlotRewards.size()) == rows && rows > 0 && !_cachedSlotRewards[0].empty() &&
      _cachedSlotRewards[0][0])
    return;
  // Rails of unequal length mean that row i is not filled on all of them, so the old cache stays
  // until the counts agree.
  for (const auto& root : _railSlotRewardsRoots)
    if (!root || root->childCount() != rows) return;
  _cachedSlotRewards.assign(static_cast<std::size_t>(rows), {});
  // The loaded rows are indexes into the cache just replaced, so they must be dropped with it.
  _loadedLevels.clear();
  for (std::int32_t row = 0; row < rows; ++row)
    for (const auto& root : _railSlotRewardsRoots) {
      Platform::GameObject& child = root->GetChild(row).gameObject();
      _cachedSlotRewards[static_cast<std::size_t>(row)].push_back(
          child.IsDestroyPending() ? nullptr : child.GetComponentInChildren<SeasonPassSlotRewardClaimUI>(true));
    }
}

// Only the slots around the visible part of the track take taps, so a long track keeps a
// bounded number of active widgets.
void SeasonPassScreenUI::UpdateActiveWindow(float p) {
  // Takes p as 0 at the beginning of the track and 1 at its end, in both layouts. The grid check
  // must come before CellSize is used as a divisor.
  if (!_gridLayoutGroup || _railSlotRewardsRoots.empty() || _cachedSlotRewards.empty()) return;
  const auto visible = static_cast<std::int32_t>(std::ceil(ViewportSize() / CellSize()));
  // h is the reach of the window to either side of its centre row, so at most 2h + 1 rows are
  // active. If visible plus padding is 14, h is 7 and up to 15 rows take taps.
  const std::int32_t h = (visible + ActiveSlotRewardPadding) / 2;
  const std::int32_t rows = SlotRows();
  // The centre moves linearly with p. With 50 rows, h = 7 and no left padding, p = 0 gives centre
  // 3 and rows 0 to 10, while p = 1 gives centre 46 and rows 39 to 49.
  const auto centre = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(rows - h) * p +
                                                               static_cast<float>(h / 2) - _activeSlotRewardLeftPadding));
  const std::int32_t first = std::max(0, centre - h);
  // The cache can be shorter than the rails while it waits for a rebuild, so the last row is
  // limited by both sizes.
  const std::int32_t last = std::min(centre + h, std::min(rows, static_cast<std::int32_t>(_cachedSlotRewards.size())) - 1);
  // Rows that left the window are switched off first. Walking backwards makes the erase simple: it
  // returns the position after the removed entry, and the next decrement lands on the entry before
  // it.
  for (auto it = _loadedLevels.end(); it != _loadedLevels.begin();) {
    --it;
    if (*it >= first && *it <= last) continue;
    if (static_cast<std::size_t>(*it) < _cachedSlotRewards.size())
      for (const auto& slot : _cachedSlotRewards[static_cast<std::size_t>(*it)])
        if (SeasonPassSlotRewardClaimUI* s = slot.Get()) s->SetActivator(false);
    it = _loadedLevels.erase(it);
  }
  // Rows already loaded are visited again too, so a slot that lost its activation is switched back
  // on, while the search keeps a row from being recorded twice.
  for (std::int32_t row = first; row <= last; ++row) {
    for (const auto& slot : _cachedSlotRewards[static_cast<std::size_t>(row)])
      if (SeasonPassSlotRewardClaimUI* s = slot.Get(); s && !s->IsActivated()) s->SetActivator(true);
    if (std::find(_loadedLevels.begin(), _loadedLevels.end(), row) == _loadedLevels.end()) _loadedLevels.push_back(row);
  }
}

// Measured along the scroll axis; 0 when there is no scroll view or viewport.
float SeasonPassScreenUI::ViewportSize() const {
  const Platform::UI::ScrollRect* scroll = _scroll.Get();
  const Platform::UI::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  if (!viewport) return 0.0f;
  return _isHorizontalLayout ? viewport->rect().width : viewport->rect().height;
}

void SeasonPassScreenUI::UpdateScrollSize(const SP::SeasonPassDataV2* pass) {
  Platform::UI::ScrollRect* scroll = _scroll.Get();
  Platform::UI::RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!pass || !content || !_gridLayoutGroup) return;
  // The layout is brought up to date before the size is read, and again after it is set, so that
  // scroll positions worked out next refer to the new length.
  Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  Platform::Vector2 size = content->sizeDelta();
  // With cells of 120, 50 levels and a base size of 300, the content becomes 6300 long. The other
  // axis keeps its size.
  const float length = CellSize() * static_cast<float>(pass->TotalLevels()) + _contentBaseSize;
  (_isHorizontalLayout ? size.x : size.y) = length;
  content->SetSizeDelta(size);
  Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Returns a position in the scroll view's own direction, ready for SetScrollPosition: in the
// vertical layout 1 is the top, where the track begins, hence the flip at the end.
float SeasonPassScreenUI::GetScrollPositionForLevel(std::int32_t level) const {
  const auto pass = Pass();
  if (!_gridLayoutGroup || _railSlotRewardsRoots.empty() || !HasXp(pass.get())) return 0.0f;
  const float visible = ViewportSize() / CellSize();
  const auto half = static_cast<std::int32_t>(std::floor(std::ceil(visible) / 2.0f));
  // Levels up to a stay at the beginning and levels from b on stay at the end, because half a
  // viewport lies before or after them. With 9.5 cells visible, half is 5; for 50 levels and no
  // left padding, a is 5 and b is 45, so level 25 gives 20 / 40 = 0.5.
  const float a = static_cast<float>(half) - _activeSlotRewardLeftPadding;
  const float b = static_cast<float>(pass->TotalLevels() - half);
  // With 10 levels and half = 5, a equals b and the division would be by zero; such a track rests
  // at its beginning.
  const float t = a == b ? 0.0f : std::clamp((static_cast<float>(std::max(level, 0)) - a) / (b - a), 0.0f, 1.0f);
  return _isHorizontalLayout ? t : 1.0f - t;
}

// Not flipped for the vertical layout, so it compares directly with GetScrollPositionForLevel.
float SeasonPassScreenUI::ScrollPosition() const {
  const Platform::UI::ScrollRect* scroll = _scroll.Get();
  if (!scroll) return 0.0f;
  return _isHorizontalLayout ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
}

// The value is passed on unclamped, since an ease curve may carry it a little past either end.
void SeasonPassScreenUI::SetScrollPosition(float value) {
  Platform::UI::ScrollRect* scroll = _scroll.Get();
  if (!scroll) return;
  if (_isHorizontalLayout)
    scroll->SetHorizontalNormalizedPosition(value);
  else
    scroll->SetVerticalNormalizedPosition(value);
  // A disabled scroll view reports no change.
  if (!scroll->enabled()) UpdateScrollElements(value);
}

// --- scrolling ----------------------------------------------------------------------------------

void SeasonPassScreenUI::ScrollToLevel(std::int32_t level, ScrollFocusType focus, bool animate, Callback onComplete) {
  // An empty duration lets ScrollCore derive one from the distance; 0 asks for a jump on the next
  // frame.
  ScrollCore(level, focus, nullptr, animate ? std::nullopt : std::optional(0.0f), std::move(onComplete));
}

void SeasonPassScreenUI::ScrollToLevel(std::int32_t level, Callback onComplete) {
  ScrollCore(level, ScrollFocusType::None, nullptr, 0.0f, std::move(onComplete));
}

void SeasonPassScreenUI::ScrollToLevel(std::int32_t level, ScrollFocusType focus, Callback onComplete) {
  ScrollCore(level, focus, nullptr, 0.0f, std::move(onComplete));
}

void SeasonPassScreenUI::ScrollToLevel(std::int32_t startLevel, std::int32_t endLevel, ScrollFocusType focus,
                                       const Platform::AnimationCurve* curve, std::optional<float> duration,
                                       Callback onComplete) {
  // Jumps to startLevel, then starts the second scroll from the jump's callback. The curve is held
  // as a pointer until then, so it must outlive this call by at least that frame.
  ScrollCore(startLevel, ScrollFocusType::None, nullptr, 0.0f,
             [this, endLevel, focus, curve, duration, onComplete = std::move(onComplete)]() mutable {
               ScrollCore(endLevel, focus, curve, duration, std::move(onComplete));
             });
}

// Without pass data nothing scrolls and onComplete is not called.
void SeasonPassScreenUI::ScrollToCurrentLevel(bool animate, Callback onComplete) {
  const auto pass = Pass();
  if (!HasXp(pass.get())) return;
  ScrollToLevel(pass->CurrentLevel(), animate ? ScrollFocusType::Notch : ScrollFocusType::None, animate,
                std::move(onComplete));
}

// All the ScrollToLevel overloads end here. onComplete may run before this returns, when there is
// nothing to scroll, or on a later frame.
void SeasonPassScreenUI::ScrollCore(std::int32_t level, ScrollFocusType focus, const Platform::AnimationCurve* curve,
                                    std::optional<float> duration, Callback onComplete) {
  auto done = [&onComplete] {
    if (onComplete) onComplete();
  };
  // 1.-4.
  if (!_scroll) return done();
  const float target = GetScrollPositionForLevel(level);
  const float current = ScrollPosition();
  // Already at the target: completes at once, without a pulse.
  if (Approximately(target, current)) return done();
  // With no progress to place, the track goes to its beginning, which is 0 horizontally and 1
  // vertically.
  if (!HasXp(Pass().get())) {
    SetScrollPosition(_isHorizontalLayout ? 0.0f : 1.0f);
    return done();
  }
  // 5.-6.
  m_scrollTween.Kill(false);
  // The running tween has to stop before either path below, or it would go on writing its own
  // position over the new one.
  if (duration && *duration <= 0.0f) {
    StartCoroutine(InstantScroll(target, focus, level, std::move(onComplete)));
    return;
  }
  // 7.-8. One tween on real time; the pulse comes just before arrival.
  _hasAnimatedScrollSinceStart = true;
  const Platform::AnimationCurve ease = curve ? *curve : _scrollToLevelCurve;
  // The time grows with the distance: going from 0.2 to 0.7 lands halfway between the minimum and
  // maximum duration. Distances above 1 count as 1.
  const float seconds = duration.value_or(ScrollDurationMin +
                                          (ScrollDurationMax - ScrollDurationMin) * std::min(std::fabs(current - target), 1.0f));
  struct Run {
    float elapsed = 0.0f;
    ScrollFocusType focus;
    float value;
  };
  // The tween's callbacks outlive this call, so they share the state through pointers. Setting
  // focus to None inside it also marks the pulse as done.
  auto run = std::make_shared<Run>(Run{0.0f, focus, current});
  // Shared because two endings need the same callback: normal completion and the early stop on
  // overshoot.
  auto finish = std::make_shared<Callback>(std::move(onComplete));
  m_scrollTween = Platform::Tweening::Tween::To([run] { return run->value; }, [run](float v) { run->value = v; }, target, seconds)
                      .SetEase(ease)
                      .SetUpdate(true)
                      .SetId(ScrollTrackTweenId)
                      .SetTarget(this)
                      .OnUpdate([this, run, finish, level, seconds] {
                        run->elapsed += Platform::Time::unscaledDeltaTime();
                        // With a duration of 1 second and an offset of 0.2, the pulse fires on the
                        // first update past 0.8 seconds. A scroll shorter than the offset pulses
                        // on its first update.
                        if (run->focus != ScrollFocusType::None && run->elapsed > seconds - ScrollLevelHighlightOffset) {
                          FocusLevel(level, run->focus);
                          run->focus = ScrollFocusType::None;
                        }
                        SetScrollPosition(run->value);
                        // A small overshoot from the ease is let through. Beyond the padding the
                        // tween is stopped, and the callback is called here in place of
                        // OnComplete.
                        if (run->value < -ScrollOvershootPadding || run->value > 1.0f + ScrollOvershootPadding) {
                          m_scrollTween.Kill(false);
                          if (*finish) (*finish)();
                        }
                      })
                      .OnComplete([finish] {
                        if (*finish) (*finish)();
                      });
}

// The parameters are taken by value because they must survive the wait. The position is set before
// onComplete runs, which the two-stage ScrollToLevel relies on to start from the right place.
Platform::Routine SeasonPassScreenUI::InstantScroll(float target, ScrollFocusType focus, std::int32_t level,
                                                    Callback onComplete) {
  co_await Platform::WaitForNextFrame{};
  SetScrollPosition(target);
  if (focus != ScrollFocusType::None) FocusLevel(level, focus);
  if (onComplete) onComplete();
}

// focus is a set of bits, so both parts can pulse. Notches are indexed from level 0 but slot rows
// from level 1: level 7 pulses notch 7 and row 6, and level 0 has no row. Claimed slots are left
// out.
void SeasonPassScreenUI::FocusLevel(std::int32_t level, ScrollFocusType focus) {
  const auto flags = static_cast<std::int32_t>(focus);
  if ((flags & static_cast<std::int32_t>(ScrollFocusType::Notch)) && level >= 0 &&
      static_cast<std::size_t>(level) < _cachedLevelNotches.size())
    if (SeasonPassLevelNotchUI* notch = _cachedLevelNotches[static_cast<std::size_t>(level)].Get()) notch->ScrollFocus();
  if ((flags & static_cast<std::int32_t>(ScrollFocusType::Rewards)) && level >= 1 &&
      static_cast<std::size_t>(level - 1) < _cachedSlotRewards.size())
    for (const auto& slot : _cachedSlotRewards[static_cast<std::size_t>(level - 1)])
      if (SeasonPassSlotRewardClaimUI* s = slot.Get(); s && s->SlotReward() && !s->SlotReward()->IsClaimed) s->ScrollFocus();
}

void SeasonPassScreenUI::OnScroll(Platform::Vector2 position) { UpdateScrollElements(_isHorizontalLayout ? position.x : position.y); }

// A press on the track takes over from the automatic scroll. While the scroll view is disabled,
// presses do not interrupt it.
void SeasonPassScreenUI::OnScrollPressed() {
  const Platform::UI::ScrollRect* scroll = _scroll.Get();
  if (scroll && scroll->enabled()) m_scrollTween.Kill(false);
}

void SeasonPassScreenUI::ScrollToBeginning(bool animate) { ScrollToLevel(0, ScrollFocusType::None, animate, nullptr); }

// The last level lies past the point where the position is clamped, so the track comes to rest at
// its far end.
void SeasonPassScreenUI::ScrollToEnd(bool animate) {
  if (const auto pass = Pass()) ScrollToLevel(pass->TotalLevels(), ScrollFocusType::None, animate, nullptr);
}

void SeasonPassScreenUI::ScrollToCurrentShowcaseReward(bool animate) {
  SeasonPassDataSource* source = SeasonPassDataSource::Instance();
  SeasonPassDataSource::Rewards* rewards = source ? source->GetRewardsSource() : nullptr;
  if (!rewards) return;
  ScrollToLevel(rewards->GetCurrentShowcaseLevel(), animate ? ScrollFocusType::Rewards : ScrollFocusType::None, animate,
                nullptr);
}

void SeasonPassScreenUI::ScrollToFirstUnclaimedReward(bool animate) {
  if (const auto slot = FirstUnclaimedReward())
    ScrollToLevel(slot->Level, animate ? ScrollFocusType::Rewards : ScrollFocusType::None, animate, nullptr);
}

// With the highlight on, the call does nothing and onComplete is not called.
void SeasonPassScreenUI::ScrollToCurrentLevelIfUnhighlighted(bool animate, Callback onComplete) {
  if (!IsHighlightOn()) ScrollToCurrentLevel(animate, std::move(onComplete));
}

// --- queries ------------------------------------------------------------------------------------

std::shared_ptr<SP::SeasonPassSlotRewardV2> SeasonPassScreenUI::FirstUnclaimedReward() const {
  const auto pass = Pass();
  if (!HasXp(pass.get()) || pass->Rails.empty()) return nullptr;
  // Level comes before rail: a claimable reward at level 3 on a lower-priority rail wins over one
  // at level 5 on the first. Rail priority decides within a level, and rails that are not owned
  // are skipped.
  for (std::int32_t level = 0; level <= pass->TotalLevels(); ++level)
    for (const auto type : RailRewardPriorty) {
      const auto rail = pass->GetRail(type);
      if (!rail || !rail->IsOwned) continue;
      for (const auto& slot : rail->SlotRewards)
        if (slot && slot->Level == level && slot->CanClaim) return slot;
    }
  return nullptr;
}

// A plain share of the levels, so level 10 of 50 gives 0.2; unlike GetScrollPositionForLevel it
// ignores the viewport. The result is 0 both for a reward at level 0 and for none.
float SeasonPassScreenUI::UnclaimedRewardNormalizedPosition() const {
  const auto pass = Pass();
  const auto slot = FirstUnclaimedReward();
  if (!slot || !pass || pass->TotalLevels() <= 0) return 0.0f;
  return std::clamp(static_cast<float>(slot->Level) / static_cast<float>(pass->TotalLevels()), 0.0f, 1.0f);
}

float SeasonPassScreenUI::ShowcaseRewardFadeStartNormalized() {
  // Worked out once and then kept. The 0 returned without a pass is not stored, so a later call
  // can still compute the real value.
  if (!_showcaseRewardFadeStartNormalized) {
    const auto pass = Pass();
    if (!pass || pass->TotalLevels() <= 0) return 0.0f;
    const auto total = static_cast<float>(pass->TotalLevels());
    _showcaseRewardFadeStartNormalized = (total - ShowcaseRewardFadeStart) / total;
  }
  return *_showcaseRewardFadeStartNormalized;
}

// Kept in the same way as the fade's start; for 50 levels, two levels before the end is 0.96.
float SeasonPassScreenUI::ShowcaseRewardFadeEndNormalized() {
  if (!_showcaseRewardFadeEndNormalized) {
    const auto pass = Pass();
    if (!pass || pass->TotalLevels() <= 0) return 0.0f;
    const auto total = static_cast<float>(pass->TotalLevels());
    _showcaseRewardFadeEndNormalized = (total - ShowcaseRewardFadeEnd) / total;
  }
  return *_showcaseRewardFadeEndNormalized;
}

// The showcase panel stays until five levels before the end and is gone two levels before it.
void SeasonPassScreenUI::UpdateScrollElements(float position) {
  // Turns the vertical position round, so that p grows from the beginning to the end in both
  // layouts.
  const float p = _isHorizontalLayout ? position : 1.0f - position;
  // Comes before the panel check, so slots are switched on and off even when a panel is missing.
  UpdateActiveWindow(p);
  Platform::UI::CanvasGroup* showcase = _showcaseRewards.Get();
  Platform::UI::CanvasGroup* unclaimed = _unclaimedRewards.Get();
  if (!showcase || !unclaimed) return;
  const float start = ShowcaseRewardFadeStartNormalized();
  const float end = ShowcaseRewardFadeEndNormalized();
  // With start 0.9 and end 0.96, p = 0.93 gives -0.03 / -0.06 = 0.5. Before the start the clamp
  // holds 1, and past the end 0. Without a pass both bounds are 0, and the equality test avoids
  // dividing by zero.
  const float alpha = start == end ? 0.0f : std::clamp((p - end) / (start - end), 0.0f, 1.0f);
  showcase->SetAlpha(alpha);
  for (const auto& fadable : _showcaseRewardFadables)
    if (Platform::UI::Graphic* graphic = fadable.Get()) {
      // The colour is read back first so that only its alpha changes.
      Platform::Color colour = graphic->color();
      colour.a = alpha;
      graphic->SetColor(colour);
    }
  // A panel at alpha 0 would still catch taps meant for the track under it. The unclaimed panel's
  // alpha is only read here, not set.
  for (Platform::UI::CanvasGroup* group : {showcase, unclaimed}) {
    const bool shown = group->alpha() > 0.0f;
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
  }
}

}  // namespace Quillarc::UI::SeasonPass
