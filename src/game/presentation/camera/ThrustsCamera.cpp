/*
 * Drives the main camera for a racer, moving that camera's object and not the rig's own transform.
 * Update runs one step per frame: a path shot, a pan, the spectator view or the chase view. The
 * chase view turns ship and track directions into a position and a look direction, then adds
 * shakes, field of view and rubber-band lag. _ship is the racer the rig belongs to and m_target
 * the one it shows; the chase and spectator phases assign m_target anew each frame. CameraInit has
 * to find a main camera first, as nothing is moved until then.
 */
#include "game/presentation/camera/ThrustsCamera.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/managers/INetworkManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/CameraPanPoint.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// Each device has its own camera.
const Platform::EngineLocal<Platform::Ref<ThrustsCamera>> s_instance;

Vector3 Norm(Vector3 v) { return Vector3::Normalize(v); }

// Covers a share of the remaining gap: from 0 toward 0.3 at rate 0.5 gives 0.15. Clamping the rate
// keeps a long frame from overshooting the target.
float Ease(float value, float target, float rate) { return value + (target - value) * Mathf::Clamp01(rate); }

}  // namespace

ThrustsCamera* ThrustsCamera::Instance() {
  const Platform::Ref<ThrustsCamera>* camera = s_instance.Find();
  return camera ? camera->Get() : nullptr;
}

void ThrustsCamera::Awake() {
  // The rig that wakes last on a device becomes its instance.
  s_instance.Get() = this;
  _shipManager = GameManager::Get<Managers::ShipManager>();
  _stateManager = GameManager::StateManager();
  _raceManager = GameManager::Get<Managers::RaceManager>();
}

void ThrustsCamera::OnDestroy() {
  // Cleared only if it still names this rig, so destroying an old rig leaves a newer one in place.
  if (Platform::Ref<ThrustsCamera>* camera = s_instance.Find(); camera && *camera == this) camera->Reset();
}

// --- set-up ----------------------------------------------------------------------------------------

void ThrustsCamera::CameraInit() {
  if (Platform::Camera* main = Platform::Camera::main()) {
    _cameraObject = &main->gameObject();
    main->transform().SetPositionAndRotation(Vector3(0.0f, 0.0f, minHeight), transform().rotation());
    slipstreamCameraParticle = main->GetComponentInChildren<Platform::ParticleSystem>(true);
  }
  // With the target cleared, the ResetPosition reached through SetCameraShip below returns early,
  // and the camera keeps the position set above.
  m_target.Reset();
  InitValues();
  m_state = STATE::CAMERA_STATE_IDLE;
  SetCameraShip(_ship.Get());
}

void ThrustsCamera::SetCameraShip(IRacer* racer) {
  NetworkedShip* ship = dynamic_cast<NetworkedShip*>(racer);
  Platform::Console::Log("[Camera] Set new ship: " + (ship ? ship->gameObject().GetName() : std::string("null")),
                         this);
  // A null racer, or one that is no NetworkedShip, leaves the previous ship and abilities in use.
  if (!ship) return;
  _ship = ship;
  // Both abilities are remembered here, so this has to be called again if the ship gets different
  // ones.
  boostAbility = ship->BoostAbility.Get();
  slipstreamAbility = ship->slipstreamAbility.Get();
  ResetPosition();
}

void ThrustsCamera::FollowEntity(IRacer* racer) {
  NetworkedShip* ship = dynamic_cast<NetworkedShip*>(racer);
  if (!ship) return;
  m_target = ship;
  m_state = STATE::CAMERA_STATE_FOLLOW;
  // Starts the smoothed heading at the ship's own, so the chase view doesn't swing round from an
  // earlier target.
  oldShipRot = ship->transform().forward();
  ResetPosition();
}

NetworkedShip* ThrustsCamera::GetFollowEntity() const {
  // Goes by m_state: Update assigns m_target without changing the state, so an idle rig reports
  // null even while it shows a ship.
  return m_state == STATE::CAMERA_STATE_FOLLOW ? m_target.Get() : nullptr;
}

