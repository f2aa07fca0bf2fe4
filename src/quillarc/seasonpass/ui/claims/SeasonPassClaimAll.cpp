/*
 * Handles a claim of all waiting rewards and the panel's change between header size and full size.
 * ClaimAll pushes the reward display, starts listening to the season pass system and sends the
 * claim; OnRewardsClaimed later ends the listening and hands the result to that same display. The
 * bound value HasMultipleUnclaimedRewards shows or hides the panel, and a coroutine measures the
 * header before collapsing to it. Both directions go through ExpandOrCollapse, which flips
 * _expanded first and then moves towards the new state.
 */
#include "quillarc/seasonpass/ui/claims/SeasonPassClaimAll.hpp"

#include <algorithm>

#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void SeasonPassClaimAll::RegisterBindableMembers() {
  using M = Tessarine::DataBinding::BindableMembers;
  // The binding reads through the OrFalse getter, since the stored optional has no bool to give
  // before its first write.
  M::Register<SeasonPassClaimAll>("SeasonPassClaimAll",
                                  {M::Property("HasMultipleUnclaimedRewards", &SeasonPassClaimAll::HasMultipleUnclaimedRewardsOrFalse,
                                               &SeasonPassClaimAll::SetHasMultipleUnclaimedRewards)});
}

void SeasonPassClaimAll::Start() {
  // Inside the screen's template the panel and the screen find each other.
  if (!_seasonPassScreen) _seasonPassScreen = GetComponentInParent<SeasonPassScreenUI>(true);
  // Fills an empty link only, so a panel already set on the screen is kept.
  if (SeasonPassScreenUI* screen = _seasonPassScreen.Get(); screen && !screen->_seasonPassClaimAll)
    screen->_seasonPassClaimAll = this;
  // The click handlers test a Ref instead of capturing the raw pointer, in case a button outlives
  // the panel.
  Platform::Ref<SeasonPassClaimAll> self = this;
  if (Platform::UI::Button* header = _headerButton.Get())
    header->onClick().Add([self] {
      if (self) self->ExpandOrCollapse();
    });
  if (Platform::UI::Button* claim = _claimAllButton.Get())
    claim->onClick().Add([self] {
      if (self) self->ClaimAll();
    });
}

void SeasonPassClaimAll::OnDisable() { Listen(false); }

void SeasonPassClaimAll::OnDestroy() {
  Listen(false);
  // Kill(false) stops the tweens where they are, without jumping to their end values.
  for (auto& tween : m_tweens) tween.Kill(false);
}

// Repeated calls with the same value change nothing, so a listener is not added or removed twice.
// The system that took the listener is kept in m_system, and the removal goes to that one even if
// a new search would find another. When no system is found m_listening stays false, and a later
// call can try again.
void SeasonPassClaimAll::Listen(bool on) {
  if (on == m_listening) return;
  if (on) {
    m_system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
    if (!m_system) return;
    m_system->AddListener(this);
  } else if (m_system) {
    m_system->RemoveListener(this);
  }
  m_listening = on;
}

// --- claiming -----------------------------------------------------------------------------------

void SeasonPassClaimAll::ClaimAll() {
  auto system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  const auto pass = system ? system->CurrentSeasonPass() : nullptr;
  // A set m_activeDisplay means that an earlier claim still waits for its answer, so a second
  // press is ignored until OnRewardsClaimed clears it.
  if (!pass || pass->Rails.empty() || !pass->HasUnclaimedRewards() || m_activeDisplay) return;
  // What the system will claim is its own choice; this list only clears the stored notice.
  std::vector<std::shared_ptr<SP::SeasonPassSlotRewardV2>> collected;
  for (const auto& [id, rail] : pass->Rails)
    if (rail && rail->IsOwned)
      for (const auto& slot : rail->SlotRewards)
        if (slot && slot->CanClaim) collected.push_back(slot);
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  screens->PushScreen(ScreenType::SeasonPassRewardDisplay, nullptr, nullptr, "push");
  bool active = false;
  SeasonPassRewardDisplayUI* display = screens->GetScreen<SeasonPassRewardDisplayUI>(ScreenType::SeasonPassRewardDisplay, active);
  // The display is looked up straight after the push; if it cannot be found, the method ends here
  // and no claim is sent.
  if (!display) return;
  m_activeDisplay = display;
  // The close handler keeps the collected slots alive but holds the system weakly, so a display
  // left open does not prolong the system's life.
  std::weak_ptr<SP::ISeasonPassSystemV2> weak = system;
  display->OnClosedByButton.push_back([weak, collected] {
    auto s = weak.lock();
    if (SP::SeasonPassStorage* storage = s ? s->Storage() : nullptr) storage->RemoveCancelledClaimRewards(collected);
  });
  display->PrepareClaimRewards(nullptr, nullptr);
  // Listening starts after m_activeDisplay is set and before the request goes out, so that even an
  // answer given during ClaimAllRewardsAsync finds its listener and its display.
  Listen(true);
  if (SeasonPassScreenUI* screen = _seasonPassScreen.Get()) screen->DisableBackButtonInputOnClaim();
  system->ClaimAllRewardsAsync();
  if (SeasonPassScreenUI* screen = _seasonPassScreen.Get()) screen->ScrollToCurrentLevel(true, nullptr);
}

