/*
 * Plays the season pass toast: an earn becomes a list of bar segments, and those become one tween
 * sequence that slides the banner in, fills the bar level by level, lingers and slides the banner
 * out. OnXpEarned and EmulateXpEarned both go through HandleEarnedXp, which drops earns with
 * nothing to show, and on to PlayAnimation. Reached levels start reward coroutines that run beside
 * the sequence, while Update fades the season pass button on its own timer. Tweens and waits use
 * unscaled or real time. Callbacks hold the toast through a Ref and test it, as it may be gone
 * when they run.
 */
#include "game/ui/results/SeasonPassToastUI.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "kit/audio/AudioManager.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace SKV::UI {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
using Platform::Tweening::Ease;
using Platform::Tweening::Sequence;
using Platform::Tweening::Tween;

namespace {

// What stands behind the static accessors, so other code can press, hide or place the toast's
// button without holding a toast.
struct Shared {
  // Held by pointer: an event cannot be moved, and the engine's values are made in place.
  std::unique_ptr<Platform::Event<>> pressed = std::make_unique<Platform::Event<>>();
  std::unique_ptr<Platform::Event<>> forceHide = std::make_unique<Platform::Event<>>();
  Platform::Ref<Platform::UI::RectTransform> anchor;
};

Platform::EngineLocal<Shared> s_shared;

// Extra height at which a toast hides if it does not listen for earns itself or uses a scale of
// its own.
constexpr float kHiddenMargin = 200.0f;
constexpr float kFullBarHold = 0.4f;
// Seconds the full bar waits at a reached level; longer when there is a reward to present in that
// time.
constexpr float kRewardLevelPause = 2.0f;
constexpr float kPlainLevelPause = 0.85f;

// A pass without rails has no reward. XpSegments asks this to choose the pause and OnLevelReached
// to choose the animation, both with the level just reached, so the two agree.
bool FirstRailHasSlot(const SP::SeasonPassDataV2& pass, std::int32_t level) {
  if (pass.Rails.empty()) return false;
  return pass.Rails.begin()->second->GetSlot(level) != nullptr;
}

// SetVisual runs at every step of the bar, so a text is touched only when it really changes. A
// null text is skipped.
void Write(Platform::UI::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

}  // namespace

// Raises the reward's show event once per run of the clip, on the frame its progress crosses the
// key. With a key at 0.5, a step from 0.4 to 0.6 fires; the next frame starts from 0.6 and does
// not.
void SeasonPassToast_AnimationTriggers::LateUpdate() {
  const Platform::Animator* animator = _animator.Get();
  if (!animator) return;
  const Platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  // A clip that starts again passes its key again.
  const bool again = state.name != m_lastState || state.normalizedTime < m_lastTime;
  // Starting below zero lets a key at exactly 0 fire too on a fresh run.
  const float from = again ? -1.0f : m_lastTime;
  if (state.name == _rewardShowState && from < _rewardShowNormalizedTime && state.normalizedTime >= _rewardShowNormalizedTime)
    RewardShow();
  m_lastState = state.name;
  m_lastTime = state.normalizedTime;
}

Platform::Event<>& SeasonPassToastUI::OnSeasonPassButtonPressed() { return *s_shared.Get().pressed; }
Platform::Event<>& SeasonPassToastUI::ForceHideXpToast() { return *s_shared.Get().forceHide; }
Platform::UI::RectTransform* SeasonPassToastUI::Anchor() { return s_shared.Get().anchor.Get(); }
void SeasonPassToastUI::SetAnchor(Platform::UI::RectTransform* anchor) { s_shared.Get().anchor = anchor; }

// Splits an earn into one bar fill per level and shares the duration out by distance. From level 3
// at 0.5 to level 5 at 0.25 the distance is 5.25 - 3.5 = 1.75 levels, so the fills are 0.5 to 1, 0
// to 1 and 0 to 0.25. With 1.75 seconds in all they take 0.5, 1 and 0.25 seconds. The pauses at
// reached levels come on top of that duration.
std::vector<SeasonPassToastUI::Segment> SeasonPassToastUI::XpSegments(const SP::SeasonPassDataV2& pass,
                                                                       std::int32_t startLevel, std::int32_t endLevel,
                                                                       float startProgress, float endProgress,
                                                                       float totalDuration) {
  std::vector<Segment> segments;
  const std::int32_t whole = endLevel - startLevel;
  const float fraction = (static_cast<float>(endLevel) + endProgress) - (static_cast<float>(startLevel) + startProgress);
  for (std::int32_t i = 0; i <= whole; ++i) {
    Segment segment;
    segment.level = startLevel + i;
    // The top level has nothing further to fill: the bar just stands full for a moment, and no
    // segment may follow.
    if (segment.level >= pass.TotalLevels()) {
      segment.from = segment.to = 1.0f;
      segment.full = true;
      segment.pause = kFullBarHold;
      segments.push_back(segment);
      break;
    }
    segment.from = i == 0 ? startProgress : 0.0f;
    segment.to = i == whole ? endProgress : 1.0f;
    float duration = std::abs(segment.to - segment.from);
    // Without a positive distance the division is left out; the clamp below still keeps the
    // segment within the total.
    if (fraction > 0.0f) duration /= fraction;
    segment.duration = std::clamp(duration * totalDuration, 0.0f, totalDuration);
    if (i < whole) {
      segment.reachesLevel = true;
      // Filling this level's bar reaches the next level, so that is the one whose reward decides
      // the pause.
      segment.pause = FirstRailHasSlot(pass, segment.level + 1) ? kRewardLevelPause : kPlainLevelPause;
    }
    segments.push_back(segment);
  }
  return segments;
}

// Two decimals at most, without trailing zeros: 1.50 gives "1.5" and 2.00 gives "2". The point
// stops the stripping, so 10.00 becomes "10" and not "1".
std::string SeasonPassToastUI::MultiplierText(float multiplier) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(multiplier));
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// --- life cycle ---------------------------------------------------------------------------------

