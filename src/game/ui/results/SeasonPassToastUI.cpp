#include "game/ui/results/SeasonPassToastUI.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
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

struct Shared {
  // Held by pointer: an event cannot be moved, and the engine's values are made in place.
  std::unique_ptr<Platform::Event<>> pressed = std::make_unique<Platform::Event<>>();
  std::unique_ptr<Platform::Event<>> forceHide = std::make_unique<Platform::Event<>>();
  Platform::Ref<Platform::UI::RectTransform> anchor;
};

Platform::EngineLocal<Shared> s_shared;

constexpr float kHiddenMargin = 200.0f;
constexpr float kFullBarHold = 0.4f;
constexpr float kRewardLevelPause = 2.0f;
constexpr float kPlainLevelPause = 0.85f;

bool FirstRailHasSlot(const SP::SeasonPassDataV2& pass, std::int32_t level) {
  if (pass.Rails.empty()) return false;
  return pass.Rails.begin()->second->GetSlot(level) != nullptr;
}

void Write(Platform::UI::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

}  // namespace

Platform::Event<>& SeasonPassToastUI::OnSeasonPassButtonPressed() { return *s_shared.Get().pressed; }
Platform::Event<>& SeasonPassToastUI::ForceHideXpToast() { return *s_shared.Get().forceHide; }
Platform::UI::RectTransform* SeasonPassToastUI::Anchor() { return s_shared.Get().anchor.Get(); }
void SeasonPassToastUI::SetAnchor(Platform::UI::RectTransform* anchor) { s_shared.Get().anchor = anchor; }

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
    if (fraction > 0.0f) duration /= fraction;
    segment.duration = std::clamp(duration * totalDuration, 0.0f, totalDuration);
    if (i < whole) {
      segment.reachesLevel = true;
      segment.pause = FirstRailHasSlot(pass, segment.level + 1) ? kRewardLevelPause : kPlainLevelPause;
    }
    segments.push_back(segment);
  }
  return segments;
}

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
  m_forceHideHandle = ForceHideXpToast().Add([self = Platform::Ref<SeasonPassToastUI>(this)] {
    if (self) self->CloseOngoingToast();
  });
}

void SeasonPassToastUI::Start() {
  if (Platform::UI::Button* button = _seasonPassButton.Get())
    button->onClick().Add([] {
      if (!OnSeasonPassButtonPressed().Empty()) OnSeasonPassButtonPressed().Invoke();
    });
  if (Platform::UI::CanvasGroup* group = _seasonPassButtonGroup.Get()) group->SetAlpha(0.0f);
  Register();
}

// The toast may come up before the services root: it asks again every frame until it is in.
void SeasonPassToastUI::Register() {
  if (m_registered || !_runListenUpdates) return;
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (!system) return;
  system->AddListener(this);
  _seasonPassSystem = system;
  m_registered = true;
}

void SeasonPassToastUI::Update() {
  Register();
  SeasonPassButtonUpdate();
}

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
  OnDisable();
  _toastAnimationSequence.Kill(false);
}

std::shared_ptr<const SP::SeasonPassDataV2> SeasonPassToastUI::Pass() const {
  auto system = Quillarc::QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  return system ? system->CurrentSeasonPass() : nullptr;
}

bool SeasonPassToastUI::IsPlaying() const { return _toastAnimationSequence.IsActive(); }

// --- an earn ------------------------------------------------------------------------------------

void SeasonPassToastUI::OnXpEarned(bool success, std::int64_t amount,
                                   const std::optional<SP::SeasonPassXpEarnedResponse>& response) {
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
  m_earned = currentXp - previousXp;
  HandleEarnedXp(previousXp, currentXp, previousLevel, currentLevel, lingerDuration);
}

void SeasonPassToastUI::HandleEarnedXp(std::int64_t previousXp, std::int64_t currentXp, std::int32_t previousLevel,
                                       std::int32_t currentLevel, float linger) {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  // Not queued: what is earned behind an overlay shows in the season pass itself.
  if (screens && screens->IsAnyScreenActive()) return;
  if (currentLevel < previousLevel || (currentLevel == previousLevel && currentXp <= previousXp)) return;
  auto pass = Pass();
  if (pass && previousLevel >= pass->TotalLevels()) return;
  if (screens && !m_overlaySubscribed) {
    m_overlayHandle = screens->SDKOverlayActive().Add([self = Platform::Ref<SeasonPassToastUI>(this)](bool active) {
      if (self) self->OnSDKOverlayChange(active);
    });
    m_overlaySubscribed = true;
  }
  PlayAnimation(TotalBarDuration, previousLevel, currentLevel, previousXp, currentXp, linger);
}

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
  m_seasonPassButtonTimer = 0.0f;
  m_segments = XpSegments(*pass, previousLevel, currentLevel, startProgress, endProgress, totalDuration);
  ++m_toastsStarted;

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

