#pragma once
// The banner that slides in after a race that earned season experience: the season level, a
// bar that fills level by level, the experience inside the level against what it needs, the
// next reward of an owned rail, the tier's experience multiplier, and a season pass button
// that follows the results screen's own entry while it lingers. It runs on unscaled time, as
// the game's time stands still while an overlay screen is open.
//
// The results screen subscribes to OnSeasonPassButtonPressed and sets the anchor the button
// follows; the hub's race buttons raise ForceHideXpToast.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace SKV::UI {

// Sits on the animated reward layout: the give-reward animation's event key calls RewardShow
// as the reward comes into view. The engine's animations carry no event keys, so the key is
// a state and a point of its clip, and the component raises it when the clip passes there.
class SeasonPassToast_AnimationTriggers : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Animator> _animator;
  std::string _rewardShowState = "toast_rewardlayout_givereward_uikit";
  float _rewardShowNormalizedTime = 0.35f;

  Platform::Event<>& RewardShowEvent() { return m_rewardShow; }
  void RewardShow() { m_rewardShow.Invoke(); }

 protected:
  void LateUpdate() override;

 private:
  Platform::Event<> m_rewardShow;
  std::string m_lastState;
  float m_lastTime = 0.0f;
};

class SeasonPassToastUI : public Platform::Behaviour,
                          public Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemListener {
 public:
  static constexpr float ContainerShowDuration = 0.7f;
  static constexpr float ContainerHideDuration = 0.7f;
  static constexpr float SeasonPassButtonLingerTime = 4.0f;
  static constexpr float SeasonPassButtonFadeSpeed = 5.0f;
  static constexpr float TotalBarDuration = 2.0f;
  static constexpr const char* LevelUpAnimationName = "toast_levelup";
  static constexpr const char* RewardLayoutGiveRewardAnimationName = "toast_rewardlayout_givereward_uikit";
  static constexpr const char* RewardLayoutNoneAnimationName = "toast_rewardlayout_none_uikit";
  // The reward's fly-in: it grows to the large display point with light rays, then flies
  // into the season pass button.
  static constexpr float RewardShowSequenceDuration = 1.36f;

  // One level's share of the bar's fill.
  struct Segment {
    std::int32_t level = 0;
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    // The level after this one is reached at the segment's end; the pause that follows.
    bool reachesLevel = false;
    float pause = 0.0f;
    // The pass was complete: a full bar held a moment.
    bool full = false;
  };

  static Platform::Event<>& OnSeasonPassButtonPressed();
  static Platform::Event<>& ForceHideXpToast();
  static Platform::UI::RectTransform* Anchor();
  static void SetAnchor(Platform::UI::RectTransform* anchor);
  static void SetSeasonPassButtonPosition(Platform::UI::RectTransform* reference) { SetAnchor(reference); }

  // The bar's segments from level + progress to level + progress, the whole fill taking
  // totalDuration; hasRewardAt tells whether the first rail has a slot at a level.
  static std::vector<Segment> XpSegments(const Quillarc::Framework::Systems::SeasonPass::SeasonPassDataV2& pass,
                                         std::int32_t startLevel, std::int32_t endLevel, float startProgress,
                                         float endProgress, float totalDuration);

  // The multiplier with at most two decimals and no trailing zeros: 1.5, 2, 1.25.
  static std::string MultiplierText(float multiplier);

  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> _container;
  Platform::Ref<Platform::UI::RectTransform> _anchorPoint;
  Platform::Ref<Platform::UI::Text> _levelText;
  Platform::Ref<Platform::UI::Text> _xpText;
  Platform::Ref<Platform::GameObject> _xpDivider;
  Platform::Ref<Platform::UI::Text> _requiredXpText;
  Platform::Ref<Platform::UI::Slider> _xpBar;
  Platform::Ref<Platform::GameObject> _rewardLayout;
  Platform::Ref<Platform::UI::Text> _rewardCountText;
  Platform::Ref<Platform::GameObject> _levelBadge;
  Platform::Ref<Platform::UI::Text> _levelBadgeText;
  Platform::Ref<Platform::GameObject> _multiplierBadge;
  Platform::Ref<Platform::UI::Text> _multiplierText;
  Platform::Ref<Platform::UI::Button> _seasonPassButton;
  Platform::Ref<Platform::UI::CanvasGroup> _seasonPassButtonGroup;
  // The reward of the next level: its picture, fading in and out, with its count and lock labels.
  Platform::Ref<Platform::UI::RectTransform> _rewardImage;
  Platform::Ref<Platform::UI::CanvasGroup> _rewardImageGroup;
  Platform::Ref<Quillarc::ItemToRawWebImage> _rewardPicture;
  Platform::Ref<Platform::UI::CanvasGroup> _countLabelGroup;
  Platform::Ref<Platform::UI::CanvasGroup> _lockLabelGroup;
  Platform::Ref<Platform::UI::RectTransform> _multiplierStar;
  Platform::Ref<Platform::UI::RectTransform> _multiplierLabel;
  Platform::Ref<Platform::Animator> _levelUpAnimator;
  Platform::Ref<Platform::Animator> _giveRewardAnimator;
  Platform::Ref<Platform::UI::RectTransform> _lightEffect;
  Platform::Ref<Platform::UI::Image> _lightRays;
  Platform::Ref<Platform::UI::RectTransform> _largeRewardPoint;
  Platform::Ref<SeasonPassToast_AnimationTriggers> _animationTriggers;
  std::shared_ptr<Tessarine::Audio::ISound> _sfxFlyIn, _sfxFlyOut, _sfxXpGainLoop, _sfxXpEnd, _sfxLevelUp,
      _sfxRewardPop, _sfxRewardShow, _sfxRewardOut;
  bool _runListenUpdates = true;
  bool _usesNonIdentityScale = false;
  Platform::Vector2 _rewardImageDefaultSize{58.0f, 80.0f};
  Platform::Quaternion _rewardImageDefaultRotation = Platform::Quaternion::identity;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnXpEarned(bool success, std::int64_t amount,
                  const std::optional<Quillarc::Framework::Systems::SeasonPass::SeasonPassXpEarnedResponse>& response) override;
  void EmulateXpEarned(std::int64_t previousXp, std::int64_t currentXp, std::int32_t previousLevel,
                       std::int32_t currentLevel, float lingerDuration);
  // The area the toast slides over, with its lower-left and upper-right offsets.
  void SetParentRect(Platform::UI::RectTransform* parentCanvas, Platform::Vector2 minOffset, Platform::Vector2 maxOffset);
  // Without a slide area the nearest rectangle from the toast upwards fills its parent as one.
  void ValidateParentRect();
  void RewardShow_AudioTrigger();

  // What the toast shows and plays, for whoever reads it.
  bool IsPlaying() const;
  const std::vector<Segment>& Segments() const noexcept { return m_segments; }
  std::int32_t ToastsStarted() const noexcept { return m_toastsStarted; }
  std::int64_t EarnedXp() const noexcept { return m_earned; }
  float Multiplier() const noexcept { return m_multiplier; }
  bool SeasonPassButtonVisible() const noexcept { return m_seasonPassButtonTimer > 0.0f; }
  // The banner has come to rest where it is read and its multiplier has popped in.
  bool IsShownAtRest() const;
  Platform::UI::RectTransform* SlideArea() const { return m_slideArea.Get(); }
  // The names of the sounds the toast got playing, in order, and the animations it played.
  const std::vector<std::string>& SoundsPlayed() const noexcept { return m_soundsPlayed; }
  const std::vector<std::string>& AnimationsPlayed() const noexcept { return m_animationsPlayed; }
  bool XpLoopPlaying() const { return m_xpLoop != nullptr; }

 private:
  void Register();
  void HandleEarnedXp(std::int64_t previousXp, std::int64_t currentXp, std::int32_t previousLevel,
                      std::int32_t currentLevel, float linger);
  void PlayAnimation(float totalDuration, std::int32_t previousLevel, std::int32_t currentLevel,
                     std::int64_t previousXp, std::int64_t currentXp, float linger);
  void AppendContainerTransition(Platform::Tweening::Sequence& sequence, bool show);
  void AppendXpAnimation(Platform::Tweening::Sequence& sequence, const std::vector<Segment>& segments);
  void AppendXpMultiplierAnimation(Platform::Tweening::Sequence& sequence);
  void SetVisual(float progress, std::int32_t level, std::int64_t levelXp, std::int64_t requirement);
  void SetReward(std::int32_t level);
  void FadeRewardImage(float alpha);
  void RestoreRewardImageDefaults();
  void ResetLightEffect();
  void OnLevelReached(std::int32_t level);
  void OnLevelUp();
  void PlayOn(Platform::Animator* animator, const char* name);
  Platform::Routine RewardFlyIn();
  Platform::Routine RewardFade();
  Platform::Routine PlainFade();
  void PlaySound(const std::shared_ptr<Tessarine::Audio::ISound>& sound);
  void StartXpLoop();
  void StopXpLoop();
  void CloseOngoingToast();
  void OnSDKOverlayChange(bool isActive);
  void SeasonPassButtonUpdate();
  std::shared_ptr<const Quillarc::Framework::Systems::SeasonPass::SeasonPassDataV2> Pass() const;

  std::weak_ptr<Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2> _seasonPassSystem;
  bool m_registered = false;
  Platform::Tweening::Sequence _toastAnimationSequence;
  float m_seasonPassButtonTimer = 0.0f;
  std::vector<Segment> m_segments;
  std::int32_t m_toastsStarted = 0;
  std::int64_t m_earned = 0;
  float m_multiplier = 1.0f;
  std::optional<std::int32_t> m_shownLevel;
  Platform::EventHandle m_forceHideHandle{};
  Platform::EventHandle m_overlayHandle{};
  bool m_overlaySubscribed = false;
  bool _isFirstSetVisuals = true;
  float m_rewardAlphaTarget = -1.0f;
  Platform::Ref<Platform::UI::RectTransform> m_slideArea;
  std::shared_ptr<Tessarine::Audio::SoundPlaybackContext> m_xpLoop;
  Platform::EventHandle m_rewardShowHandle{};
  std::vector<std::string> m_soundsPlayed;
  std::vector<std::string> m_animationsPlayed;
};

}  // namespace SKV::UI