void ThrustsCamera::ResetPosition() {
  Platform::Console::Log("[Camera] Reset position", this);
  Platform::Transform* camera = CameraTransform();
  NetworkedShip* target = m_target.Get();
  // A running pan owns the camera's position, so a reset in the middle of one is ignored.
  if (!camera || !target || m_panning) return;
  const Platform::Transform& t = target->transform();
  camera->SetPosition(t.position() + t.up() * distanceAbove - t.forward() * distanceBehind);
}

// CameraInit calls this too, so values given to these fields before it are overwritten.
void ThrustsCamera::InitValues() {
  distanceAbove = 5.5f;
  distanceBehind = 4.1f;
  cameraLookOffset = 0.95f;
  cameraLookOffsetForward = 1.14f;
  baselerpamount = 0.35f;
  fastlerpbonus = 0.4f;
  trackdotdifftogofast = 1.0f;
  minshipdiff = 0.25f;
  shipdiffpriority = 1.0f;
  trackfacingweight = 0.7f;
  minFov = 50.0f;
  fovScale = 20.0f;
  rumbleOnAmount = 0.025f;
  minHeight = 8.0f;
  maxHeight = 200.0f;
  cameraZoomInSpeed = 0.02f;
  cameraZoomOutSpeed = 0.15f;
}

void ThrustsCamera::ResetCameraValues() {
  InitValues();
  spectateLerpRate = 20.0f;
}

// --- properties --------------------------------------------------------------------------------------

Platform::Camera* ThrustsCamera::Camera() const {
  Platform::GameObject* object = _cameraObject.Get();
  return object ? object->GetComponent<Platform::Camera>() : nullptr;
}

// Null until CameraInit has found a main camera, and again once that camera's object is gone;
// callers have to check.
Platform::Transform* ThrustsCamera::CameraTransform() const {
  Platform::GameObject* object = _cameraObject.Get();
  return object ? &object->transform() : nullptr;
}

// Frame time scaled by the game's speed: 0.02 s at speed 2 gives 0.04. Pans, the exit blend and
// the spectator anchor use the unscaled time instead.
float ThrustsCamera::DT() const {
  const float speed = m_gameSpeedInfluence && _shipManager ? _shipManager->GameSpeed : 1.0f;
  return Platform::Time::deltaTime() * speed;
}

Ship* ThrustsCamera::ShipOf(const NetworkedShip* racer) const { return racer ? racer->shipControl.Get() : nullptr; }

bool ThrustsCamera::InPlayState() const { return _stateManager && _stateManager->InPlayState(); }
bool ThrustsCamera::InPlacementState() const { return _stateManager && _stateManager->InPlacementState(); }

void ThrustsCamera::OnDrawGizmos() {
  if (NetworkedShip* target = m_target.Get()) {
    const Vector3 at = target->transform().position();
    Platform::Gizmos::SetColor(Platform::Color::white);
    Platform::Gizmos::DrawLine(at, at + target->transform().forward() * 500.0f);
  }
  Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawSphere(spectate_position, 1.0f);
}

void ThrustsCamera::SetOrtho(bool orthographic) {
  if (Platform::Camera* camera = Camera()) camera->SetOrthographic(orthographic);
}

// --- the frame ---------------------------------------------------------------------------------------

