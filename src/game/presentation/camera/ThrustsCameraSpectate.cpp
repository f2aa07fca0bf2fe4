// The rig's spectator views: how it starts and stops spectating, the view modes and the
// automatic change between them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/camera/ThrustsCamera.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/race/TrackCamera.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

// Starts watching a racer or moves the view to another one. The chase offsets are stored only on
// the change from not spectating, so moving between racers does not overwrite them with values a
// spectator view has set.
void ThrustsCamera::Spectate(NetworkedShip* racer) {
  if (!spectating) {
    spectateShip.Reset();
    currentSpectateMode = SpectateMode::DEFAULT;
    stored_distAbove = distanceAbove;
    stored_distbehind = distanceBehind;
    stored_lookoff = cameraLookOffset;
  }
  spectating = true;
  if (racer) spectate_position = racer->transform().position();
  spectate_move_speed = default_spectate_speed;
  // Asking again for the watched racer keeps the running view and its timer; only the anchor and
  // the move speed are refreshed. The map view is the exception: the same racer then goes on to a
  // fresh mode below.
  if (racer == spectateShip.Get() && currentSpectateMode != SpectateMode::MAP) return;
  spectateShip = racer;
  // Holds the first view for three seconds before the automatic change may replace it.
  spectateTimer = 3.0f;
  const NetworkedShip* local = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  UpdateSpectateMode(racer && racer == local && InPlacementState() ? SpectateMode::FRONT : SpectateMode::DEFAULT);
}

void ThrustsCamera::StopSpectating() {
  spectating = false;
  spectateShip.Reset();
  ResetCameraValues();
  currentSpectateMode = SpectateMode::DEFAULT;
}

void ThrustsCamera::Spectate(INetworkedShip* racer) { Spectate(dynamic_cast<NetworkedShip*>(racer)); }

INetworkedShip* ThrustsCamera::SpectatedShip() const { return spectateShip.Get(); }

// Finds the local player's rig through the ship manager, the player's ship and that ship's camera.
// If a link is missing or the camera is another type, it returns with the caller's pointer
// unchanged, so a caller must not take a non-null pointer as proof of success.
void ThrustsCamera::SwitchToSpectateCamera(ThrustsCamera*& rig, int index, bool switchTo) {
  if (!switchTo) {
    if (rig) rig->StopSpectating();
    return;
  }
  auto* ships = GameManager::Get<Managers::ShipManager>();
  NetworkedShip* local = ships ? ships->m_playerShip.Get() : nullptr;
  Ship* ship = local ? local->shipControl.Get() : nullptr;
  auto* own = ship ? dynamic_cast<ThrustsCamera*>(ship->m_camera.Get()) : nullptr;
  if (!own) return;
  rig = own;
  own->SwitchToSpectateCamera(index, true);
}

void ThrustsCamera::SwitchToSpectateCamera(std::int32_t index, bool switchTo) {
  if (!switchTo) {
    StopSpectating();
    return;
  }
  auto* ships = GameManager::Get<Managers::ShipManager>();
  spectating = true;
  // An index outside the loaded racers gives null, which is still passed on: the rig is then
  // spectating with nobody to watch.
  NetworkedShip* racer = ships && index >= 0 && static_cast<std::size_t>(index) < ships->LoadedShips.size()
                             ? ships->LoadedShips[static_cast<std::size_t>(index)].Get()
                             : nullptr;
  Spectate(racer);
}

void ThrustsCamera::LookAtSpectated(bool snap) {
  Platform::Transform* camera = CameraTransform();
  NetworkedShip* target = m_target.Get();
  if (!camera || !target) return;
  // The aim point lies above the racer and a little ahead along the smoothed heading, so callers
  // must set the look offsets before calling.
  const Vector3 look = target->transform().position() + Vector3::up * cameraLookOffset +
                       Vector3::Normalize(oldShipRot) * cameraLookOffsetForward;
  if (snap) {
    camera->LookAt(look);
    return;
  }
  // With the camera exactly on the aim point there is no direction to turn to, so the rotation is
  // left alone.
  const Vector3 to = look - camera->position();
  if (to.sqrMagnitude() > 0.0f)
    camera->SetRotation(Quaternion::Lerp(camera->rotation(), Quaternion::LookRotation(to), 10.0f * DT()));
}

