#include "game/race/steps/LookAheadWorld.hpp"

#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"

namespace SKV {

bool LookAheadWorld::EngineMayReset() const {
  // Read at every step: a boost or cutout zone the run's level collision touches sets them.
  const ShipZoneCollision* zone = m_ship.ZoneCollision();
  return !zone || (zone->inCutoutZoneTime == 0 && zone->chargeZoneTimer == 0);
}

}  // namespace SKV