void ThrustsCamera::Update() {
  // 1. The developer focus marker exists but stays out of sight.
  if (!spawnedDebugFocal) {
    // Created on one frame and hidden from the next one on.
    if (debugFocalTemplate) spawnedDebugFocal = Instantiate(debugFocalTemplate);
  } else if (spawnedDebugFocal->activeSelf()) {
    spawnedDebugFocal->SetActive(false);
  }

  // 2. Nobody spectates while the local racer still races online.
  auto* network = GameManager::Get<Managers::INetworkManager>();
  NetworkedShip* local = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  if (network && network->IsNetworked() && local && !local->localInSpectatorMode) {
    Ship* ship = local->shipControl.Get();
    if (ship && !ship->HasFinishedLevel)
      if (auto* rig = dynamic_cast<ThrustsCamera*>(ship->m_camera.Get())) rig->spectating = false;
  }

  // 3. A path shot takes the whole frame.
  if (BezierStep()) return;

  // 4. The phase's own step.
  if (m_panning) {
    PanStep();
  } else if (spectating) {
    // Set before the step, because the step and the effects after it work on m_target.
    m_target = spectateShip.Get();
    SpectatorStep();
  } else {
    m_target = _ship.Get();
    Update3PCamera(false);
  }

  // Runs after the view was placed, so the lerp rate it sets takes effect on the next frame.
  BoostRubberband();
  SpeedLines();

  // Comes last so that it replaces whatever rotation the phase's step chose.
  if (m_lookAtTargetOverride)
    if (Platform::Transform* camera = CameraTransform(); camera && m_target)
      camera->LookAt(m_target->transform().position());
}

// --- the chase view ----------------------------------------------------------------------------------

Vector3 ThrustsCamera::WantedHeading() {
  // Used unchecked: Update3PCamera has already returned if there is no target. Besides returning a
  // direction, this method sets turnLerpRate, which the caller reads right after.
  NetworkedShip* target = m_target.Get();
  const Vector3 forward = target->transform().forward();
  const float dt = DT();
  PathPoint* node = target->placement.node.Get();
  if (!node) return forward;
  if (faceShipDirection) {
    turnLerpRate = Ease(turnLerpRate, baselerpamount, 2.0f * dt);
    // With the weight at 0.7 the result is 30% direction of travel and 70% where the ship points.
    return Vector3::Lerp(Norm(target->movementVelocity), forward, trackfacingweight);
  }
  PathPoint* p1 = node->GetFirstNeighbour();
  PathPoint* p2 = p1 ? p1->GetFirstNeighbour() : nullptr;
  // Paths are closed loops; a broken one is followed by the ship's forward alone.
  if (!p2) return forward;
  // The track's direction from the next point to the one after it, bent by the next point's camera
  // offset.
  const Vector3 track = Norm(p2->Position() + p1->cameraOffsetDir - p1->Position());
  // s tells how well the ship is aligned with the track, c how well the smoothed camera heading
  // is; 1 means fully along it.
  const float s = Vector3::Dot(forward, track);
  const float c = Vector3::Dot(oldShipRot, track);
  // With the threshold at 1, any visible misalignment of the camera qualifies, provided the ship
  // is better aligned.
  if (c < trackdotdifftogofast && s > c) {
    // The ship faces the track better than the camera does: catch up with the ship, faster
    // the further the camera is off.
    turnLerpRate = baselerpamount + std::max(0.0f, 1.0f - c) * fastlerpbonus;
    // With c at 0.5 the rate above is 0.35 + 0.5 * 0.4 = 0.55.
    return forward;
  }
  const float v = std::max(s, 0.0f);
  // The track's pull weakens as the ship turns away from it. With the InitValues settings, v = 0.9
  // gives w = 1 and a blend of 0.7, v = 0.5 gives 0.75 and 0.525, and v = 0 still leaves 0.25 and
  // 0.175.
  const float w = 1.0f - v < minshipdiff ? 1.0f : 1.0f - std::min((1.0f - (v + minshipdiff)) / shipdiffpriority, 1.0f);
  turnLerpRate = Ease(turnLerpRate, baselerpamount, 2.0f * dt);
  return Vector3::Lerp(forward, track, trackfacingweight * w);
}

