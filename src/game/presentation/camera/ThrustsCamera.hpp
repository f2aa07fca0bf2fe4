#pragma once
// The camera rig of the local player's ship. It drives the scene's main camera through a
// race: slow pans over the track while the lobby waits, fixed shots of the start countdown,
// the chase view while racing and the spectator views after the finish; it plays scripted
// path shots for the tutorial and composes the shakes, offsets and field-of-view kicks that
// the ship, the zones and the camera effects ask for.
//
// The chase step makes no collision or line-of-sight test against the track: the camera
// goes where the formulas put it.

#include <functional>
#include <optional>

#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/tween/Ease.hpp"

namespace Platform {
class Camera;
class ParticleSystem;
}  // namespace Platform

namespace SKV {

class BoostAbility_PlayerAssist;
class LevelPath;
class NetworkedShip;
class Ship;
class ShipSlipstream;
class TrackCamera;
namespace Managers {
class RaceManager;
class ShipManager;
class StateManager;
}  // namespace Managers

class ThrustsCamera : public Platform::Behaviour,
                      public IThrustsCamera,
                      public Managers::IRaceCamera,
                      public Platform::IDrawGizmos {
 public:
  AERORIG_NESTED_ENUM(STATE, int, (CAMERA_STATE_IDLE, 0), (CAMERA_STATE_FOLLOW, 1));
  AERORIG_NESTED_ENUM(SpectateMode, int, (DEFAULT, 0), (FP, 1), (FRONT, 2), (STATIC, 3), (MAP, 4), (TOPDOWN, 5),
                      (TRACKCAM, 6));

  // A scripted shot along the first curve of a track path.
  struct BezierCameraOverride {
    LevelPath* _bezierPath = nullptr;
    std::function<bool()> _isComplete;
    std::function<Platform::Vector3()> _getFocusPoint;
    float _timeCreated = 0.0f;
    Platform::Vector3 _currentPosition;
    float _duration = 1.0f;
    Platform::Tweening::Ease m_easing = Platform::Tweening::Ease::Linear;
  };

  static constexpr float ExitPanningSpeed = 10.0f;
  static constexpr float staticSpectate_InsideOffset = 6.0f;
  static constexpr float staticSpectate_AboveOffset = 5.0f;
  static constexpr float staticSpectate_TimeAhead = 3.0f;

  // The last rig created.
  static ThrustsCamera* Instance();

  // --- set-up by the ship and the racer ---
  void CameraInit() override;
  void SetCameraShip(IRacer* racer) override;
  NetworkedShip* GetCameraShip() const { return _ship.Get(); }
  void FollowEntity(IRacer* racer) override;
  NetworkedShip* GetFollowEntity() const;
  void ResetPosition() override;
  void InitValues();
  void ResetCameraValues();
  void SetGameSpeedInfluence(bool influence) { m_gameSpeedInfluence = influence; }

  // --- the chase view and its effects ---
  void Update3PCamera(bool instant) override;
  void ElasticCamera(float duration);
  void PanShake(Platform::Vector2 direction, float size, int count) override;

  // --- lobby pans, countdown shots and tutorial shots ---
  void ChoosePanNode() override;
  void PanStartingCamera(float secondsLeft) override;
  void StopPanning() override { m_panning = false; }
  void LerpBackTo3pCamera();
  void SetBezierCameraOverride(LevelPath* path, std::function<bool()> isComplete,
                               std::function<Platform::Vector3()> focusPoint, float duration,
                               Platform::Tweening::Ease easing);
  bool HasBezierCameraOverride() const { return _bezierCameraOverride.has_value(); }
  void SetOrtho(bool orthographic);

  // --- spectating ---
  void Spectate(NetworkedShip* racer);
  // The game flow's racer; one that is not a racer of the race is none.
  void Spectate(INetworkedShip* racer) override;
  void StopSpectating() override;
  // With `switchTo`, the local player's rig spectates the loaded racer at the index (none when
  // out of range) and lands in `rig`; without, the rig in `rig` stops spectating.
  static void SwitchToSpectateCamera(ThrustsCamera*& rig, int index, bool switchTo);
  // The same on this rig.
  void SwitchToSpectateCamera(std::int32_t index, bool switchTo) override;
  void SetAutoChangeSpectate(bool automatic) override { multipleSpectateAngles = automatic; }
  bool IsSpectating() const override { return spectating; }
  INetworkedShip* SpectatedShip() const override;
  void SetRumble(float seconds) override { rumbleCamera = seconds; }
  void UpdateSpectateMode(SpectateMode mode);
  void AutoChangeSpectateMode();

  // --- properties ---
  Platform::Camera* Camera() const;
  bool Panning() const override { return m_panning; }
  bool CyclePans() const { return cyclePans; }
  void SetCyclePans(bool cycle) { cyclePans = cycle; }
  // This frame's time for the rig's rates: scaled by the game speed unless that is off.
  float DT() const;
  // The target's heading and the spectator anchor.
  void OnDrawGizmos() override;

  bool LookAtTargetOverride() const { return m_lookAtTargetOverride; }
  void SetLookAtTargetOverride(bool look) { m_lookAtTargetOverride = look; }

  // Managers and objects.
  ManagerRef<Managers::ShipManager> _shipManager;
  ManagerRef<Managers::StateManager> _stateManager;
  ManagerRef<Managers::RaceManager> _raceManager;
  Platform::Ref<NetworkedShip> _ship;
  Platform::Ref<NetworkedShip> m_target;
  STATE m_state = STATE::CAMERA_STATE_IDLE;
  Platform::Ref<Platform::ParticleSystem> slipstreamCameraParticle;
  Platform::Ref<BoostAbility_PlayerAssist> boostAbility;
  Platform::Ref<ShipSlipstream> slipstreamAbility;
  Platform::Template debugFocalTemplate;
  Platform::Ref<Platform::GameObject> spawnedDebugFocal;

  // Chase geometry.
  float distanceAbove = 5.5f;
  float distanceBehind = 4.1f;
  float cameraLookOffset = 0.95f;
  float cameraLookOffsetForward = 1.14f;

  // Heading smoothing.
  Platform::Vector3 oldShipRot = Platform::Vector3::forward;
  float turnLerpRate = 1.5f;
  float baselerpamount = 0.35f;
  float fastlerpbonus = 0.4f;
  float trackdotdifftogofast = 1.0f;
  float minshipdiff = 0.25f;
  float shipdiffpriority = 1.0f;
  float trackfacingweight = 0.7f;
  bool faceShipDirection = false;

  // Position smoothing and the boost rubber band.
  float camPosLerpRate = 1.0f;
  bool rubberbanding = false;
  float boostRubberbandTimer = 0.0f;
  float boostRubberbandDuration = 1.5f;
  float rubberbandCamPosLerpChange = 0.15f;
  Platform::AnimationCurve boostOffsetCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Platform::Vector3 shipRubberbandOffset;

  float bonusOffset = 0.0f;

  // Field of view: the base comes from this curve over the ship's speed (the shared curve
  // asset's third-person curve, a straight 0..1 line unless the game hands it in).
  float minFov = 50.0f;
  float fovScale = 20.0f;
  Platform::AnimationCurve ThirdPersonFOV = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  // Rumble and pan shake.
  float rumbleAmount = 0.0f;
  float rumbleOnAmount = 0.025f;
  float panShakeAmount = 0.0f;
  Platform::Vector2 panShakeDir;
  int panCounts = 0;
  float panReduction = 0.0f;
  int maxPanCount = 10;

  // Pans.
  bool m_panning = false;
  bool m_exitPanningLerp = false;
  float m_exitPanningTime = 0.0f;
  float panSpeed = 1.0f;
  Platform::Vector3 panDir = Platform::Vector3::forward;
  int currentPanNode = 0;
  float panTimer = 0.0f;
  float panTime = 5.0f;
  bool cyclePans = true;
  int previousCount = 0;

  // Spectating.
  bool spectating = false;
  SpectateMode currentSpectateMode = SpectateMode::DEFAULT;
  float spectateLerpRate = 20.0f;
  float spectateTimer = 0.0f;
  bool multipleSpectateAngles = true;
  // The spectator views are chosen from the rig's own draws: watching must not shift the
  // game's shared draws (the next lobby's bots among them), or it would change the next race.
  Platform::RandomGenerator m_viewRandom;
  Platform::Vector3 spectate_position;
  float spectate_move_speed = 0.0f;
  float default_spectate_speed = 0.0f;
  float spectate_speed_change = 5.0f;
  float m_frontTransition = 0.0f;
  float stored_distAbove = 5.5f;
  float stored_distbehind = 4.1f;
  float stored_lookoff = 0.95f;

  // Switches.
  bool m_gameSpeedInfluence = true;
  bool m_lookAtTargetOverride = false;
  std::optional<BezierCameraOverride> _bezierCameraOverride;

  // An older zoom rig's values, written with the others and read only by CameraInit.
  float minHeight = 8.0f;
  float maxHeight = 200.0f;
  float cameraZoomInSpeed = 0.02f;
  float cameraZoomOutSpeed = 0.15f;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // The per-frame parts, in the order the frame runs them.
  void PanStep();
  void SpectatorStep();
  void BoostRubberband();
  void SpeedLines();
  bool BezierStep();
  // The chase view's parts.
  Platform::Vector3 WantedHeading();
  void ApplyShake(Platform::Vector3& look);
  void ApplyFieldOfView();
  // Spectator views.
  void PlaceStatic();
  bool PlaceTrackCamera();
  void FrontStep();
  void LookAtSpectated(bool snapWhenFirst);

  Platform::Transform* CameraTransform() const;
  Ship* ShipOf(const NetworkedShip* racer) const;
  // The chase position for the target with these offsets.
  Platform::Vector3 ChasePosition(float above, float behind) const;
  bool ChaseView() const { return !spectating || currentSpectateMode == SpectateMode::DEFAULT; }
  bool InPlayState() const;
  bool InPlacementState() const;
};

}  // namespace SKV
