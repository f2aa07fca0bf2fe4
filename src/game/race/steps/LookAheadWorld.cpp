#include "game/race/steps/LookAheadWorld.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "game/race/assists/BufferForce_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/ShipWallCollision.hpp"
#include "game/race/visuals/IColliderMeshReference.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

bool LookAheadWorld::EngineMayReset() const {
  // Read at every step: a boost or cutout zone the run's level collision touches sets them.
  const ShipZoneCollision* zone = m_ship.ZoneCollision();
  return !zone || (zone->inCutoutZoneTime == 0 && zone->chargeZoneTimer == 0);
}

float LookAheadWorld::BufferForce(float bufferForce) {
  return BufferForce_PlayerAssist::BufferForce(bufferForce, m_racer);
}

void LookAheadWorld::BoostZone(std::span<Thrusters::FlameData> boostValues, int index) {
  BoostZone_PlayerAssist::BoostZone(boostValues, index, m_ship);
}

void LookAheadWorld::InstantBoostPad(Platform::GameObject& pad) {
  if (ShipZoneCollision* zone = m_ship.ZoneCollision())
    if (BoostZone_InstantBoost* boost = zone->InstantBoostZone.Get()) boost->OnPlayerBoostZoneTriggered(m_ship, true, 1.0f);
  if (auto* meshRef = pad.GetComponent<IColliderMeshReference>()) BoostZoneFlash::FlashBoostZone(*meshRef);
}

void LookAheadWorld::CastThrustingLines(std::span<Thrusters::FlameData> boostValues, bool zeroWallThrust) {
  // The lines are the thrusters' own shapes: the thrusting-lines step shapes them.
  Thrusters* thrusters = m_ship.m_thrusters.Get();
  if (!thrusters) return;
  for (auto& d : boostValues)
    for (int i = 0; i < static_cast<int>(d.boostLines.size()); ++i)
      LevelCollide_ShipLogic::CastThrustingLine(d, i, m_ship.levelCollideLayer, thrusters->thrustCurve,
                                                zeroWallThrust, false, nullptr);
}

Platform::Vector3 LookAheadWorld::WallResponse(Platform::Vector3 vel, Platform::Vector3& hitForce, float& wallDelay,
                                               float& thrustDisableTime, float& rotVelicity,
                                               Platform::Vector3 forward) {
  return ShipWallCollision::Respond(*m_racer, vel, hitForce, wallDelay, thrustDisableTime, rotVelicity, forward, true,
                                    false);
}

}  // namespace SKV