// Takes the first camera in list order that accepts the racer's lap distance and velocity, so the
// list order is the priority. The target is read without a check: call it only with m_target set.
bool ThrustsCamera::PlaceTrackCamera() {
  NetworkedShip* target = m_target.Get();
  GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr;
  const TrackCamera* chosen = nullptr;
  if (rules)
    for (const TrackCamera* candidate : rules->trackCameraList)
      if (candidate && candidate->CanShipUseCamera(target->placement.LapDistance, target->movementVelocity)) {
        chosen = candidate;
        break;
      }
  if (!chosen) {
    // No camera fits at the moment, so the chase view fills in and the short timer brings the next
    // automatic choice after one second.
    currentSpectateMode = SpectateMode::DEFAULT;
    spectateTimer = 1.0f;
    return false;
  }
  ResetCameraValues();
  if (Platform::Transform* camera = CameraTransform()) camera->SetPosition(chosen->transform().position());
  LookAtSpectated(true);
  currentSpectateMode = SpectateMode::TRACKCAM;
  return true;
}

void ThrustsCamera::PlaceStatic() {
  NetworkedShip* target = m_target.Get();
  Platform::Transform* camera = CameraTransform();
  LevelPath* path = target ? target->placement.Path() : nullptr;
  PathPoint* node = target ? target->placement.node.Get() : nullptr;
  if (!camera || !path || !node) return;
  // Aims at the point the racer should reach later at its present speed. A velocity of length 0.5
  // gives 0.5 * 60 * 3 = 90 units further along the path.
  const Vector3 aim = path->GetTrackPosition(target->placement.LapDistance +
                                             target->movementVelocity.magnitude() * 60.0f * staticSpectate_TimeAhead);
  PathPoint* p1 = node->GetFirstNeighbour();
  PathPoint* p2 = p1 ? p1->GetFirstNeighbour() : nullptr;
  // A node with no next node has no track direction: the racer's own heading stands in.
  const Vector3 d1 = p1 ? Vector3::Normalize(p1->Position() - node->Position()) : target->transform().forward();
  Vector3 side;
  // A dot product of 0.99 or more means the two segments differ by about 8 degrees at most. Such a
  // stretch counts as straight and either side will do, so the side is drawn at random.
  if (!p2 || Vector3::Dot(d1, Vector3::Normalize(p2->Position() - p1->Position())) >= 0.99f) {
    const float sign = m_viewRandom.Range(0, 2) == 0 ? -1.0f : 1.0f;
    side = Vector3::Cross(d1, Vector3::up) * staticSpectate_InsideOffset * sign;
  } else {
    const Vector3 d2 = Vector3::Normalize(p2->Position() - p1->Position());
    side = Vector3::Cross(d2, Vector3::up) * staticSpectate_InsideOffset;
    // In a bend the offset is turned to the side the incoming direction points to, the outer edge.
    // With d1 = (0,0,1) and d2 = (-1,0,0) the cross product gives (0,0,-6), which is flipped to
    // (0,0,6).
    if (Vector3::Dot(side, d1) < 0.0f) side = -side;
  }
  camera->SetPosition(aim + side + Vector3::up * staticSpectate_AboveOffset);
  LookAtSpectated(true);
}

void ThrustsCamera::UpdateSpectateMode(SpectateMode mode) {
  if (mode == SpectateMode::TRACKCAM && m_target) {
    PlaceTrackCamera();
    return;
  }
  // Must be worked out before m_target and currentSpectateMode are overwritten below, or no change
  // would ever be seen.
  const bool changed = m_target.Get() != spectateShip.Get() || mode != currentSpectateMode;
  m_target = spectateShip.Get();
  NetworkedShip* target = m_target.Get();
  if (target) spectate_position = target->transform().position();
  ResetCameraValues();
  if (target && changed) Update3PCamera(true);
  currentSpectateMode = mode;

  switch (mode) {
    case SpectateMode::STATIC:
      PlaceStatic();
      break;
    case SpectateMode::MAP:
      // Without rules there is no map position. The nested call ends at once, because the default
      // mode has no case of its own.
      if (!(_raceManager && _raceManager->Rules())) UpdateSpectateMode(SpectateMode::DEFAULT);
      break;
    case SpectateMode::FRONT:
      // Choosing the front view again for the same racer does not replay the swing.
      if (changed) m_frontTransition = 0.0f;
      break;
    default:
      break;
  }
}

void ThrustsCamera::AutoChangeSpectateMode() {
  if (!multipleSpectateAngles || currentSpectateMode == SpectateMode::MAP || !m_target) return;
  if (spectateTimer > 0.0f) {
    spectateTimer -= DT();
    if (spectateTimer > 0.0f) return;
  }
  GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr;
  const bool trackCameras = rules && !rules->trackCameraList.empty();
  SpectateMode candidates[2] = {SpectateMode::DEFAULT, trackCameras ? SpectateMode::TRACKCAM : SpectateMode::STATIC};
  int count = 0;
  // Filters the array in place; the write index never passes the read position. The two entries
  // always differ, so at least one remains: from DEFAULT one is left, from FRONT both.
  for (SpectateMode candidate : candidates)
    if (candidate != currentSpectateMode) candidates[count++] = candidate;
  SpectateMode choice = candidates[m_viewRandom.Range(0, count)];
  Ship* ship = ShipOf(m_target.Get());
  if (ship && ship->HasFinishedLevel) choice = SpectateMode::DEFAULT;
  // Set before the mode is applied, because a failed track camera search replaces it with its own
  // shorter wait.
  spectateTimer = choice == SpectateMode::STATIC || choice == SpectateMode::TRACKCAM
                      ? 5.0f
                      : static_cast<float>(m_viewRandom.Range(3, 10));
  UpdateSpectateMode(choice);
}