void SeasonPassToastUI::AppendContainerTransition(Sequence& sequence, bool show) {
  Platform::UI::RectTransform* container = _container.Get();
  if (!container) {
    sequence.AppendInterval(show ? ContainerShowDuration : ContainerHideDuration);
    return;
  }
  const Platform::Vector2 shown = _anchorPoint ? _anchorPoint->anchoredPosition() : Platform::Vector2{0.0f, 0.0f};
  const Platform::UI::RectTransform* area = container->parentRect();
  const float areaHeight = area ? area->rect().height : container->rect().height;
  const float hiddenY = areaHeight * 0.5f + container->sizeDelta().y * 0.5f + kHiddenMargin;
  const Platform::Vector2 hidden{0.0f, hiddenY};
  const Platform::Ref<Platform::UI::RectTransform> ref(container);
  const Platform::Vector2 from = show ? hidden : shown, to = show ? shown : hidden;
  sequence.AppendCallback([ref, from] {
    if (ref) ref->SetAnchoredPosition(from);
  });
  sequence.Append(Tween::To([ref] { return ref ? ref->anchoredPosition().y : 0.0f; },
                            [ref, to](float y) {
                              if (ref) ref->SetAnchoredPosition({to.x, y});
                            },
                            to.y, show ? ContainerShowDuration : ContainerHideDuration)
                      .SetEase(show ? Ease::OutBack : Ease::InBack));
}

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
      break;
    }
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
    }
  }
}

void SeasonPassToastUI::OnLevelReached(std::int32_t level) {
  auto pass = Pass();
  // A reward at the reached level flies into the season pass button, which then lingers.
  if (pass && FirstRailHasSlot(*pass, level) && _seasonPassButton && !(Quillarc::QuillarcSdk::Instance() && Quillarc::QuillarcSdk::Instance()->IsRegistrationApp()))
    m_seasonPassButtonTimer = 1.36f + SeasonPassButtonLingerTime;
  if (_rewardLayout) _rewardLayout->SetActive(false);
}

void SeasonPassToastUI::AppendXpMultiplierAnimation(Sequence& sequence) {
  float multiplier = 1.0f;
  if (auto tiers = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Tiers::ITierSystem>())
    if (auto info = tiers->GetLocalUserCachedTierInfo()) multiplier = static_cast<float>(info->Xp.Multiplier);
  m_multiplier = multiplier;
  if (multiplier <= 0.0f) {
    if (_multiplierBadge) _multiplierBadge->SetActive(false);
    return;
  }
  Write(_multiplierText.Get(), MultiplierText(multiplier));
  if (_multiplierBadge) _multiplierBadge->SetActive(true);
  const Platform::Ref<Platform::GameObject> badge(_multiplierBadge.Get());
  // The badge pops in as the banner comes to rest.
  sequence.InsertCallback(ContainerShowDuration, [badge] {
    if (badge) badge->SetActive(true);
  });
}

// --- what it shows ------------------------------------------------------------------------------

void SeasonPassToastUI::SetVisual(float progress, std::int32_t level, std::int64_t levelXp, std::int64_t requirement) {
  if (Platform::UI::Slider* bar = _xpBar.Get()) bar->SetValueWithoutNotify(progress);
  auto pass = Pass();
  const std::int32_t total = pass ? pass->TotalLevels() : 0;
  const std::int32_t shown = total > 0 && level > total ? total : level;
  if (m_shownLevel != shown) {
    m_shownLevel = shown;
    Write(_levelText.Get(), std::to_string(shown));
  }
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

void SeasonPassToastUI::SetReward(std::int32_t level) {
  auto pass = Pass();
  if (!pass) return;
  const SP::SeasonPassSlotRewardV2* slot = nullptr;
  for (const auto& [id, rail] : pass->Rails)
    if (rail->IsOwned)
      if ((slot = rail->GetSlot(level + 1))) break;
  if (slot) {
    if (_rewardLayout) _rewardLayout->SetActive(true);
    if (_levelBadge) _levelBadge->SetActive(false);
    std::int64_t count = 0;
    if (slot->Items)
      for (const auto& item : *slot->Items) count += item.Count;
    if (Platform::UI::Text* text = _rewardCountText.Get()) {
      text->gameObject().SetActive(count > 1);
      Write(text, std::to_string(count));
    }
    return;
  }
  if (_rewardLayout) _rewardLayout->SetActive(false);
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
  m_seasonPassButtonTimer = 0.0f;
  Sequence sequence = Sequence::Create();
  sequence.SetId(this).SetUpdate(true);
  AppendContainerTransition(sequence, false);
  _toastAnimationSequence = sequence;
}

void SeasonPassToastUI::OnSDKOverlayChange(bool isActive) {
  if (!_toastAnimationSequence.IsActive()) return;
  if (isActive)
    _toastAnimationSequence.Pause();
  else if (isActiveAndEnabled())
    _toastAnimationSequence.Play();
}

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
    group->SetAlpha(alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step));
  }
  Platform::UI::Button* button = _seasonPassButton.Get();
  Platform::UI::RectTransform* reference = Anchor();
  if (button && reference) button->transform().SetPosition(reference->transform().position());
}

}  // namespace SKV::UI
