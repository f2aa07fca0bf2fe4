#pragma once
// The race HUD: lap counter, place with its suffix, the end-of-race countdown, warnings of
// ships closing in from behind, tints for the charge, slow and cut-out zones, a flash when a
// boost fires, frame-rate and ping read-outs, a packet-loss icon, how many players watch the
// player, the wrong-way warning and a hand that points at an unspent boost. It hosts the
// boost button, the speedometer, minimap and warnings, two steering buttons, two tutorial
// turn buttons and the toolbar. Every per-frame step quietly does nothing when something it
// needs is missing.

#include <array>
#include <string>
#include <vector>

#include "game/core/managers/IPlayScreen.hpp"
#include "game/ui/framework/CanvasGroupAnimParams.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventTrigger.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {
class BoostButton;
class IncomingShipWarning;
class NetworkedShip;
}  // namespace SKV

namespace SKV::UI {

class FinishAnimation;
class UIElementLerp;

class PlayScreen : public UIElement, public IPlayScreen {
 public:
  static constexpr float GoingRightWayDot = 0.25f;
  static constexpr float GoingWrongWayDot = 0.0f;
  static constexpr float ChargeScreenVFXOnAlpha = 1.0f;
  static constexpr float SlowScreenVFXOnAlpha = 173.0f / 255.0f;
  static constexpr float CutoutScreenVFXOnAlpha = 156.0f / 255.0f;
  static constexpr float UpdatePlacementsRate = 0.3f;
  static constexpr float NetworkDetailsUpdateInterval = 0.1f;

  struct SteeringButton {
    Platform::Ref<Platform::Behaviour> response;  // the press response
    Platform::Ref<Platform::UI::EventTrigger> trigger;
  };
  struct TutorialButton {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Platform::UI::Image> image;
  };

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _groupHUD, _groupSpeedo, _groupBoostButton, _groupHandIndicator,
      _groupSteering, _groupTutorialButtons, _groupWrongWay, _groupGameEnding, _groupPacketLoss, _groupSpectators;
  Platform::Ref<Platform::UI::Text> _txtLapCount, _txtPlace, _txtPlaceSuffix, _txtGameEndingValue, _txtFPS, _txtPing,
      _txtSpectators;
  Platform::Ref<BoostButton> _boostButton;
  Platform::Ref<Platform::UI::Button> _boostButtonPress;
  Platform::Ref<FinishAnimation> _finishAnimation;
  Platform::Ref<UIElement> _toolbar;
  Platform::Ref<Platform::GameObject> _placeParent;
  Platform::Ref<Platform::UI::RectTransform> EmoteFeedAnchor;
  Platform::Ref<Platform::UI::Image> _imgBoostFlash, _imgChargeTint, _imgSlowTint, _imgCutoutTint;
  Platform::Ref<Platform::Transform> _cutoutParticlesParent;
  Platform::Ref<Platform::Camera> _particleCamera;
  std::array<SteeringButton, 2> _steeringButtons;  // left, right
  std::array<TutorialButton, 2> _tutorialButtons;  // left, right
  std::vector<Platform::Ref<IncomingShipWarning>> _warnings;
  std::vector<Platform::Ref<UIElementLerp>> _lerpedElements;
  Platform::Ref<Platform::UI::RectTransform> _handIndicator;
  float _handIndicatorAnimateRate = 1.0f;
  float _handIndicatorOffset = 2.0f;

  float m_chargeScreenVFXLerpUpSpeed = 10.0f, m_slowScreenVFXLerpUpSpeed = 10.0f, m_cutoutScreenVFXLerpUpSpeed = 10.0f;
  float m_chargeScreenVFXLerpDownSpeed = 2.5f, m_slowScreenVFXLerpDownSpeed = 2.5f,
        m_cutoutScreenVFXLerpDownSpeed = 2.5f;
  float _boostNotPressedDelay = 5.0f;
  float maxWrongWayDistance = 10.0f;
  float wrongWayTime = 1.0f;
  float m_wrongWayUIFadeSpeed = 10.0f;
  float m_gameEndingUIFadeSpeed = 5.0f;
  float m_gameEndingValueMonospacing = 0.55f;

