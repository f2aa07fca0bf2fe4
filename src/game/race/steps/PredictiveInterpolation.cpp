#include "game/race/steps/PredictiveInterpolation.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/steps/Buffer_ShipLogic.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/LookAheadWorld.hpp"
#include "game/race/steps/Rotate_ShipLogic.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/ShipCollide_ShipLogic.hpp"
#include "game/race/steps/ShipStepCopy.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

void WriteLine(const Platform::Ref<ColLine>& ref, Vector3 centre, Vector3 direction) {
  if (ColLine* line = ref.Get()) {
    line->center = centre;
    line->Direction = direction;
  }
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(Vector3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// How close two ships must be for the contact response to act (ShipVShipCollisions):
// the contact distance and its margin, wider when the other ship is boost-immune.
float ContactReach(const IRacer& other) {
  const BoostAbility_PlayerAssist* boost = other.BoostAbility.Get();
  return boost && boost->BoostImmunity ? 0.75f : Ship::ShipRadius + 0.1f;
}

}  // namespace

void PredictiveInterpolation::Awake() {
  if (!networkedShip) networkedShip = GetComponent<IRacer>();
}

// --- the owner's side ----------------------------------------------------------------------------

void PredictiveInterpolation::InitCachedVars(Ship& ship) {
  cv.dt = ship.DT();
  ShipStepCopy::Fill(ship, cv.state);
  ShipStepCopy::FillTuning(ship, cv.tuning);
  ShipStepCopy::FillLevelCollision(ship, cv.tuning);
  const auto& lines = cv.state.bufferLines;
  cv.bl_centerBeforeSim = lines[ShipStepState::kLeft].center;
  cv.bl_dirBeforeSim = lines[ShipStepState::kLeft].Direction;
  cv.br_centerBeforeSim = lines[ShipStepState::kRight].center;
  cv.br_dirBeforeSim = lines[ShipStepState::kRight].Direction;
  cv.brl_centerBeforeSim = lines[ShipStepState::kRearLeft].center;
  cv.brl_dirBeforeSim = lines[ShipStepState::kRearLeft].Direction;
  cv.brr_centerBeforeSim = lines[ShipStepState::kRearRight].center;
  cv.brr_dirBeforeSim = lines[ShipStepState::kRearRight].Direction;
  cv.m_posBeforeSim = ship.m_state.pos;
  cv.m_rotBeforeSim = ship.m_state.rotation;
}

void PredictiveInterpolation::ApplyCachedVars(Ship& ship) {
  ShipStepCopy::WriteBack(cv.state, ship);
  // The ship goes back to where the run started, and its engine as the run found it.
  ship.m_state.pos = cv.m_posBeforeSim;
  ship.m_state.rotation = cv.m_rotBeforeSim;
  WriteLine(ship.m_bufferLineLeft, cv.bl_centerBeforeSim, cv.bl_dirBeforeSim);
  WriteLine(ship.m_bufferLineRight, cv.br_centerBeforeSim, cv.br_dirBeforeSim);
  WriteLine(ship.m_bufferLineRearLeft, cv.brl_centerBeforeSim, cv.brl_dirBeforeSim);
  WriteLine(ship.m_bufferLineRearRight, cv.brr_centerBeforeSim, cv.brr_dirBeforeSim);
  if (Thrusters* thrusters = ship.m_thrusters.Get()) {
    thrusters->_initEngine = cv.tuning._initEngine;
    thrusters->_resetEngineTime = cv.tuning._resetEngineTime;
  }

  Platform::CharacterController* controller = ship.characterController.Get();
  const bool wasEnabled = controller && controller->enabled();
  if (controller) controller->SetEnabled(false);
  ship.transform().SetPosition(cv.m_posBeforeSim);
  if (wasEnabled) controller->SetEnabled(true);
}

void PredictiveInterpolation::CreateAndSendSimulations(Ship& MyShip, float _duration, const AddPoint& _addPoint) {
  IRacer* racer = networkedShip ? networkedShip.Get() : MyShip.networkedShip.Get();
  InitCachedVars(MyShip);
  ShipStepState& s = cv.state;
  const ShipTuning& tuning = cv.tuning;
  if (_addPoint) _addPoint(s.pos, s.rotation.y, 0.0f, 0, true);

  const int steps = static_cast<int>(std::floor(_duration * 60.0f));
  const float secondTermEnds = _duration * 0.25f * 60.0f;
  int forced = kForcedPointSteps;
  float lastEvent = 0.0f;
  bool recentEvent = false;
  // The other racers, the catch-up's drag and the input are asked once, and again only after
  // the point callback (the caller's own code).
  static LookAheadWorld::Others s_others;  // main thread only; keeps its storage between runs
  LookAheadWorld world(MyShip, racer, s_others);
  // Without its racer a ship meets no walls ahead: the wall response works on the racer.
  const bool collides = racer && racer->shipControl.Get() == &MyShip;
  SetupThrustingLines_ShipLogic::RunInput input = SetupThrustingLines_ShipLogic::RunInput::Read(MyShip);
  for (int i = 1; i <= steps - 1; ++i) {
    // The contact step reports no ship it hit.
    const int hit = -1;
    world.RefreshOthers();
    if (collides) ShipCollide_ShipLogic::ShipCollision(s, tuning, world, i);
    Generic_ShipLogic::UpdateTimers(s, cv.dt);
    Generic_ShipLogic::ResetPhysicsVariables(s);
    assert(SetupThrustingLines_ShipLogic::RunInput::Read(MyShip) == input &&
           "the ship's input changed since the run read it");
    SetupThrustingLines_ShipLogic::Network_SetupThrustingLines(s, tuning, world, input);
    const bool collided = collides && LevelCollide_ShipLogic::LevelCollide(s, tuning, world);
    BoostUpdates_ShipLogic::BoostUpdate(s, tuning);
    s.m_wasInBoost = s.inBoost;
    s.m_wasInCutout = s.inCutout;
    // From a quarter of the way on, the thrusters' second turning term is dropped.
    if (static_cast<float>(i) >= secondTermEnds) s.rotAccel2 = 0.0f;
    Rotate_ShipLogic::Rotate(s, tuning, cv.dt);
    Generic_ShipLogic::ShipAcceleration(s, tuning, world);
    Buffer_ShipLogic::Buffer(s, tuning, Buffer_ShipLogic::Lines::Sides);
    Generic_ShipLogic::MoveShip(s);
    // The thrusting lines cast from the ship itself, and what the run touches on the track
    // sees the ship: its pose and side lines follow the run.
    MirrorOntoShip(MyShip);

    if (hit != -1 || i == forced || collided) {
      const float t = static_cast<float>(i) / 60.0f;
      recentEvent = recentEvent && (t - lastEvent < kEventSpacing);
      if (i == forced || !recentEvent) {
        if (_addPoint) {
          _addPoint(s.pos, s.rotation.y, t, hit, true);
          world.Forget();
          input = SetupThrustingLines_ShipLogic::RunInput::Read(MyShip);
        }
        if (i != forced) {
          recentEvent = true;
          lastEvent = t;
        }
      }
      if (i == forced) forced += kForcedPointSteps;
    }
  }

  MyShip.m_state.pos = cv.m_posBeforeSim;
  MyShip.m_state.rotation = cv.m_rotBeforeSim;
  WriteLine(MyShip.m_bufferLineLeft, cv.bl_centerBeforeSim, cv.bl_dirBeforeSim);
  WriteLine(MyShip.m_bufferLineRight, cv.br_centerBeforeSim, cv.br_dirBeforeSim);
  WriteLine(MyShip.m_bufferLineRearLeft, cv.brl_centerBeforeSim, cv.brl_dirBeforeSim);
  WriteLine(MyShip.m_bufferLineRearRight, cv.brr_centerBeforeSim, cv.brr_dirBeforeSim);
  // The engine sound hears the boosters' on flags as the run's last step left them.
  if (Thrusters* thrusters = MyShip.m_thrusters.Get()) thrusters->ThrustersOn = s.ThrustersOn;
}

void PredictiveInterpolation::MirrorOntoShip(Ship& MyShip) const {
  const ShipStepState& s = cv.state;
  MyShip.m_state.pos = s.pos;
  MyShip.m_state.rotation.y = s.rotation.y;
  const BufferLineShape& left = s.bufferLines[ShipStepState::kLeft];
  const BufferLineShape& right = s.bufferLines[ShipStepState::kRight];
  WriteLine(MyShip.m_bufferLineLeft, left.center, left.Direction);
  WriteLine(MyShip.m_bufferLineRight, right.center, right.Direction);
}

// --- the other devices' side ---------------------------------------------------------------------

const char* PredictiveInterpolation::UnusableTimes(const IRacer& racer) {
  // The set comes from another device, and the interpolation divides by the gaps between
  // its times: they must be finite, a step or so apart as the owner's run makes them, and
  // near the shared clock.
  const int count = racer.SimulatedCount();
  const float now = racer.SimulationTime();
  for (int k = 0; k < count; ++k) {
    const float t = racer.SimulatedTimestamps()[static_cast<std::size_t>(k)];
    if (!std::isfinite(t)) return "not finite";
    if (!(std::fabs(t - now) <= kStampReach)) return "far from the shared clock";
    if (k == 0) continue;
    const float gap = t - racer.SimulatedTimestamps()[static_cast<std::size_t>(k - 1)];
    if (!(gap > 0.0f)) return "not increasing";
    if (gap < kMinPointGap) return "closer together than a step";
  }
  return nullptr;
}

void PredictiveInterpolation::NewInterpolationData() {
  currentSimulatedEntry = 0;
  IRacer* racer = networkedShip.Get();
  if (!racer) return;
  if (const char* why = UnusableTimes(*racer)) {
    Platform::Console::LogWarning("[PredictiveInterpolation] " + racer->gameObject().GetName() + ": predicted times " +
                                      why + "; holding still",
                                  this);
    HoldStill();
    return;
  }
  SetInterpolateSnapshot();
}

void PredictiveInterpolation::HoldStill() {
  currentSimulatedEntry = 0;
  firstSimulatedTarget = 0.0f;
  interpolateSpeed = 0.0f;
  rotateInterpolateSpeed = 0.0f;
  if (IRacer* racer = networkedShip.Get()) racer->movementVelocity = Vector3::zero;
}

void PredictiveInterpolation::SetInterpolateSnapshot() {
  IRacer* racer = networkedShip.Get();
  if (!racer) return;
  const int e = currentSimulatedEntry;
  // The owner's count and times are taken as given only when they describe a segment:
  // both points among those sent, both times finite, the second later than the first.
  // Anything else would index past the arrays or divide by a duration that is not one.
  if (e < 0 || e + 1 >= racer->SimulatedCount()) {
    HoldStill();
    return;
  }
  const auto k0 = static_cast<std::size_t>(e), k1 = k0 + 1;
  const float t0 = racer->SimulatedTimestamps()[k0], t1 = racer->SimulatedTimestamps()[k1];
  if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 - t0 >= kMinPointGap)) {
    HoldStill();
    return;
  }
  const Vector3 p0 = racer->SimulatedPoints()[k0], p1 = racer->SimulatedPoints()[k1];

  firstSimulatedTarget = t1 - t0;
  posSnapshot = p0;
  targetPosSnapshot = p1;
  const Vector3 segment = p1 - p0;
  const float length = segment.magnitude();
  interpolateSpeed = length / firstSimulatedTarget;

  const Vector3 toTarget = (p1 - targetPos).normalized();
  const Vector3 along = segment.normalized();
  interpolateDir = toTarget + (along - toTarget) * 0.5f;
  racer->movementVelocity = along * (interpolateSpeed / 60.0f);

  // Where the ship should be now on the segment; a ship behind that point speeds up.
  const float f = Mathf::Clamp01((racer->SimulationTime() - t0) / firstSimulatedTarget);
  const Vector3 correct = p0 + segment * f;
  const float offBy = (p1 - targetPos).magnitude() - (p1 - correct).magnitude();
  interpolateSpeed += offBy * interpolateAcc;

  if (gameObject().GetName().find(kTracedRacerName) != std::string::npos)
    Platform::Console::Log("[Interpolation] currentSimulatedEntry: " + std::to_string(e) + ", interpolateDir: " +
                               Text(interpolateDir) + ", posSnapshot: " + Text(posSnapshot) + ", targetPosSnapshot: " +
                               Text(targetPosSnapshot) + ", interpolateSpeed: " + std::to_string(interpolateSpeed) +
                               ", " + "_correctpos: " + Text(correct) + ", _offbyamount: " + std::to_string(offBy) +
                               ", targetPos: " + Text(targetPos) +
                               ", firstSimulatedTarget: " + std::to_string(firstSimulatedTarget),
                           this);

  const float y0 = static_cast<float>(racer->SimulatedRotations()[k0]);
  const float y1 = static_cast<float>(racer->SimulatedRotations()[k1]);
  float turn = y1 - y0;
  turn = Mathf::Clamp(turn - 360.0f * std::floor(turn / 360.0f), 0.0f, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  float mismatch = y0 - transform().eulerAngles().y;
  if (mismatch > 180.0f)
    mismatch -= 360.0f;
  else if (mismatch < -180.0f)
    mismatch += 360.0f;
  rotateInterpolateSpeed = turn / firstSimulatedTarget + mismatch * interpolateAcc;

  // Whatever got past the checks above, nothing computed from a peer's numbers moves the
  // ship unless it is a number.
  if (!Finite(interpolateDir) || !std::isfinite(interpolateSpeed) || !std::isfinite(rotateInterpolateSpeed) ||
      !Finite(racer->movementVelocity)) {
    Platform::Console::LogWarning("[PredictiveInterpolation] " + racer->gameObject().GetName() +
                                      ": a segment that gives no finite motion; holding still",
                                  this);
    HoldStill();
  }
}