// Places the camera for one frame. instant skips the smoothing of heading and position, as the
// countdown's last cut needs, though a running exit blend still applies.
void ThrustsCamera::Update3PCamera(bool instant) {
  NetworkedShip* target = m_target.Get();
  Platform::Transform* camera = CameraTransform();
  if (!target || !camera) return;
  const float frame = Platform::Time::deltaTime();
  const float dt = DT();
  const Vector3 targetPosition = target->transform().position();

  // 1. The anchor: the target, or while spectating a point that chases it.
  Vector3 anchor = targetPosition;
  if (spectating) {
    if (spectate_position != targetPosition) {
      // Zero means no speed has been set yet, so the chase starts from one derived from the
      // target's own velocity.
      if (spectate_move_speed == 0.0f) spectate_move_speed = target->movementVelocity.magnitude() * 100.0f;
      const float distance = Vector3::Distance(spectate_position, targetPosition);
      // Speeds up while the gap is wider than one frame's travel and slows down otherwise. At
      // speed 50 and a frame of 0.02 s the travel is 1: a gap of 3 accelerates, a gap of 0.5
      // brakes.
      spectate_move_speed += (distance > spectate_move_speed * frame ? 1.0f : -1.0f) * spectate_speed_change * frame;
      spectate_position =
          Vector3::MoveTowards(spectate_position, targetPosition, std::min(spectate_move_speed * frame, distance));
    }
    anchor = spectate_position;
  }

  // 2-3. The heading.
  const Vector3 heading = WantedHeading();
  // Kept between frames as the camera's own heading. Blending can make it shorter than 1 during a
  // turn, which brings the camera closer; the look direction normalises it.
  oldShipRot = instant ? heading : Vector3::Lerp(oldShipRot, heading, dt * turnLerpRate);

  // 4. Look-ahead and distance offsets.
  float behind = distanceBehind;
  float above = distanceAbove;
  float ahead = cameraLookOffsetForward;
  // The first matching case wins: boost, then instant boost zone, then slipstream. The first two
  // leave bonusOffset where it was, and it fades at half the rate at which it grew.
  if (ChaseView()) {
    Ship* cameraShip = ShipOf(_ship.Get());
    ShipZoneCollision* zones = cameraShip ? cameraShip->m_zoneCollision.Get() : nullptr;
    if (boostAbility && boostAbility->BoostActive()) {
      ahead += 0.05f;
    } else if (zones && zones->inInstantBoostZone) {
      ahead += 0.01f;
    } else if (slipstreamAbility && slipstreamAbility->SlipstreamActive()) {
      bonusOffset = Ease(bonusOffset, 0.3f, dt);
    } else {
      bonusOffset = Ease(bonusOffset, 0.0f, 0.5f * dt);
    }
    // The same amount is taken from the look-ahead and added to the distance. A bonus of 0.3 with
    // no PlayerOffset turns 1.14 into 0.84 and 4.1 into 4.4.
    ahead -= bonusOffset + PlayerOffset;
    behind += bonusOffset + PlayerOffset;
  }

  // 5-6. Position.
  const Vector3 wanted = anchor + Vector3::up * above - oldShipRot * behind;
  // wanted stays untouched because the exit blend's end test measures the distance to the real
  // goal, not to the blended step.
  Vector3 p = wanted;
  if (m_exitPanningLerp) p = Vector3::Lerp(camera->position(), p, ExitPanningSpeed * frame);
  if (instant) {
    camera->SetPosition(p);
  } else {
    // camPosLerpRate is back at 1 after a boost, which puts the camera right on p; lower values
    // during a boost make it lag.
    const float f = spectating ? spectateLerpRate * dt : camPosLerpRate;
    camera->SetPosition(Vector3::Lerp(camera->position(), p, f));
  }

  // 7. Look direction.
  Vector3 look = Norm(anchor + Vector3::up * cameraLookOffset + Norm(oldShipRot) * ahead - camera->position());
  // Outside a rubber-band the offset records the latest look direction. During one it stays
  // frozen, and the view is blended from it toward the new direction.
  if (rubberbanding)
    look = Vector3::Lerp(shipRubberbandOffset, look, camPosLerpRate);
  else
    shipRubberbandOffset = look;

  // 8. Rumble and pan shake, until the camera ship has finished.
  Ship* cameraShip = ShipOf(_ship.Get());
  // Has to precede the rotation, since it changes both the camera's position and the look
  // direction the rotation is made from.
  if (!(cameraShip && cameraShip->HasFinishedLevel)) ApplyShake(look);

  // 9. Rotation, with the exit blend's end test.
  const Quaternion lookRotation = Quaternion::LookRotation(look);
  Quaternion q = lookRotation;
  if (m_exitPanningLerp) {
    q = Quaternion::Slerp(camera->localRotation(), lookRotation, ExitPanningSpeed * frame);
    m_exitPanningTime += frame;
    // The blend ends once both angle and distance are close. The three-second limit ends it even
    // if a moving ship keeps the goal out of reach.
    if ((Quaternion::Angle(camera->localRotation(), lookRotation) < 0.25f &&
         Vector3::Distance(camera->position(), wanted) < 0.1f) ||
        m_exitPanningTime >= 3.0f)
      m_exitPanningLerp = false;
  }
  Quaternion rotation = q;
  if (!instant && spectating) rotation = Quaternion::Lerp(camera->rotation(), q, spectateLerpRate * dt);

  // 10. Shakes.
  rotation = rotation * DirectionShake * Quaternion::AngleAxis(SustainedShake, Vector3(-1.0f, 0.0f, 0.0f));
  camera->SetRotation(rotation);

  // 11. Field of view.
  ApplyFieldOfView();

  // 12. Whirlpool.
  camera->SetPosition(camera->position() + camera->right() * WhirlpoolShake.x + camera->up() * WhirlpoolShake.y);
}