void SeasonPassToastUI::Awake() {
  // Listens from here until OnDestroy, so a forced hide also reaches a toast whose Start has not
  // run yet.
  m_forceHideHandle = ForceHideXpToast().Add([self = Platform::Ref<SeasonPassToastUI>(this)] {
    if (self) self->CloseOngoingToast();
  });
}

void SeasonPassToastUI::Start() {
  // Carries the clip's key to the reward's show sound; without a relay the clip plays silently.
  if (SeasonPassToast_AnimationTriggers* relay = _animationTriggers.Get())
    m_rewardShowHandle = relay->RewardShowEvent().Add([self = Platform::Ref<SeasonPassToastUI>(this)] {
      if (self) self->RewardShow_AudioTrigger();
    });
  if (Platform::UI::Button* button = _seasonPassButton.Get())
    button->onClick().Add([] {
      if (!OnSeasonPassButtonPressed().Empty()) OnSeasonPassButtonPressed().Invoke();
    });
  // The button starts invisible and only SeasonPassButtonUpdate brings it up, when a reward has
  // set its timer.
  if (Platform::UI::CanvasGroup* group = _seasonPassButtonGroup.Get()) group->SetAlpha(0.0f);
  if (Platform::UI::CanvasGroup* image = _rewardImageGroup.Get()) image->SetAlpha(1.0f);
  ValidateParentRect();
  Register();
}

// Zero offsets make the rectangle span exactly the area between its anchors. Passing null clears
// the slide area, and the next ValidateParentRect looks for one again.
void SeasonPassToastUI::SetParentRect(Platform::UI::RectTransform* parentCanvas, Platform::Vector2 minOffset,
                                      Platform::Vector2 maxOffset) {
  m_slideArea = parentCanvas;
  if (!parentCanvas) return;
  parentCanvas->SetOffsetMin(minOffset);
  parentCanvas->SetOffsetMax(maxOffset);
}

// Takes the nearest rectangle, beginning with the toast's own object and going up through its
// parents. It is asked again at each earn and returns at once while an area is set.
void SeasonPassToastUI::ValidateParentRect() {
  if (m_slideArea) return;
  for (Platform::Transform* at = &transform(); at; at = at->parent())
    if (auto* rect = at->gameObject().GetComponent<Platform::UI::RectTransform>()) {
      SetParentRect(rect, {0.0f, 0.0f}, {0.0f, 0.0f});
      return;
    }
  Platform::Console::LogWarning("[SeasonPassToastUI] No rectangle to slide over: the toast slides over its own container.");
  m_slideArea = _container;
}

void SeasonPassToastUI::RewardShow_AudioTrigger() { PlaySound(_sfxRewardShow); }

// Plays at the screen manager's position, or at the toast's own without one. The name is noted
// only if playback really began.
void SeasonPassToastUI::PlaySound(const std::shared_ptr<Tessarine::Audio::ISound>& sound) {
  if (!sound) return;
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  const Platform::Vector3 at = screens ? screens->transform().position() : transform().position();
  if (sound->Play(Tessarine::Audio::AudioManager::Instance(), at)) m_soundsPlayed.push_back(sound->name());
}

// Every bar segment asks for the loop; one that is still running is kept, so two never sound
// together.
void SeasonPassToastUI::StartXpLoop() {
  if (m_xpLoop || !_sfxXpGainLoop) return;
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  const Platform::Vector3 at = screens ? screens->transform().position() : transform().position();
  m_xpLoop = _sfxXpGainLoop->Play(Tessarine::Audio::AudioManager::Instance(), at);
  if (m_xpLoop) m_soundsPlayed.push_back(_sfxXpGainLoop->name());
}

// The handle is cleared before the stop, so the many paths that end a toast can call this again
// without effect.
void SeasonPassToastUI::StopXpLoop() {
  if (auto loop = std::exchange(m_xpLoop, nullptr)) loop->StopPlayback();
}

// The toast may come up before the services root: it asks again every frame until it is in.
void SeasonPassToastUI::Register() {
  if (m_registered || !_runListenUpdates) return;
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!system) return;
  system->AddListener(this);
  // Kept so that OnDestroy can leave the same system it joined, provided that system still exists
  // by then.
  _seasonPassSystem = system;
  m_registered = true;
}

void SeasonPassToastUI::Update() {
  Register();
  SeasonPassButtonUpdate();
}