void PredictiveInterpolation::ReplayReportedHit(int k) {
  IRacer* racer = networkedShip.Get();
  const std::int32_t id = racer->SimulatedHit(k);
  if (id == -1) return;
  auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships) return;
  const Vector3 at = racer->SimulatedPoints()[static_cast<std::size_t>(k)];
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* victim = ships->LoadedRacerAt(i);
    Ship* victimShip = victim ? victim->shipControl.Get() : nullptr;
    if (!victimShip || victim->networkID != id || !victim->HasStateAuthority()) continue;
    // The report comes from another device: a hit is replayed only where the two ships
    // were close enough for the contact response to act.
    const float dx = victimShip->m_state.pos.x - at.x, dz = victimShip->m_state.pos.z - at.z;
    const float apart = std::sqrt(dx * dx + dz * dz);
    if (!(apart <= ContactReach(*racer))) {
      Platform::Console::LogWarning("[PredictiveInterpolation] " + racer->gameObject().GetName() + " reported hitting " +
                                        victim->gameObject().GetName() + " " + std::to_string(apart) +
                                        " units away; not replayed",
                                    this);
      continue;
    }
    victimShip->shipCollidedEvent.Invoke(racer);
  }
}

void PredictiveInterpolation::InterpolateClientSimulation() {
  IRacer* racer = networkedShip.Get();
  if (!racer || !racer->IsNetworkObjectValid() || racer->HasStateAuthority() || !(firstSimulatedTarget > 0.0f)) return;

  const int e = currentSimulatedEntry;
  const int count = racer->SimulatedCount();
  if (e >= 0 && e + 1 < IRacer::kSimulatedSlots &&
      racer->SimulationTime() >= racer->SimulatedTimestamps()[static_cast<std::size_t>(e + 1)]) {
    if (e < count - 2) {
      ReplayReportedHit(e + 1);
      currentSimulatedEntry = e + 1;
      SetInterpolateSnapshot();
    } else {
      // The points are used up: keep going the last way and ask for the lag marker.
      auto* ships = GameManager::Get<Managers::IShipManager>();
      const IRacer* player = ships ? ships->PlayerRacer() : nullptr;
      if (player && !player->IsLagging()) racer->ShowLagIcon();
    }
  }

  const float dt = Platform::Time::deltaTime();
  const Vector3 nextPos = targetPos + interpolateDir * (interpolateSpeed * dt);
  const float nextRot = targetRot2 + rotateInterpolateSpeed * dt;
  if (!Finite(nextPos) || !std::isfinite(nextRot)) {
    Platform::Console::LogWarning("[PredictiveInterpolation] " + racer->gameObject().GetName() +
                                      ": the next place is no number; holding still",
                                  this);
    HoldStill();
    return;
  }
  targetPos = nextPos;
  targetRot2 = nextRot;
  transform().SetPosition(targetPos);
  const Ship* ship = racer->shipControl.Get();
  const Vector3 tilt = ship ? ship->m_state.rotation : Vector3::zero;
  const Quaternion target = Quaternion::Euler(tilt.x, targetRot2, -tilt.z);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), target, dt * 10.0f));
}

void PredictiveInterpolation::ResetInterpolation(Vector3 _pos, float _rot) {
  interpolateSpeed = 0.0f;
  rotateInterpolateSpeed = 0.0f;
  targetPos = _pos;
  targetRot2 = _rot;
  if (IRacer* racer = networkedShip.Get()) racer->movementVelocity = Vector3::zero;
}

}  // namespace SKV
