/*
 * Answers a wall contact with a new velocity, built from the contact direction gathered in the hit
 * force. The racer overloads look up the ship and pass its own step data on; RunCollision sets the
 * contact flags and leaves the sums to Respond. Respond works on the values and references it is
 * given, which lets a prediction run on copies, and touches the ship's wobble only when shown is
 * set. The new velocity is returned, not stored, so Grinding and Wobble still see the speed before
 * the hit.
 */
#include "game/race/steps/ShipWallCollision.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/steps/ShipStepCopy.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

Vector3 ShipWallCollision::RunCollision(IRacer& racer, Ship& ship, ShipStepState& state, bool visuals) {
  if (ship.m_thrusters) state.thrustersDisabledWallsOnly = true;
  state.m_disableThrusters = false;
  ship.hasRunCollision = true;
  return Respond(racer, state.vel, state.m_hitForce, state.m_wallDelay, state.thrustDisableTime, state.rotVelicity,
                 ship.transform().forward(), false, visuals ? &state : nullptr);
}

Vector3 ShipWallCollision::RunCollision(IRacer* racer, bool visuals) {
  Ship* s = racer ? racer->shipControl.Get() : nullptr;
  if (!s) return Vector3::zero;
  // The boosters' records are on loan until GiveBack, which needs the same records value; a return
  // between the two calls would leave the thrusters without them.
  const auto records = ShipStepCopy::TakeIn(*s, s->m_state, ShipStepCopy::Records::Borrow);
  const Vector3 vel = RunCollision(*racer, *s, s->m_state, visuals);
  ShipStepCopy::GiveBack(s->m_state, *s, records);
  return vel;
}

// Needs no TakeIn: only the yaw and the hit force are read, and neither belongs to the thrusters.
void ShipWallCollision::Grinding(IRacer* racer) {
  Ship* s = racer ? racer->shipControl.Get() : nullptr;
  if (!s) return;
  Grinding(*s, s->m_state);
}

void ShipWallCollision::Wobble(IRacer* racer) {
  Ship* s = racer ? racer->shipControl.Get() : nullptr;
  if (!s) return;
  Wobble(*s, s->m_state);
}

Vector3 ShipWallCollision::Respond(IRacer& racer, Vector3 v, Vector3& hitForce, float& wallDelay,
                                   float& thrustDisableTime, float& rotVelicity, Vector3 forward,
                                   bool prediction, ShipStepState* shown) {
  Ship* ship = shown ? racer.shipControl.Get() : nullptr;
  const Vector3 n = hitForce.normalized();
  // Stored back at once because Grinding reads the hit force as a unit vector.
  hitForce = n;
  const float c = v.magnitude();
  const Vector3 u = c > 0.00001f ? v / c : Vector3::zero;
  // The hit force points into the wall, so h above 0 means flying into it. With v = (0.3, 0, 0.4)
  // and n = (1, 0, 0), c is 0.5, h is 0.6 and w becomes (0, 0, 0.4).
  const float h = Vector3::Dot(u, n);
  Vector3 w = v - n * c * Mathf::Abs(h);
  if (wallDelay > 0.0f) return w;

  if (ship) Grinding(*ship, *shown);
  // Started before the speed test, so a slow touch uses up the delay too.
  wallDelay = ThrusterDisableTime;

  auto* races = GameManager::Get<Managers::IRaceManager>();
  const float raceDistance =
      racer.RacerDistance();
  const BoostAbility_PlayerAssist* boost = racer.BoostAbility.Get();
  if (!(boost && boost->BoostImmunity)) {
    const float average = races ? races->AveragePlaceDistance() : 0.0f;
    // Ships ahead of the average lose their boosters for longer: 1500 ahead gives 0.4 s, level 0.3
    // s, 3000 behind 0.1 s. The maximum below keeps a longer time already running.
    const float t = Mathf::Clamp((average - raceDistance) / -3000.0f * 0.2f + 0.3f, 0.1f, 0.4f);
    thrustDisableTime = Mathf::Max(thrustDisableTime, t);
  }

  const bool fastEnough = c >= MinVelocity && (!prediction || Vector3::Dot(v, n) >= MinImpactSpeed);
  if (!fastEnough) return w;

  if (!(boost && boost->boostActive)) w *= 1.0f - Friction;
  if (h > 0.0f) {
    // In the example above friction leaves (0, 0, 0.3) and r is 0.5 * 0.6 * 0.3 = 0.09, giving
    // (-0.09, 0, 0.3). The floor of 0.03 takes over when the speed into the wall is under 0.1.
    const float r = Mathf::Max(c * h * KnockbackRatio, MinKnockback);
    w -= n * r;
  }
  if (ship && h > AnimatePlayAngle && Vector3::Dot(v, n) >= AnimatePlaySpeed) Wobble(*ship, *shown);

  // The sign tells on which side of the normal the ship travels, so that along follows the wall
  // the way it is already going.
  const float side = n.x * u.z - n.z * u.x >= 0.0f ? 1.0f : -1.0f;
  const Vector3 along = Quaternion::AngleAxis(side * -90.0f, Vector3::up) * n;
  const float alignment = Utilities::ConvertRange(SpinAlignment, 0.0f, 90.0f, 0.0f, 1.0f, false);
  // Turns only a nose that points into the wall yet lies within about 64 degrees of along (40 / 90
  // = 0.444 as a cosine).
  if (Vector3::Dot(along, forward) > alignment && Vector3::Dot(forward, n) > 0.1f) {
    rotVelicity -= side * SpinAmount;
    if (races) {
      const float behind = races->LeaderPlaceDistance() - raceDistance;
      if (behind > races->GetDistanceScalar()) {
        // The push grows with the gap to the leader: with a distance scalar of 100, being 150
        // behind gives f = 0.6, and 250 or more gives 1.
        const float f = Mathf::Min(behind / (races->GetDistanceScalar() * 2.5f), 1.0f);
        w += Vector3::LerpUnclamped(along.normalized(), -n, 0.2f) * 0.07f * f;
      }
    }
  }
  return w;
}