  // --- life cycle ---
  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Sync() override;
  void Free() override;
  // The hand hint's update, every frame.
  virtual void AnimateBoostButtonHandIndicatorUpdate();

  // --- what the race states and the tutorial call ---
  void SetVisible(bool isVisible) override;
  void AnimateHUD(const CanvasGroupAnimParams& params);
  void AnimateSpeedo(const CanvasGroupAnimParams& params);
  void AnimateBoostButton(const CanvasGroupAnimParams& params);
  void AnimateTutorialButtons(const CanvasGroupAnimParams& params);
  void SetControlsActive(bool active);
  void SetScreenCutoutVFXActive(bool active);
  void SetWrongWayIndicatorActive(bool active);
  void EmulateBoostNotPressed();
  void SetBoostButtonHandIndicatorShowable(bool showable);
  void ShowToolbar(bool show);
  void ShowFinishText(const std::string& text) override;
  void FlashScreen();

  // --- what it shows ---
  bool DisplayLaps() const noexcept { return displayLaps; }
  int CurrentPlacement() const noexcept { return currentPlacement; }
  bool GoingWrongWay() const noexcept { return goingWrongWay; }
  bool AnimatingPlacement() const noexcept { return animatingPlacement; }
  int SpectatorCount() const noexcept { return m_spectators; }
  const IncomingShipWarning* LeftWarning() const noexcept { return m_leftWarning.Get(); }
  const IncomingShipWarning* RightWarning() const noexcept { return m_rightWarning.Get(); }
  // The ships the warnings were handed this frame (null for none, and for a ship torn down
  // since: a racer that left is freed at the end of the frame that warned about it).
  const NetworkedShip* LeftWarned() const noexcept { return m_leftWarned.Get(); }
  const NetworkedShip* RightWarned() const noexcept { return m_rightWarned.Get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateLaps();
  void UpdateGameEnding(float dt);
  void UpdatePlacement(float dt);
  void UpdateWarnings();
  void UpdateZoneTints(float dt);
  void UpdateNetworkDetails();
  void UpdatePacketLoss(float dt);
  void UpdateSpectators(float dt);
  void UpdateWrongWay(float dt);
  void EmphasiseLap();
  void DimTutorialButton(int side);
  void StackParticleCamera();
  void UnstackParticleCamera();

  bool displayLaps = false;
  int currentPlacement = -1;
  float m_updatePlacementsTimer = 0.0f;
  bool animatingPlacement = false;
  float biggestRaceDistance = 0.0f;
  float wrongWayTimer = 0.0f;
  bool goingWrongWay = false;
  float m_boostNotPressedTimer = 0.0f;
  float m_handShare = 0.0f;
  Platform::Vector2 m_handRestingPosition;
  bool m_handShowable = true;
  float m_lastNetworkDetails = -1.0f;
  int m_shownEndingSeconds = -1;
  int m_spectators = -1;
  int m_shownLap = -1, m_shownTotal = -1;
  Platform::Ref<IncomingShipWarning> m_leftWarning;
  Platform::Ref<IncomingShipWarning> m_rightWarning;
  Platform::Ref<const NetworkedShip> m_leftWarned;
  Platform::Ref<const NetworkedShip> m_rightWarned;
  Platform::AnimationCurve m_handCurve;
  Platform::Tweening::Sequence m_placeSequence;
  Platform::Tweening::Sequence m_flash;
  Platform::Ref<Platform::Behaviour> m_lapShip;  // whose new-lap event is subscribed
  Platform::EventHandle m_lapHandle;
  Platform::EventHandle m_boostHandle;
  // The main camera whose overlay stack holds the particle camera, so that Free takes it out
  // of that stack even once another camera has become the main one.
  Platform::Ref<Platform::Camera> m_particleStackOwner;
  std::string m_scratch;  // texts rebuilt every frame
};

}  // namespace SKV::UI