// Ends the overlay subscription. Besides being the engine's callback, it is called directly when a
// toast has played out, is closed early or is destroyed; the flag makes repeated calls do nothing.
void SeasonPassToastUI::OnDisable() {
  if (!m_overlaySubscribed) return;
  if (Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance())
    screens->SDKOverlayActive().Remove(m_overlayHandle);
  m_overlaySubscribed = false;
}

void SeasonPassToastUI::OnDestroy() {
  if (auto system = _seasonPassSystem.lock()) system->RemoveListener(this);
  m_registered = false;
  ForceHideXpToast().Remove(m_forceHideHandle);
  if (SeasonPassToast_AnimationTriggers* relay = _animationTriggers.Get()) relay->RewardShowEvent().Remove(m_rewardShowHandle);
  OnDisable();
  // Dropped without completing, so the remaining callbacks do not play sounds or start routines on
  // a toast that is going away.
  _toastAnimationSequence.Kill(false);
  StopXpLoop();
}

std::shared_ptr<const SP::SeasonPassDataV2> SeasonPassToastUI::Pass() const {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  return system ? system->CurrentSeasonPass() : nullptr;
}

bool SeasonPassToastUI::IsPlaying() const { return _toastAnimationSequence.IsActive(); }

// True while a toast plays, its banner is within half a unit of the resting place on both axes,
// and the multiplier's star has grown to at least 0.99. A missing or hidden star counts as grown.
bool SeasonPassToastUI::IsShownAtRest() const {
  const Platform::UI::RectTransform* container = _container.Get();
  if (!IsPlaying() || !container) return false;
  const Platform::Vector2 rest = _anchorPoint ? _anchorPoint->anchoredPosition() : Platform::Vector2{0.0f, 0.0f};
  const Platform::Vector2 at = container->anchoredPosition();
  const Platform::UI::RectTransform* star = _multiplierStar.Get();
  const bool popped = !star || !star->gameObject().activeInHierarchy() || star->transform().localScale().x >= 0.99f;
  return std::abs(at.x - rest.x) < 0.5f && std::abs(at.y - rest.y) < 0.5f && popped;
}

// --- an earn ------------------------------------------------------------------------------------

void SeasonPassToastUI::OnXpEarned(bool success, std::int64_t amount,
                                   const std::optional<SP::SeasonPassXpEarnedResponse>& response) {
  // A failed earn, or one without a response, shows nothing. The levels come from the response if
  // it tells of an unlocked level, otherwise from the pass; with neither they stay 0, and
  // PlayAnimation stops for want of a pass.
  if (!success || !response) return;
  std::int32_t previousLevel = 0, currentLevel = 0;
  if (response->LevelUnlockedResponse) {
    previousLevel = response->LevelUnlockedResponse->PreviousLevel;
    currentLevel = response->LevelUnlockedResponse->CurrentLevel;
  } else if (auto pass = Pass()) {
    previousLevel = pass->GetLevel(response->PreviousXp);
    currentLevel = pass->CurrentLevel();
  }
  m_earned = amount;
  HandleEarnedXp(response->PreviousXp, response->CurrentXp, previousLevel, currentLevel, 0.5f);
}

void SeasonPassToastUI::EmulateXpEarned(std::int64_t previousXp, std::int64_t currentXp, std::int32_t previousLevel,
                                        std::int32_t currentLevel, float lingerDuration) {
  // The amount is worked out from the two totals here, whereas OnXpEarned is told it.
  m_earned = currentXp - previousXp;
  HandleEarnedXp(previousXp, currentXp, previousLevel, currentLevel, lingerDuration);
}

void SeasonPassToastUI::HandleEarnedXp(std::int64_t previousXp, std::int64_t currentXp, std::int32_t previousLevel,
                                       std::int32_t currentLevel, float linger) {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  // Not queued: what is earned behind an overlay shows in the season pass itself.
  if (screens && screens->IsAnyScreenActive()) return;
  ValidateParentRect();
  // A higher level is enough by itself; within the same level the experience must have grown.
  // Going from 300 to 300 at level 4 shows nothing.
  if (currentLevel < previousLevel || (currentLevel == previousLevel && currentXp <= previousXp)) return;
  auto pass = Pass();
  // Whoever already stood at the top level has no bar left to fill.
  if (pass && previousLevel >= pass->TotalLevels()) return;
  if (screens && !m_overlaySubscribed) {
    m_overlayHandle = screens->SDKOverlayActive().Add([self = Platform::Ref<SeasonPassToastUI>(this)](bool active) {
      if (self) self->OnSDKOverlayChange(active);
    });
    m_overlaySubscribed = true;
  }
  // Must be set before PlayAnimation, whose first SetVisual uses it up: the reward picture then
  // takes its opacity at once instead of fading from what the last toast left.
  _isFirstSetVisuals = true;
  PlayAnimation(TotalBarDuration, previousLevel, currentLevel, previousXp, currentXp, linger);
}