// Takes look by reference and nudges it along with the position, so the view turns slightly with
// each shake.
void ThrustsCamera::ApplyShake(Vector3& look) {
  Platform::Transform* camera = CameraTransform();
  const float dt = DT();
  NetworkedShip* local = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  Ship* localShip = ShipOf(local);
  const bool localFinished = localShip && localShip->HasFinishedLevel;
  // rumbleCamera is the time left. The strength is held at full until it runs out or the local
  // racer finishes, and then fades.
  if (rumbleCamera > 0.0f && !localFinished)
    rumbleAmount = rumbleOnAmount;
  else
    rumbleAmount = Ease(rumbleAmount, 0.0f, dt);
  if (rumbleAmount > 0.0f && ChaseView()) {
    rumbleCamera = std::max(0.0f, rumbleCamera - dt);
    // At the full strength of 0.025 the camera shifts by at most 0.02 on each axis.
    const float r = 0.8f * rumbleAmount;
    const float x = Platform::Random::Range(-r, r);
    const float y = Platform::Random::Range(-r, r);
    const Vector3 offset = camera->TransformDirection(Vector3(x, y, 0.0f));
    camera->SetPosition(camera->position() + offset);
    look += offset * 0.005f;
  }
  if (panShakeAmount > 0.0f && ChaseView()) {
    const Vector3 offset =
        camera->TransformDirection(Vector3(panShakeAmount * panShakeDir.x, panShakeAmount * panShakeDir.y, 0.0f));
    camera->SetPosition(camera->position() + offset);
    look += offset * 0.005f;
    // Flipping the direction on each frame makes the camera swing from side to side while the size
    // shrinks.
    panShakeDir = -panShakeDir;
    panShakeAmount -= panReduction;
    // The count ends the shake exactly, even if rounding leaves a small remainder in the size.
    if (++panCounts >= maxPanCount) panShakeAmount = 0.0f;
  }
}

