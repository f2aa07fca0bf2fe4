#pragma once
// The world a look-ahead run steps in: the live racer it predicts and the track around it.
// The steps read the racer through it; what the run touches on the track (boost pads,
// zones) acts as the live ship touching it would.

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
  float BufferForce(float bufferForce) override;
  void BoostZone(std::span<Thrusters::FlameData> boostValues, int index) override;
  void InstantBoostPad(Platform::GameObject& pad) override;
  void CastThrustingLines(std::span<Thrusters::FlameData> boostValues, bool zeroWallThrust) override;
  Platform::Vector3 WallResponse(Platform::Vector3 vel, Platform::Vector3& hitForce, float& wallDelay,
                                 float& thrustDisableTime, float& rotVelicity, Platform::Vector3 forward) override;

  // The caller's own code ran (a run's point callback): what was asked once is asked again.
  void Forget() noexcept { m_drag.Forget(); }

 private:
  Ship& m_ship;
  NetworkedShip* m_racer;
  Generic_ShipLogic::DragMultiplier m_drag;
};

}  // namespace SKV