// Turns totals into progress within a level. If level 3 begins at 1000 and the next level needs
// 500, a previous total of 1200 gives (1200 - 1000) / 500 = 0.4, and the text reads 200. A
// requirement of zero gives progress 0 instead of a division by zero. Without a pass nothing
// plays.
void SeasonPassToastUI::PlayAnimation(float totalDuration, std::int32_t previousLevel, std::int32_t currentLevel,
                                      std::int64_t previousXp, std::int64_t currentXp, float linger) {
  Quillarc::Framework::Log::Debug(
      this, "[PlayAnimation] duration: {0}, previousLevel: {1}, currentLevel: {2}, previousXP: {3}, currentXP: {4}",
      totalDuration, previousLevel, currentLevel, previousXp, currentXp);
  auto pass = Pass();
  if (!pass) return;
  const SP::SeasonPassXp& xp = pass->Xp;
  const std::int64_t base = xp.GetTotalXpForLevel(previousLevel);
  const std::int64_t requirement = xp.GetXpRequirementForLevel(previousLevel + 1);
  const float startProgress =
      requirement == 0 ? 0.0f : static_cast<float>(previousXp - base) / static_cast<float>(requirement);
  const std::int64_t nextRequirement = xp.GetXpRequirementForLevel(currentLevel + 1);
  // The end comes from the pass, which the system updated before it told the earn.
  const float endProgress =
      nextRequirement == 0 ? 0.0f : static_cast<float>(xp.GetCurrentLevelXp()) / static_cast<float>(nextRequirement);
  SetVisual(startProgress, previousLevel, previousXp - base, requirement);

  Tween::KillById(this, true);
  _toastAnimationSequence.Kill(true);
  // The button left over from an earlier reward fades out; only a new reward sets the timer again.
  m_seasonPassButtonTimer = 0.0f;
  m_segments = XpSegments(*pass, previousLevel, currentLevel, startProgress, endProgress, totalDuration);
  ++m_toastsStarted;

  // The order makes the show: slide in, fill, linger, slide out, then let go of the overlay event.
  // The multiplier's step inserts its tweens at fixed times from the start, so it does not wait
  // for the bar.
  Sequence sequence = Sequence::Create();
  sequence.SetId(this).SetUpdate(true);
  AppendContainerTransition(sequence, true);
  AppendXpAnimation(sequence, m_segments);
  AppendXpMultiplierAnimation(sequence);
  sequence.AppendInterval(linger);
  AppendContainerTransition(sequence, false);
  sequence.AppendCallback([self = Platform::Ref<SeasonPassToastUI>(this)] {
    if (self) self->OnDisable();
  });
  _toastAnimationSequence = sequence;
}

// Adds one slide, in or out, with its sound at the start. Both directions use the same two points
// and only swap them.
void SeasonPassToastUI::AppendContainerTransition(Sequence& sequence, bool show) {
  const Platform::Ref<SeasonPassToastUI> self(this);
  sequence.AppendCallback([self, show] {
    if (self) self->PlaySound(show ? self->_sfxFlyIn : self->_sfxFlyOut);
  });
  Platform::UI::RectTransform* container = _container.Get();
  // Without a banner the time still passes, so whatever follows keeps its place in the sequence.
  if (!container) {
    sequence.AppendInterval(show ? ContainerShowDuration : ContainerHideDuration);
    return;
  }
  const Platform::Vector2 shown = _anchorPoint ? _anchorPoint->anchoredPosition() : Platform::Vector2{0.0f, 0.0f};
  const float scale = _usesNonIdentityScale && transform().localScale().x != 0.0f ? transform().localScale().x : 1.0f;
  const Platform::UI::RectTransform* area = m_slideArea.Get();
  const float areaHeight = area ? area->rect().height : container->rect().height;
  // Just above the slide area; a toast of its own (no listener) keeps a margin besides.
  float hiddenY = areaHeight * 0.5f + container->sizeDelta().y * 0.5f;
  if (!_runListenUpdates || _usesNonIdentityScale) hiddenY += kHiddenMargin;
  // The toast's own scale also scales this offset, so it is divided out: at scale 0.5, 610 becomes
  // 1220 and covers the same distance on screen.
  const Platform::Vector2 hidden{0.0f, hiddenY / scale};
  const Platform::Ref<Platform::UI::RectTransform> ref(container);
  const Platform::Vector2 from = show ? hidden : shown, to = show ? shown : hidden;
  // Set when the sequence gets here and not while it is being built; otherwise building the slide
  // out would move the banner before the slide in.
  sequence.AppendCallback([ref, from] {
    if (ref) ref->SetAnchoredPosition(from);
  });
  // The tween reads and writes its progress through this shared value, which has to outlive the
  // method. The back eases run outside 0 to 1, so the banner overshoots its target a little.
  auto progress = std::make_shared<float>(0.0f);
  sequence.Append(Tween::To([progress] { return *progress; },
                            [ref, from, to, progress](float t) {
                              *progress = t;
                              if (ref) ref->SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                            },
                            1.0f, show ? ContainerShowDuration : ContainerHideDuration)
                      .SetEase(show ? Ease::OutBack : Ease::InBack));
}

