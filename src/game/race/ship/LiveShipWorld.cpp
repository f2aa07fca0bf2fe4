#include "game/race/ship/LiveShipWorld.hpp"

#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/race/ship/Ship.hpp"

namespace SKV {

float LiveShipWorld::LinearDragMultiplier() {
  float& multiplier = m_ship.m_shipData.linearDragMultiplier;
  multiplier = 1.0f;
  // The ship keeps the race manager it found; every ship asks each frame.
  const Managers::IRaceManager* races = m_ship._raceManager.Get();
  if (!races) races = GameManager::Get<Managers::IRaceManager>();
  BaseSpeed_PlayerAssist::BaseSpeed(multiplier, m_ship.networkedShip.Get(), races);
  return multiplier;
}

}  // namespace SKV