// Answers to single-slot claims are ignored. A failure, a missing response or one without rewards
// reaches the display as a null map, while a response that has rewards but no currencies-and-items
// value gives an empty map.
void SeasonPassClaimAll::OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload&, bool fromClaimAll,
                                          const std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse>& response) {
  if (!fromClaimAll) return;
  Listen(false);
  SeasonPassRewardDisplayUI* display = m_activeDisplay.Get();
  m_activeDisplay = nullptr;
  if (!display) return;
  if (success && response && response->HasRewards()) {
    auto granted = response->RewardedCurrenciesAndItems();
    display->ShowRewards(std::make_shared<SeasonPassRewardDisplayUI::RewardMap>(granted.value_or(SeasonPassRewardDisplayUI::RewardMap{})),
                         false, nullptr);
    return;
  }
  display->ShowRewards(nullptr, false, nullptr);
}

void SeasonPassClaimAll::OnLevelUnlocked(bool, const SP::SeasonPassLevelUnlockedResponse&) { RefreshScrollView(); }

// --- showing and collapsing ---------------------------------------------------------------------

void SeasonPassClaimAll::SetHasMultipleUnclaimedRewards(bool value) {
  // An unset optional equals neither bool, so the first write passes even when it is false.
  // hadValue then makes the closing below animate only if a value was there before.
  if (m_hasMultipleUnclaimedRewards == value) return;
  const bool hadValue = m_hasMultipleUnclaimedRewards.has_value();
  m_hasMultipleUnclaimedRewards = value;
  Platform::GameObject* activator = _activator.Get();
  if (value) {
    SetActive(_activator, true);
    SetActive(_exclamationMark, true);
    // Tested after the activator is switched on, since that can change whether this object is
    // active in the hierarchy.
    if (gameObject().activeInHierarchy()) StartCoroutine(MeasureCollapsedNextFrame());
    return;
  }
  if (!activator || !activator->activeSelf()) return;
  // A collapsed panel is hidden directly, because ExpandOrCollapse toggles and would open it.
  if (!_expanded) {
    activator->SetActive(false);
    return;
  }
  // The activator goes off when the collapse has ended; switched off earlier, it would hide the
  // animation.
  Platform::Ref<Platform::GameObject> ref = activator;
  ExpandOrCollapse(hadValue, [ref] {
    if (Platform::GameObject* a = ref.Get()) a->SetActive(false);
  });
}

// Waits a frame after the activator was shown, then adds the header's padding and, per item, its
// width plus one spacing. Padding of 8 and 8, spacing 4 and items 40 and 20 wide give 16 + 44 + 24
// = 84. Without a header layout the width becomes 0. The height is left as it was.
Platform::Routine SeasonPassClaimAll::MeasureCollapsedNextFrame() {
  co_await Platform::WaitForNextFrame{};
  float width = 0.0f;
  if (Platform::UI::HorizontalLayoutGroup* layout = _headerLayout.Get()) {
    width = static_cast<float>(layout->padding().left + layout->padding().right);
    for (const auto& item : _headerItems)
      if (Platform::UI::RectTransform* rect = item.Get()) width += rect->rect().width + layout->spacing();
  }
  _collapsedSize.x = width;
  // Starts collapsed: toggled from expanded without animation.
  _expanded = true;
  ExpandOrCollapse(false, nullptr);
}

void SeasonPassClaimAll::Collapse(bool animate) {
  // The test is needed because the call toggles: without it a collapsed panel would open.
  if (_expanded) ExpandOrCollapse(animate, nullptr);
}

// The limit itself still fits: with the default of 5, five children leave scrolling off and six
// switch it on.
void SeasonPassClaimAll::RefreshScrollView() {
  Platform::UI::ScrollRect* scroll = _scrollView.Get();
  Platform::UI::RectTransform* content = _contentRect.Get();
  if (scroll && content) scroll->SetEnabled(content->transform().childCount() > _maxItemsVisibleWithoutScroll);
}