// Adds each segment's fill, and for a reached level the pause between OnLevelReached and
// OnLevelUp. The next segment then starts with the new level's number and reward.
void SeasonPassToastUI::AppendXpAnimation(Sequence& sequence, const std::vector<Segment>& segments) {
  Quillarc::Framework::Log::Debug(this, "[AppendXpAnimation] segments: {0}", static_cast<std::int64_t>(segments.size()));
  const Platform::Ref<SeasonPassToastUI> self(this);
  for (const Segment& segment : segments) {
    auto pass = Pass();
    const std::int64_t requirement = pass ? pass->Xp.GetXpRequirementForLevel(segment.level + 1) : 0;
    if (segment.full) {
      sequence.AppendCallback([self, segment, requirement] {
        if (self) self->SetVisual(1.0f, segment.level, requirement, requirement);
      });
      sequence.AppendInterval(segment.pause);
      // A full segment is the last one, and no gain loop is started for it.
      break;
    }
    sequence.AppendCallback([self] {
      if (self) self->StartXpLoop();
    });
    // The number follows the bar: at a requirement of 500 and a value of 0.5 the text reads 250.
    // Rounding down keeps it from running ahead of the bar.
    auto value = std::make_shared<float>(segment.from);
    sequence.Append(Tween::To([value] { return *value; },
                              [self, value, segment, requirement](float v) {
                                *value = v;
                                if (self)
                                  self->SetVisual(v, segment.level,
                                                  static_cast<std::int64_t>(std::floor(static_cast<double>(requirement) * v)),
                                                  requirement);
                              },
                              segment.to, segment.duration)
                        .SetEase(Ease::OutQuad));
    if (segment.reachesLevel) {
      sequence.AppendCallback([self, segment] {
        if (self) self->OnLevelReached(segment.level + 1);
      });
      sequence.AppendInterval(segment.pause);
      sequence.AppendCallback([self] {
        if (self) self->OnLevelUp();
      });
    }
  }
  // The last segment usually ends inside a level, where OnLevelReached does not come to stop the
  // loop.
  sequence.AppendCallback([self] {
    if (self) self->StopXpLoop();
  });
}

// Runs when the bar is full and the pause begins. The gain loop stops before the end sound, and
// the routines started here run beside the sequence, which does not wait for them.
void SeasonPassToastUI::OnLevelReached(std::int32_t level) {
  StopXpLoop();
  PlaySound(_sfxXpEnd);
  auto pass = Pass();
  if (pass && FirstRailHasSlot(*pass, level)) {
    PlaySound(_sfxRewardPop);
    const Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    // A reward flies into the season pass button, which then lingers; without one (or in
    // the hub application) it plays the give-reward animation and shrinks into its layout.
    if (!(root && root->IsRegistrationApp()) && _seasonPassButton) {
      StartCoroutine(RewardFlyIn());
    } else {
      PlayOn(_giveRewardAnimator.Get(), RewardLayoutGiveRewardAnimationName);
      StartCoroutine(RewardFade());
    }
    return;
  }
  PlayOn(_giveRewardAnimator.Get(), RewardLayoutNoneAnimationName);
  StartCoroutine(PlainFade());
}

// Runs after the pause. The reward just reached is put away; the next segment's first SetVisual
// brings the layout back if the following level has a reward.
void SeasonPassToastUI::OnLevelUp() {
  RestoreRewardImageDefaults();
  PlayOn(_giveRewardAnimator.Get(), RewardLayoutNoneAnimationName);
  if (_rewardLayout) _rewardLayout->SetActive(false);
  PlaySound(_sfxLevelUp);
  PlayOn(_levelUpAnimator.Get(), LevelUpAnimationName);
}

// Switching on comes first, because the reward routines leave their animator off when they finish.
void SeasonPassToastUI::PlayOn(Platform::Animator* animator, const char* name) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(name);
  m_animationsPlayed.emplace_back(name);
}

