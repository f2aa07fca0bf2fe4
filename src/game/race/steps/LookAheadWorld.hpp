#pragma once
// The world a look-ahead run steps in: the live racer it predicts, read but not written.

#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/IShipStepWorld.hpp"

namespace SKV {

class NetworkedShip;
class Ship;

class LookAheadWorld final : public IShipStepWorld {
 public:
  LookAheadWorld(Ship& ship, NetworkedShip* racer) : m_ship(ship), m_racer(racer) {}

  float LinearDragMultiplier() override { return m_drag.Of(m_racer); }
  bool EngineMayReset() const override;

  // The caller's own code ran (a run's point callback): what was asked once is asked again.
  void Forget() noexcept { m_drag.Forget(); }

 private:
  Ship& m_ship;
  NetworkedShip* m_racer;
  Generic_ShipLogic::DragMultiplier m_drag;
};

}  // namespace SKV
