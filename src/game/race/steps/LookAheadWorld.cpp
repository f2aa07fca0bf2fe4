/*
 * Connects the look-ahead's steps to the live ship, its racer and the other racers. The others are
 * searched for once and kept in a list stamped with the transform change version; RefreshOthers
 * has to run before a step uses that list, and the indexed methods read it without a range check.
 * Velocity estimates are stored on the other racers themselves, so they carry over from step to
 * step. The remaining calls pass the run's values to the assists, zones and wall response that act
 * on the live ship.
 */
#include "game/race/steps/LookAheadWorld.hpp"

#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "game/race/assists/BufferForce_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/ShipWallCollision.hpp"
#include "game/race/visuals/IColliderMeshReference.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

#include <cassert>

namespace SKV {

LookAheadWorld::LookAheadWorld(Ship& ship, IRacer* racer, Others& others)
    : m_ship(ship), m_racer(racer), m_others(&others) {
  // Runs in the constructor's body, when every member exists, so the list may also be this
  // object's own m_ownOthers.
  ShipCollide_ShipLogic::FindOthers(m_racer, *m_others);
  m_othersFoundAt = Platform::Transform::changeVersion();
}

// The version covers transforms in general, so a change to something other than a racer also
// causes a new search; an unchanged version costs only a comparison.
void LookAheadWorld::RefreshOthers() {
  if (Platform::Transform::changeVersion() == m_othersFoundAt) return;
  ShipCollide_ShipLogic::FindOthers(m_racer, *m_others);
  m_othersFoundAt = Platform::Transform::changeVersion();
}

std::size_t LookAheadWorld::OtherCount() {
#ifndef NDEBUG
  // Debug builds check the racers found before against a fresh search.
  static Others s_fresh;
  // The search goes into a separate list, so the check leaves the run's own data alone. Positions
  // are compared exactly, because an unmoved racer must give the same numbers.
  ShipCollide_ShipLogic::FindOthers(m_racer, s_fresh);
  const Others& others = *m_others;
  assert(s_fresh.size() == others.size() && "racers came or went since they were found");
  for (std::size_t k = 0; k < others.size(); ++k) {
    const Platform::Vector3 now = s_fresh[k].position, then = others[k].position;
    assert(s_fresh[k].racer == others[k].racer && now.x == then.x && now.y == then.y && now.z == then.z &&
           "a racer moved since it was found");
  }
#endif
  return m_others->size();
}

Platform::Vector3 LookAheadWorld::OtherEstimate(std::size_t k) const {
  return (*m_others)[k].racer->VelocityForPrediction;
}

// Starts the estimate from the racer's actual movement. Without it, OtherEstimate would return
// what an earlier run left on the racer.
void LookAheadWorld::SeedOtherEstimate(std::size_t k) {
  IRacer* other = (*m_others)[k].racer;
  other->VelocityForPrediction = other->movementVelocity;
}

Platform::Vector3 LookAheadWorld::CollideWithOther(std::size_t k) {
  IRacer* other = (*m_others)[k].racer;
  // Our velocity is worked out before the other's estimate is overwritten, so this call runs
  // against the estimate as it stood. The result is only returned; storing it is up to the caller.
  const Platform::Vector3 vel = ShipVShipCollisions::Collide(m_racer, other, true);
  other->VelocityForPrediction = ShipVShipCollisions::Collide(other, m_racer, true);
  return vel;
}

bool LookAheadWorld::EngineMayReset() const {
  // Read at every step: a boost or cutout zone the run's level collision touches sets them.
  const ShipZoneCollision* zone = m_ship.ZoneCollision();
  // Both timers must be at 0; a ship without zone collision has nothing to hold the reset back.
  return !zone || (zone->inCutoutZoneTime == 0 && zone->chargeZoneTimer == 0);
}

float LookAheadWorld::BufferForce(float bufferForce) {
  return BufferForce_PlayerAssist::BufferForce(bufferForce, m_racer);
}

void LookAheadWorld::BoostZone(std::span<Thrusters::FlameData> boostValues, int index) {
  BoostZone_PlayerAssist::BoostZone(boostValues, index, m_ship);
}

// The boost comes from the ship's own zone collision, and the pad serves only for the flash.
// Either half can be absent without stopping the other.
void LookAheadWorld::InstantBoostPad(Platform::GameObject& pad) {
  if (ShipZoneCollision* zone = m_ship.ZoneCollision())
    if (BoostZone_InstantBoost* boost = zone->InstantBoostZone.Get()) boost->OnPlayerBoostZoneTriggered(m_ship, true, 1.0f);
  if (auto* meshRef = pad.GetComponent<IColliderMeshReference>()) BoostZoneFlash::FlashBoostZone(*meshRef);
}

void LookAheadWorld::CastThrustingLines(std::span<Thrusters::FlameData> boostValues, bool zeroWallThrust) {
  // The lines are the thrusters' own shapes: the thrusting-lines step shapes them.
  Thrusters* thrusters = m_ship.m_thrusters.Get();
  // The thrust curve belongs to the thrusters, so without them no line is cast and the boosters'
  // wall thrust stays as it was.
  if (!thrusters) return;
  // Taken by reference, because CastThrustingLine leaves its results in the booster's data and the
  // returned hit is not used.
  for (auto& d : boostValues)
    for (int i = 0; i < static_cast<int>(d.boostLines.size()); ++i)
      LevelCollide_ShipLogic::CastThrustingLine(d, i, m_ship.levelCollideLayer, thrusters->thrustCurve,
                                                zeroWallThrust, false, nullptr);
}

Platform::Vector3 LookAheadWorld::WallResponse(Platform::Vector3 vel, Platform::Vector3& hitForce, float& wallDelay,
                                               float& thrustDisableTime, float& rotVelicity,
                                               Platform::Vector3 forward) {
  // Needs a racer, which is dereferenced here; the run calls LevelCollide only when it has one.
  // The reference arguments let the response's changes reach the run's state.
  return ShipWallCollision::Respond(*m_racer, vel, hitForce, wallDelay, thrustDisableTime, rotVelicity, forward, true,
                                    nullptr);
}

}  // namespace SKV