// Three stages: the reward grows at the large point with light behind it, flies into the season
// pass button, and the button pulses. The tweens carry the toast as their id, so PlayAnimation can
// end them for the next toast. Objects are fetched again after each wait, as they may have gone in
// the meantime.
Platform::Routine SeasonPassToastUI::RewardFlyIn() {
  using Platform::Tweening::DOAnchorPos;
  using Platform::Tweening::DOScale;
  co_await Platform::WaitForNextFrame{};
  if (Platform::Animator* give = _giveRewardAnimator.Get()) give->SetEnabled(false);
  RestoreRewardImageDefaults();
  Platform::UI::RectTransform* image = _rewardImage.Get();
  if (!image) co_return;
  image->transform().SetLocalEulerAngles({0.0f, 0.0f, -5.0f});
  ResetLightEffect();
  // Without a large point the reward grows where it is.
  const Platform::Vector3 large = _largeRewardPoint ? _largeRewardPoint->transform().position() : image->transform().position();
  Sequence show = Sequence::Create();
  show.SetId(this).SetUpdate(true);
  show.Insert(0.0f, Platform::Tweening::DOMove(image->transform(), large, 0.6f).SetEase(Ease::OutBack));
  show.Insert(0.0f, Platform::Tweening::DOLocalRotate(image->transform(), {0.0f, 0.0f, -20.0f}, 0.6f).SetEase(Ease::OutSine));
  show.Insert(0.0f, DOScale(image->transform(), 4.0f, 0.6f));
  if (Platform::UI::RectTransform* light = _lightEffect.Get()) {
    show.Insert(0.0f, Platform::Tweening::DOMove(light->transform(), large, 0.6f).SetEase(Ease::OutBack));
    show.Insert(0.0f, Platform::Tweening::DOBlendableLocalRotateBy(light->transform(), {0.0f, 0.0f, 120.0f}, 1.33f)
                          .SetEase(Ease::Linear));
    show.Insert(0.2f, DOScale(light->transform(), 5.0f, 0.5f).SetEase(Ease::OutSine));
    show.Insert(0.7f, DOScale(light->transform(), 0.0f, 0.66f).SetEase(Ease::InQuart));
  }
  if (Platform::UI::Image* rays = _lightRays.Get()) {
    show.Insert(0.1f, Platform::Tweening::DOFade(*rays, 0.95f, 0.5f).SetEase(Ease::OutCubic));
    show.Insert(0.6f, Platform::Tweening::DOFade(*rays, 0.0f, 0.8f).SetEase(Ease::InSine));
  }
  for (const auto& label : {_countLabelGroup, _lockLabelGroup})
    if (Platform::UI::CanvasGroup* group = label.Get())
      show.Insert(0.1f, Platform::Tweening::DOFade(*group, 0.0f, 0.5f).SetEase(Ease::OutSine));
  // Covers the show as well as the linger, so the button is already there when the reward flies to
  // it and stays a while afterwards.
  m_seasonPassButtonTimer = RewardShowSequenceDuration + SeasonPassButtonLingerTime;
  co_await Platform::WaitForSecondsRealtime{RewardShowSequenceDuration};

  // Switched off a second time, because OnLevelUp may have played a clip on it during the wait.
  if (Platform::Animator* give = _giveRewardAnimator.Get()) give->SetEnabled(false);
  ResetLightEffect();
  image = _rewardImage.Get();
  Platform::UI::Button* button = _seasonPassButton.Get();
  if (!image || !button) co_return;
  const Platform::Ref<SeasonPassToastUI> self(this);
  Sequence fly = Sequence::Create();
  fly.SetId(this).SetUpdate(true);
  fly.Insert(0.0f, Platform::Tweening::DOMove(image->transform(), button->transform().position(), 0.5f).SetEase(Ease::InBack));
  // A quarter of the present scale: a reward still at 4 from the first stage shrinks to 1 on the
  // way.
  fly.Insert(0.0f, DOScale(image->transform(), image->transform().localScale().x * 0.25f, 0.5f).SetEase(Ease::InBack));
  fly.OnComplete([self] {
    if (self) self->RestoreRewardImageDefaults();
  });
  co_await Platform::WaitForSecondsRealtime{0.5f};

  if (_rewardImage) _rewardImage->gameObject().SetActive(false);
  if (Platform::UI::Button* pulse = _seasonPassButton.Get()) {
    const Platform::Vector3 scale = pulse->transform().localScale();
    // Two loops back and forth: a quarter of a second up to 1.25 times the size and a quarter back
    // to where it was.
    DOScale(pulse->transform(), {scale.x * 1.25f, scale.y * 1.25f, scale.z * 1.25f}, 0.25f)
        .SetEase(Ease::OutQuad)
        .SetLoops(2, Platform::Tweening::LoopType::Yoyo)
        .SetUpdate(true)
        .SetId(this);
  }
}

// The ending without a flight: the give-reward clip plays out, then the picture shrinks into its
// layout and gets its defaults back.
Platform::Routine SeasonPassToastUI::RewardFade() {
  co_await Platform::WaitForNextFrame{};
  // The frame before this gives the animator time to enter the clip just asked for, so that its
  // length is the one read. Without an animator or clip the wait is zero.
  Platform::Animator* give = _giveRewardAnimator.Get();
  const auto clips = give ? give->GetCurrentAnimatorClipInfo() : std::vector<Platform::AnimatorClipInfo>{};
  co_await Platform::WaitForSecondsRealtime{clips.empty() ? 0.0f : clips.front().length};
  if (Platform::Animator* animator = _giveRewardAnimator.Get()) animator->SetEnabled(false);
  if (Platform::UI::RectTransform* image = _rewardImage.Get()) {
    const Platform::Ref<SeasonPassToastUI> self(this);
    const Platform::UI::RectTransform* parent = image->parentRect();
    Sequence shrink = Sequence::Create();
    shrink.SetId(this).SetUpdate(true);
    shrink.Insert(0.0f, Platform::Tweening::DOMove(image->transform(), parent ? parent->transform().position() : image->transform().position(), 0.4f)
                            .SetEase(Ease::InBack));
    shrink.Insert(0.0f, Platform::Tweening::DOScale(image->transform(), image->transform().localScale().x * 0.25f, 0.4f)
                            .SetEase(Ease::InBack));
    shrink.OnComplete([self] {
      if (self) self->RestoreRewardImageDefaults();
    });
  }
  PlaySound(_sfxRewardOut);
  co_await Platform::WaitForSecondsRealtime{0.4f};
}

// Lets the no-reward clip run to its end and then switches the animator off; there is nothing to
// move.
Platform::Routine SeasonPassToastUI::PlainFade() {
  co_await Platform::WaitForNextFrame{};
  Platform::Animator* give = _giveRewardAnimator.Get();
  const auto clips = give ? give->GetCurrentAnimatorClipInfo() : std::vector<Platform::AnimatorClipInfo>{};
  co_await Platform::WaitForSecondsRealtime{clips.empty() ? 0.0f : clips.front().length};
  if (Platform::Animator* animator = _giveRewardAnimator.Get()) animator->SetEnabled(false);
}