void ShipWallCollision::Grinding(Ship& ship, const ShipStepState& state) {
  const float idx = Utilities::DEGREE_TO_IDX(state.rotation.y);
  const float sin = Utilities::SinIdx(idx), cos = Utilities::CosIdx(idx);
  const Vector3 n = state.m_hitForce;
  // The bracket runs from 0 to 2, so the bank target lies between 0 and -BANK_CRASH_ANGLE.
  ship.m_impactTargetRotation.z = -0.5f * ship.Macros().BANK_CRASH_ANGLE * (1.0f - (cos * n.z - sin * n.x));
}

void ShipWallCollision::Wobble(Ship& ship, ShipStepState& state) {
  const ShipMacros& macros = ship.Macros();
  const Vector3 n = state.m_hitForce.normalized();
  state.m_hitForce = n;
  const float idx = Utilities::DEGREE_TO_IDX(-state.rotation.y);
  const Vector3 f = Vector3(-Utilities::SinIdx(idx), 0.0f, Utilities::CosIdx(idx)).normalized();
  // Leaves before the resets below, so a hit outside the mask keeps the bank target Grinding has
  // just set; a hit inside it clears that target.
  if (!(state.m_HitWallFlags & macros.HIT_WALL_PENALTY_MASK)) return;
  // Half strength up to a speed of 0.1, full from about 0.141.
  const float k = Mathf::Clamp(state.vel.sqrMagnitude() * 50.0f, 0.5f, 1.0f);
  ship.m_impactStartRotation = Vector3::zero;
  ship.m_impactTargetRotation = Vector3::zero;
  ship.m_impactTime = 0.0f;
  const float p = Vector3::Dot(f, n);
  const float startPitch = k * macros.PITCH_CRASH_ANGLE * -p;
  // A pitch no larger than the ship's present one is dropped, and the zero set above stands.
  if (Mathf::Abs(startPitch) > Mathf::Abs(state.rotation.x)) ship.m_impactStartRotation.x = startPitch;
  ship.m_impactStartRotation.z = k * macros.BANK_CRASH_ANGLE * Vector3::Dot(ship.transform().right(), n);
  const float targetPitch = 0.5f * k * macros.PITCH_CRASH_ANGLE * p;
  if (Mathf::Abs(targetPitch) > Mathf::Abs(state.rotation.x)) ship.m_impactTargetRotation.x = targetPitch;
}

}  // namespace SKV