void ThrustsCamera::ApplyFieldOfView() {
  Platform::Camera* camera = Camera();
  NetworkedShip* target = m_target.Get();
  if (!camera || !target) return;
  const float dt = DT();
  const float current = camera->fieldOfView();
  Ship* targetShip = ShipOf(target);
  const Vector3 velocity = targetShip ? targetShip->m_state.vel : target->movementVelocity;
  // The curve input reaches 1 at a speed of 0.25 and stays there. Spectators get the curve's
  // middle, whatever the speed.
  const float t = spectating ? 0.5f : std::min(4.0f * velocity.magnitude(), 1.0f);
  float f = minFov + ThirdPersonFOV.Evaluate(t) * fovScale;
  // The view widens faster than it narrows. The choice is made against the plain speed-based
  // angle, before the zones below change f.
  float k = f < current ? 1.5f : 5.0f;
  if (InPlayState()) {
    Ship* cameraShip = ShipOf(_ship.Get());
    ShipZoneCollision* zones = cameraShip ? cameraShip->m_zoneCollision.Get() : nullptr;
    // One effect applies at a time, by this order. With the InitValues settings a boost aims for
    // 50 + 20 + 8 = 78 and an instant boost zone for 74, both in place of the curve's value; the
    // later cases add to or subtract from it.
    if (boostAbility && boostAbility->BoostActive() && ChaseView()) {
      f = minFov + fovScale + 8.0f;
    } else if (zones && zones->inInstantBoostZone) {
      f = minFov + fovScale + 4.0f;
    } else if (slipstreamAbility && slipstreamAbility->SlipstreamActive()) {
      f += 5.0f;
    } else if (zones && zones->chargeZoneTimer > 0) {
      f += 8.0f;
      // Widens more gently than the usual rate of 5.
      if (current < f) k = 2.0f;
    } else if (zones && zones->inSlowZoneTime > 0) {
      // Needs no null test: camera was found on the same object whose transform this is.
      Platform::Transform* view = CameraTransform();
      const Vector3 jitter(Platform::Random::Range(-0.02f, 0.02f), Platform::Random::Range(-0.02f, 0.02f), 0.0f);
      view->SetPosition(view->position() + view->TransformDirection(jitter));
      f -= 5.0f;
      // Entering a slow zone narrows the view at 5 instead of 1.5, so the slowdown is seen at
      // once.
      if (f < current) k = 5.0f;
    }
  }
  // The offset is left out of the blend and added back after it. With the angle at 62, an offset
  // of 2, f at 70 and k * dt at 0.1, 60 moves to 61 and the camera gets 63.
  camera->SetFieldOfView(fovOffset + Mathf::Lerp(current - fovOffset, f, k * dt));
  if (fovOffset > 0.0f) fovOffset = Ease(fovOffset, 0.0f, 5.0f * dt);
}

void ThrustsCamera::ElasticCamera(float duration) {
  // The duration is kept, so later boosts, which set none themselves, use it as well.
  boostRubberbandDuration = duration;
  rubberbanding = true;
  boostRubberbandTimer = 0.0f;
}

void ThrustsCamera::BoostRubberband() {
  const bool boosting = boostAbility && boostAbility->BoostActive();
  // The second test keeps a lasting boost from restarting the timer on each frame.
  if (boosting && !rubberbanding) {
    rubberbanding = true;
    boostRubberbandTimer = 0.0f;
  }
  if (!rubberbanding) return;
  if (boostRubberbandTimer < boostRubberbandDuration) {
    boostRubberbandTimer += DT();
    const float progress = boostRubberbandDuration > 0.0f ? boostRubberbandTimer / boostRubberbandDuration : 1.0f;
    // A curve value of 0 gives the lowest rate and 1 gives the full rate. With
    // rubberbandCamPosLerpChange at 0.2, a curve value of 0.5 gives 0.6.
    camPosLerpRate = rubberbandCamPosLerpChange +
                     boostOffsetCurve.Evaluate(std::min(progress, 1.0f)) * (1.0f - rubberbandCamPosLerpChange);
  } else if (!boosting) {
    // Reached once the duration is over and the boost has ended. A boost that outlasts the
    // duration keeps the last rate until it stops.
    rubberbanding = false;
    camPosLerpRate = 1.0f;
  }
}

