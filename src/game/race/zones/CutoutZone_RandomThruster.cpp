/*
 * Measures how long the ship has been in a cutout zone: leaving clears the time, and the first
 * frame inside only sets initialHit, so counting starts with the frame after.
 */
#include "game/race/zones/CutoutZone_RandomThruster.hpp"

#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

void CutoutZone_RandomThruster::Awake() { m_ship = GetComponent<Ship>(); }

void CutoutZone_RandomThruster::Update() {
  const Ship* ship = m_ship.Get();
  const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr;
  if (!zone || zone->inCutoutZoneTime < 1) {
    elapsedTime = 0.0f;
    initialHit = 0;
    return;
  }
  if (initialHit == 0) {
    initialHit = 1;
    elapsedTime = 0.0f;
    return;
  }
  elapsedTime += Platform::Time::deltaTime();
}

}  // namespace SKV
