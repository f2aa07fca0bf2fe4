#include "game/race/ship/LiveShipWorld.hpp"

#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"

namespace SKV {

float LiveShipWorld::LinearDragMultiplier() {
  float& multiplier = m_ship.m_shipData.linearDragMultiplier;
  multiplier = 1.0f;
  BaseSpeed_PlayerAssist::BaseSpeed(multiplier, m_ship.networkedShip.Get());
  return multiplier;
}

}  // namespace SKV