void ThrustsCamera::SpeedLines() {
  NetworkedShip* target = m_target.Get();
  if (!target) return;
  Ship* ship = ShipOf(target);
  const float speed = (ship ? ship->m_state.vel : target->movementVelocity).magnitude();
  Platform::ParticleSystem* lines = slipstreamCameraParticle.Get();
  // The lines show above speed 18, or at any speed while speedLineTime lasts. Asking isPlaying
  // first avoids restarting the effect each frame.
  if (speed > 18.0f || speedLineTime > 0.0f) {
    speedLineTime = std::max(0.0f, speedLineTime - DT());
    if (lines && !lines->isPlaying()) lines->Play();
  } else if (lines && lines->isPlaying()) {
    lines->Stop();
  }
}

void ThrustsCamera::PanShake(Platform::Vector2 direction, float size, int count) {
  panShakeAmount = size;
  panShakeDir = direction;
  maxPanCount = count;
  panCounts = 0;
  // Size 0.6 over 3 counts drops by 0.2 per frame, giving offsets of 0.6, -0.4 and 0.2. A count of
  // 0 gives one single offset.
  panReduction = count != 0 ? size / static_cast<float>(count) : size;
}

// --- pans and countdown shots ------------------------------------------------------------------------

void ThrustsCamera::ChoosePanNode() {
  if (!m_panning) {
    // Clearing the count as a pan begins makes the next countdown second register as a change.
    previousCount = 0;
    m_panning = true;
  }
  GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr;
  if (!rules || rules->cameraPanPoints.empty()) return;
  const int count = static_cast<int>(rules->cameraPanPoints.size());
  // The index is kept between calls, so it may lie beyond the end of a shorter list of points.
  currentPanNode = std::clamp(currentPanNode, 0, count - 1);
  CameraPanPoint* point = rules->cameraPanPoints[static_cast<std::size_t>(currentPanNode)];
  // Advanced before the null test, so an empty entry is passed over next time instead of blocking
  // the cycle. With three points, 2 leads back to 0.
  currentPanNode = (currentPanNode + 1) % count;
  Platform::Transform* camera = CameraTransform();
  if (!point || !camera) return;
  camera->SetPositionAndRotation(point->transform().position(), point->transform().rotation());
  panSpeed = point->panSpeed;
  panDir = point->panDir;
}

void ThrustsCamera::PanStep() {
  // The frame that picks a point only cuts to it; the drift starts on the next one.
  if (panTimer <= 0.0f) {
    panTimer = panTime;
    ChoosePanNode();
    return;
  }
  // Without cycling the timer stands still, so the camera rests on the chosen point.
  if (!cyclePans) return;
  const float frame = Platform::Time::deltaTime();
  panTimer -= frame;
  if (Platform::Transform* camera = CameraTransform())
    camera->SetPosition(camera->position() + panDir * panSpeed * frame);
}