// Undoes what the reward's flight or shrink did to the picture: place, turn, scale, anchors and
// size. The web picture is fitted to the default size again as well. It runs often, since each
// SetReward begins with it.
void SeasonPassToastUI::RestoreRewardImageDefaults() {
  Platform::UI::RectTransform* image = _rewardImage.Get();
  if (!image) return;
  image->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  image->transform().SetLocalRotation(_rewardImageDefaultRotation);
  image->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  image->SetAnchorMin({0.5f, 0.5f});
  image->SetAnchorMax({0.5f, 0.5f});
  image->SetSizeDelta(_rewardImageDefaultSize);
  if (Quillarc::ItemToRawWebImage* picture = _rewardPicture.Get())
    if (Quillarc::WebRawImage* web = picture->WebImage())
      web->SetResizeParameters(_rewardImageDefaultSize, Quillarc::WebRawImage::ResizeFitMethod::FitInsideReference, true);
}

// Scale zero hides the light until the next flight grows it; the rays are hidden by their alpha
// and keep their full scale.
void SeasonPassToastUI::ResetLightEffect() {
  if (Platform::UI::RectTransform* light = _lightEffect.Get()) {
    light->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    light->SetAnchoredPosition({0.0f, 0.0f});
    light->transform().SetLocalRotation(Platform::Quaternion::identity);
  }
  if (Platform::UI::Image* rays = _lightRays.Get()) {
    rays->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    rays->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
}

void SeasonPassToastUI::FadeRewardImage(float alpha) {
  Platform::UI::CanvasGroup* group = _rewardImageGroup.Get();
  if (!group) return;
  // Asked again at every step of the bar: a fade already on its way is left to run.
  if (!_isFirstSetVisuals && m_rewardAlphaTarget == alpha) return;
  m_rewardAlphaTarget = alpha;
  // Ends an opposite fade first, so two do not pull at the same group. It is found by its target,
  // which the fade below sets.
  Tween::Kill(group);
  if (std::exchange(_isFirstSetVisuals, false)) {
    group->SetAlpha(alpha);
    return;
  }
  Platform::Tweening::DOFade(*group, alpha, 0.3f).SetUpdate(true).SetTarget(group);
}

// Shows the player's tier multiplier. Without a tier system or cached tier it shows 1; at zero or
// below the badge is hidden and nothing is inserted.
void SeasonPassToastUI::AppendXpMultiplierAnimation(Sequence& sequence) {
  using Platform::Tweening::DOLocalRotate;
  using Platform::Tweening::DOScale;
  float multiplier = 1.0f;
  if (auto tiers = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Tiers::ITierSystem>())
    if (auto info = tiers->GetLocalUserCachedTierInfo()) multiplier = static_cast<float>(info->Xp.Multiplier);
  m_multiplier = multiplier;
  if (multiplier <= 0.0f) {
    if (_multiplierBadge) _multiplierBadge->SetActive(false);
    return;
  }
  Write(_multiplierText.Get(), MultiplierText(multiplier));
  Platform::UI::RectTransform* star = _multiplierStar.Get();
  Platform::UI::RectTransform* label = _multiplierLabel.Get();
  // A pop left from an earlier toast would go on scaling against the new one.
  if (star) Tween::Kill(&star->transform());
  if (label) Tween::Kill(&label->transform());
  if (_multiplierBadge) _multiplierBadge->SetActive(true);
  // The badge pops in as the banner comes to rest.
  if (star) {
    // Reset now, so the star stays unseen while the banner slides in; it then grows, and turns
    // upright from 45 degrees at 0.8 seconds.
    star->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    star->transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    sequence.Insert(ContainerShowDuration, DOScale(star->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack));
    sequence.Insert(0.8f, DOLocalRotate(star->transform(), {0.0f, 0.0f, 0.0f}, 0.3f).SetEase(Ease::OutBack));
  }
  if (label) {
    label->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    sequence.Insert(ContainerShowDuration, DOScale(label->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack));
  }
}

// --- what it shows ------------------------------------------------------------------------------

void SeasonPassToastUI::SetVisual(float progress, std::int32_t level, std::int64_t levelXp, std::int64_t requirement) {
  if (Platform::UI::Slider* bar = _xpBar.Get()) bar->SetValueWithoutNotify(progress);
  auto pass = Pass();
  const std::int32_t total = pass ? pass->TotalLevels() : 0;
  // Held at the top level: with 50 levels, 51 shows as 50. Without a pass the total is 0 and the
  // level shows as given.
  const std::int32_t shown = total > 0 && level > total ? total : level;
  if (m_shownLevel != shown) {
    m_shownLevel = shown;
    Write(_levelText.Get(), std::to_string(shown));
  }
  // At the top there is no next requirement, so both numbers and the divider go away.
  if (total > 0 && level >= total) {
    Write(_xpText.Get(), "");
    Write(_requiredXpText.Get(), "");
    if (_xpDivider) _xpDivider->SetActive(false);
  } else {
    Write(_xpText.Get(), std::to_string(levelXp));
    Write(_requiredXpText.Get(), std::to_string(requirement) + " XP");
    if (_xpDivider) _xpDivider->SetActive(true);
  }
  SetReward(level);
}

// Shows what the next level gives: the reward's picture and count, or just the next level's number
// if there is none.
void SeasonPassToastUI::SetReward(std::int32_t level) {
  // The flight to the button leaves the picture switched off, so it comes on before anything is
  // decided.
  if (_rewardImage) _rewardImage->gameObject().SetActive(true);
  RestoreRewardImageDefaults();
  auto pass = Pass();
  if (!pass) return;
  const SP::SeasonPassSlotRewardV2* slot = nullptr;
  // The first owned rail with a slot for the next level wins. If none has one, the slot is null
  // after the loop.
  for (const auto& [id, rail] : pass->Rails)
    if (rail->IsOwned)
      if ((slot = rail->GetSlot(level + 1))) break;
  if (slot) {
    if (_rewardLayout) _rewardLayout->SetActive(true);
    for (const auto& label : {_countLabelGroup, _lockLabelGroup})
      if (Platform::UI::CanvasGroup* group = label.Get()) group->SetAlpha(1.0f);
    if (_levelBadge) _levelBadge->SetActive(false);
    // The label counts all items of the slot together, while the picture shows only the first. The
    // addition stops at its limit instead of overflowing.
    std::int64_t count = 0;
    if (slot->Items)
      for (const auto& item : *slot->Items) count = SP::SeasonPassDataV2::SaturatingAdd(count, item.Count);
    if (Quillarc::ItemToRawWebImage* picture = _rewardPicture.Get()) {
      // A picture given for the slot itself goes before the one of its first item. With neither,
      // the picture is left as it was.
      if (slot->ImageURL.empty() && slot->Items && !slot->Items->empty()) {
        const SP::RewardItem& first = slot->Items->front();
        picture->SetCount(static_cast<int>(std::clamp<std::int64_t>(first.Count, 0, std::numeric_limits<int>::max())));
        picture->SetItemId(first.ID);
      } else if (!slot->ImageURL.empty()) {
        picture->RevertToWebImage(slot->ImageURL, 1);
      }
    }
    if (Platform::UI::Text* text = _rewardCountText.Get()) {
      // A single item needs no number, so the label appears from 2 upwards.
      text->gameObject().SetActive(count > 1);
      Write(text, std::to_string(count));
    }
    FadeRewardImage(1.0f);
    return;
  }
  FadeRewardImage(0.0f);
  if (_rewardImage) _rewardImage->gameObject().SetActive(false);
  if (_rewardLayout) _rewardLayout->SetActive(false);
  if (Platform::UI::Text* text = _rewardCountText.Get()) text->gameObject().SetActive(false);
  if (pass->TotalLevels() > 0 && level + 1 >= pass->TotalLevels()) {
    if (Platform::UI::Slider* bar = _xpBar.Get()) bar->SetValueWithoutNotify(1.0f);
    if (_levelBadge) _levelBadge->SetActive(false);
  } else {
    if (_levelBadge) _levelBadge->SetActive(true);
    Write(_levelBadgeText.Get(), std::to_string(level + 1));
  }
}

// --- closing, overlays and the button -----------------------------------------------------------

void SeasonPassToastUI::CloseOngoingToast() {
  if (!_toastAnimationSequence.IsActive()) return;
  _toastAnimationSequence.Kill(false);
  OnDisable();
  StopXpLoop();
  m_seasonPassButtonTimer = 0.0f;
  if (Platform::UI::CanvasGroup* button = _seasonPassButtonGroup.Get())
    Platform::Tweening::DOFade(*button, 0.0f, 0.3f).SetUpdate(true).SetId(this);
  Sequence sequence = Sequence::Create();
  sequence.SetId(this).SetUpdate(true);
  AppendContainerTransition(sequence, false);
  _toastAnimationSequence = sequence;
}

// Holds the toast while an overlay covers it and continues from the same point afterwards, unless
// the toast has been disabled meanwhile.
void SeasonPassToastUI::OnSDKOverlayChange(bool isActive) {
  if (!_toastAnimationSequence.IsActive()) return;
  if (isActive) {
    _toastAnimationSequence.Pause();
    // The loop does not come back in that level.
    StopXpLoop();
  } else if (isActiveAndEnabled()) {
    _toastAnimationSequence.Play();
  }
}

// Counts the button's time down, never below zero. Once it runs out the button stops taking
// presses at once, even while it is still fading.
void SeasonPassToastUI::SeasonPassButtonUpdate() {
  const float dt = Platform::Time::unscaledDeltaTime();
  m_seasonPassButtonTimer = std::max(0.0f, m_seasonPassButtonTimer - dt);
  const bool visible = m_seasonPassButtonTimer > 0.0f;
  if (Platform::UI::CanvasGroup* group = _seasonPassButtonGroup.Get()) {
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
    const float target = visible ? 1.0f : 0.0f;
    const float step = SeasonPassButtonFadeSpeed * dt;
    const float alpha = group->alpha();
    // Moves by one step but not past the target: from 0.9 with a step of 0.2 it ends at 1, not
    // 1.1.
    group->SetAlpha(alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step));
  }
  Platform::UI::Button* button = _seasonPassButton.Get();
  Platform::UI::RectTransform* reference = Anchor();
  // Follows the anchor every frame in world space, so the two may have different parents. Without
  // an anchor the button stays where it was laid out.
  if (button && reference) button->transform().SetPosition(reference->transform().position());
}

}  // namespace SKV::UI