void SeasonPassClaimAll::SetFades(float fraction) {
  for (const auto& group : _fadeOnClose)
    if (Platform::UI::CanvasGroup* g = group.Get()) g->SetAlpha(fraction);
  for (const auto& group : _fadeOnOpen)
    if (Platform::UI::CanvasGroup* g = group.Get()) g->SetAlpha(1.0f - fraction);
}

// Callers that want a given state must test _expanded first, as each call flips it. onComplete
// runs at once when nothing is animated or there is no header, and otherwise when the header's
// tween completes.
void SeasonPassClaimAll::ExpandOrCollapse(bool animate, std::function<void()> onComplete) {
  _expanded = !_expanded;
  if (_expanded) {
    SetActive(_exclamationMark, false);
    RefreshScrollView();
  }
  Platform::UI::RectTransform* header = _headerRect.Get();
  Platform::UI::RectTransform* content = _contentRect.Get();
  const float contentWidth = content ? content->rect().width : 0.0f;
  // Both states share the height of _collapsedSize, so the header changes in width alone.
  const Platform::Vector2 expandedSize{contentWidth, _collapsedSize.y};
  const Platform::Vector2 target = _expanded ? expandedSize : _collapsedSize;
  // The scale at which the content is as wide as the collapsed header: 32 / 320 = 0.1. Content
  // without width gives 0, which avoids a division by zero.
  const float collapsedScaleX = contentWidth > 0.0f ? _collapsedSize.x / contentWidth : 0.0f;
  if (!animate) {
    if (header) header->SetSizeDelta(target);
    if (content) content->transform().SetLocalScale(_expanded ? Platform::Vector3::one : Platform::Vector3{0.0f, 0.0f, 1.0f});
    SetFades(_expanded ? 1.0f : 0.0f);
    if (onComplete) onComplete();
    return;
  }
  if (Platform::UI::ScrollRect* scroll = _scrollView.Get()) scroll->SetEnabled(false);
  // Tweens of an earlier toggle would go on writing the same size and scale against the new ones.
  for (auto& tween : m_tweens) tween.Kill(false);
  m_tweens.clear();
  const float collapsedWidth = _collapsedSize.x;
  const float expandedWidth = expandedSize.x;
  Platform::Ref<SeasonPassClaimAll> self = this;
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  if (header) {
    Platform::Ref<Platform::UI::RectTransform> headerRef = header;
    m_tweens.push_back(Platform::Tweening::DOSizeDelta(*header, target, ExpandingAnimationDuration)
                           .SetEase(_ease)
                           .SetUpdate(true)
                           .OnUpdate([self, headerRef, collapsedWidth, expandedWidth] {
                             if (!self || !headerRef) return;
                             const float span = expandedWidth - collapsedWidth;
                             // The fades follow the header's actual width and not the elapsed
                             // time, so they stay in step when a toggle begins midway. Between 32
                             // and 320, a width of 176 gives 144 / 288 = 0.5. The clamp covers an
                             // ease that overshoots, and equal widths give 0.
                             const float f = span == 0.0f ? 0.0f
                                                          : std::clamp((headerRef->sizeDelta().x - collapsedWidth) / span, 0.0f, 1.0f);
                             self->SetFades(f);
                           })
                           .OnComplete([self, done] {
                             if (self && self->_expanded) self->RefreshScrollView();
                             if (*done) (*done)();
                           }));
  } else if (*done) {
    (*done)();
  }
  if (content) {
    // Opening begins at the collapsed header's width and no height, whatever scale was left
    // before; closing begins at the current scale.
    if (_expanded) content->transform().SetLocalScale({collapsedScaleX, 0.0f, 1.0f});
    Platform::Ref<Platform::UI::RectTransform> contentRef = content;
    const Platform::Vector3 from = content->transform().localScale();
    const Platform::Vector3 to = _expanded ? Platform::Vector3::one : Platform::Vector3{collapsedScaleX, 0.0f, 1.0f};
    auto t = std::make_shared<float>(0.0f);
    // One progress value from 0 to 1 drives both axes: with x going from 0.1 to 1, a progress of
    // 0.5 gives 0.55.
    m_tweens.push_back(Platform::Tweening::Tween::To([t] { return *t; },
                                                     [contentRef, t, from, to](float v) {
                                                       *t = v;
                                                       if (contentRef)
                                                         contentRef->transform().SetLocalScale({from.x + (to.x - from.x) * v, from.y + (to.y - from.y) * v, 1.0f});
                                                     },
                                                     1.0f, ExpandingAnimationDuration)
                           .SetEase(_ease)
                           .SetUpdate(true));
  }
}

}  // namespace Quillarc::UI::SeasonPass