void ThrustsCamera::PanStartingCamera(float secondsLeft) {
  m_target = _ship.Get();
  // Refilled on each call, which keeps PanStep from cutting to another pan point during the
  // countdown. PanStep still supplies the drift, using the panDir and panSpeed set below.
  panTimer = panTime;
  NetworkedShip* ship = _ship.Get();
  Platform::Transform* camera = CameraTransform();
  if (!ship || !camera) return;

  const SpawnPoint* spawn = _shipManager ? _shipManager->GetSpawnPoint(ship->spawnID) : nullptr;
  // The spawn point is preferred, since it doesn't move with the ship.
  const Platform::Transform& reference = spawn ? spawn->transform() : ship->transform();
  const Vector3 origin = reference.position();
  const Vector3 forward = reference.forward();
  const Vector3 right = reference.right();
  const Vector3 up = reference.up();

  // Rounds up: 2.1 seconds left counts as 3, exactly 2.0 as 2.
  const int n = static_cast<int>(std::ceil(secondsLeft));
  const bool changed = n != previousCount;
  if (changed) {
    previousCount = n;
    // Cuts happen at 6, 3, 2 and 1. Counts 5 and 4 have no case, so the shot from 6 drifts on
    // through them.
    switch (n) {
      case 6:
        camera->SetPosition(origin - forward * 5.0f + up * 3.0f);
        panDir = forward;
        panSpeed = 0.5f;
        break;
      case 3:
        camera->SetPosition(origin + forward * 4.0f - right + up * 3.0f);
        panDir = right;
        panSpeed = 1.0f;
        break;
      case 2:
        camera->SetPosition(origin - forward * 4.0f - right + up * 3.0f);
        panDir = right;
        panSpeed = 1.0f;
        break;
      case 1:
        camera->SetPosition(origin - forward * 8.0f + up);
        panDir = right;
        // Shakes are cleared before the chase view is placed, because Update3PCamera would apply
        // them to the final cut.
        if (rumbleCamera > 0.0f) rumbleCamera = rumbleAmount = 0.0f;
        panShakeAmount = 0.0f;
        m_panning = false;
        // Without an exit blend this replaces the position set above; with one, that position is
        // where the blend starts.
        Update3PCamera(true);
        break;
      default:
        break;
    }
  }
  // Aims 0.5 above the origin for counts above 3, 0.25 for 3 and 2, and 1 from there on.
  const float lift = previousCount > 3 ? 0.5f : (previousCount > 1 ? 0.25f : 1.0f);
  const Vector3 lookPoint = origin + up * lift;
  // A new shot aims at once; between cuts the rotation below eases toward the point.
  if (changed) camera->LookAt(lookPoint);
  const Vector3 to = lookPoint - camera->position();
  if (to.sqrMagnitude() > 0.0f)
    camera->SetRotation(
        Quaternion::Slerp(camera->rotation(), Quaternion::LookRotation(to), 20.0f * Platform::Time::deltaTime()));
}

// Turns on the blend that Update3PCamera carries out and restarts its three-second limit.
void ThrustsCamera::LerpBackTo3pCamera() {
  m_exitPanningLerp = true;
  m_exitPanningTime = 0.0f;
}

// --- path shots ----------------------------------------------------------------------------------------

void ThrustsCamera::SetBezierCameraOverride(LevelPath* path, std::function<bool()> isComplete,
                                            std::function<Vector3()> focusPoint, float duration,
                                            Platform::Tweening::Ease easing) {
  BezierCameraOverride shot;
  // Stored as a plain pointer, so the path has to outlive the shot.
  shot._bezierPath = path;
  shot._isComplete = std::move(isComplete);
  shot._getFocusPoint = std::move(focusPoint);
  shot._timeCreated = Platform::Time::time();
  shot._duration = duration;
  shot.m_easing = easing;
  // Replaces a shot that is still running without asking its completion test.
  _bezierCameraOverride = std::move(shot);
}

bool ThrustsCamera::BezierStep() {
  if (!_bezierCameraOverride) return false;
  BezierCameraOverride& shot = *_bezierCameraOverride;
  if (shot._isComplete && shot._isComplete()) {
    _bezierCameraOverride.reset();
    // The ending frame still counts as taken, so the normal view resumes on the next update.
    return true;
  }
  // One second into a four-second shot gives 0.25. Running out of time doesn't end the shot: the
  // camera waits at the curve's end until _isComplete agrees.
  const float p = shot._duration > 0.0f ? Mathf::Clamp01((Platform::Time::time() - shot._timeCreated) / shot._duration)
                                        : 1.0f;
  const float e = Platform::Tweening::EaseEvaluate(shot.m_easing, p, 1.0f);
  // The path's first point supplies the curve. If there is none to interpolate, the camera keeps
  // the shot's last position.
  LevelPath* path = shot._bezierPath;
  if (path && !path->path.empty() && path->path.front() && path->path.front()->bezierCurve.CanInterpolate())
    shot._currentPosition = path->path.front()->bezierCurve.Interpolate(e);
  if (Platform::Transform* camera = CameraTransform()) {
    camera->SetPosition(shot._currentPosition);
    if (shot._getFocusPoint) camera->LookAt(shot._getFocusPoint(), Vector3::up);
  }
  return true;
}

}  // namespace SKV