// Needs m_target set. A negative distance behind puts the point in front of the racer.
Vector3 ThrustsCamera::ChasePosition(float above, float behind) const {
  return m_target->transform().position() + Vector3::up * above - oldShipRot * behind;
}

void ThrustsCamera::FrontStep() {
  NetworkedShip* target = m_target.Get();
  Platform::Transform* camera = CameraTransform();
  if (!camera) return;
  cameraLookOffset = 0.0f;
  cameraLookOffsetForward = 0.0f;
  const float dt = DT();
  const Vector3 targetPosition = target->transform().position();
  if (const Vector3 to = targetPosition - camera->position(); to.sqrMagnitude() > 0.0f)
    camera->SetRotation(Quaternion::Lerp(camera->rotation(), Quaternion::LookRotation(to), spectateLerpRate * dt));
  // Rises from 0 to 1 at half way and falls back to 0. At 0.5 on level heading the camera is 2.3
  // above, 1.25 behind and 1 to the right of the racer.
  const float s = std::sin(Platform::Mathf::PI * m_frontTransition);
  const Vector3 start = ChasePosition(4.1f, 5.5f);
  const Vector3 end = ChasePosition((1.0f - s) * 1.5f + 0.5f, -3.0f);
  if (m_frontTransition < 1.0f) {
    // Round the ship's side to its front in two seconds of frame time, whatever the game speed.
    camera->SetPosition(Vector3::Lerp(start, end, m_frontTransition) + target->transform().right() * s);
    m_frontTransition = std::min(1.0f, m_frontTransition + 0.5f * Platform::Time::deltaTime());
  } else {
    spectateLerpRate = 10.0f;
    camera->SetPosition(Vector3::Lerp(camera->position(), end, 10.0f * dt));
  }
  if (NetworkedShip* watched = spectateShip.Get()) spectate_position = watched->transform().position();
  // Stored last, so this frame's positions used the previous heading.
  oldShipRot = target->transform().forward();
}

void ThrustsCamera::SpectatorStep() {
  // Runs first because it may change the mode and the target that the rest of the step reads.
  AutoChangeSpectateMode();
  Platform::Transform* camera = CameraTransform();
  NetworkedShip* target = m_target.Get();
  const float dt = DT();
  switch (currentSpectateMode) {
    case SpectateMode::DEFAULT:
      Update3PCamera(false);
      break;
    case SpectateMode::FP:
      distanceAbove = 1.0f;
      distanceBehind = 0.14f;
      cameraLookOffset = 0.6f;
      Update3PCamera(false);
      break;
    case SpectateMode::FRONT:
      if (target) FrontStep();
      break;
    case SpectateMode::MAP:
      if (GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr; rules && camera) {
        camera->SetPosition(Vector3::Lerp(camera->position(), rules->mapCameraPosition, 5.0f * dt));
        camera->SetRotation(Quaternion::Lerp(camera->rotation(), Quaternion::Euler(90.0f, 0.0f, 0.0f), 5.0f * dt));
      }
      break;
    case SpectateMode::TOPDOWN:
      if (NetworkedShip* watched = spectateShip.Get(); watched && camera) {
        camera->SetPosition(
            Vector3::Lerp(camera->position(), watched->transform().position() + Vector3::up * 12.0f, 20.0f * dt));
        camera->SetRotation(Quaternion::Lerp(camera->rotation(), Quaternion::Euler(90.0f, 0.0f, 0.0f), 20.0f * dt));
      }
      break;
    case SpectateMode::STATIC:
    case SpectateMode::TRACKCAM:
      if (target && camera) {
        const float distance = Vector3::Distance(camera->position(), target->transform().position());
        // The further the racer, the lower the aim: 0.95 up to 5 units away, 0.95 - 0.4 * 5 =
        // -1.05 at 10 units.
        cameraLookOffset = 0.95f - 0.4f * std::max(0.0f, distance - 5.0f);
        // The lerp rate doubles as a marker: any value but 10 means the first step, which snaps;
        // later steps turn smoothly.
        const bool snap = spectateLerpRate != 10.0f;
        spectateLerpRate = 10.0f;
        LookAtSpectated(snap);
      }
      break;
  }
}

}  // namespace SKV
