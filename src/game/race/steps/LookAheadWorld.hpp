#pragma once
// The world a look-ahead run steps in: the live racer it predicts and the track around it.
// The steps read the racer through it; what the run touches on the track (boost pads,
// zones) acts as the live ship touching it would.

#include <cstdint>
#include <vector>

#include "game/race/steps/Generic_ShipLogic.hpp"
#include "game/race/steps/IShipStepWorld.hpp"
#include "game/race/steps/ShipCollide_ShipLogic.hpp"

namespace SKV {

class IRacer;
class Ship;

class LookAheadWorld final : public IShipStepWorld {
 public:
  using Others = std::vector<ShipCollide_ShipLogic::Other>;
  // Finds the other racers into `others`, a list the caller keeps between runs for its
  // storage; the second form keeps its own.
  LookAheadWorld(Ship& ship, IRacer* racer, Others& others);
  LookAheadWorld(Ship& ship, IRacer* racer) : LookAheadWorld(ship, racer, m_ownOthers) {}
  LookAheadWorld(const LookAheadWorld&) = delete;
  LookAheadWorld& operator=(const LookAheadWorld&) = delete;

  float LinearDragMultiplier() override { return m_drag.Of(m_racer); }
  bool EngineMayReset() const override;
  float BufferForce(float bufferForce) override;
  void BoostZone(std::span<Thrusters::FlameData> boostValues, int index) override;
  void InstantBoostPad(Platform::GameObject& pad) override;
  void CastThrustingLines(std::span<Thrusters::FlameData> boostValues, bool zeroWallThrust) override;
  Platform::Vector3 WallResponse(Platform::Vector3 vel, Platform::Vector3& hitForce, float& wallDelay,
                                 float& thrustDisableTime, float& rotVelicity, Platform::Vector3 forward) override;

  std::size_t OtherCount() override;
  Platform::Vector3 OtherPosition(std::size_t k) const override { return (*m_others)[k].position; }
  Platform::Vector3 OtherEstimate(std::size_t k) const override;
  void SeedOtherEstimate(std::size_t k) override;
  Platform::Vector3 CollideWithOther(std::size_t k) override;

  // The caller's own code ran (a run's point callback): what was asked once is asked again.
  void Forget() noexcept { m_drag.Forget(); }
  // Nothing in a run moves the other racers: they are found again only if some transform
  // changed after all (the point callback is the caller's own code).
  void RefreshOthers();

 private:
  Ship& m_ship;
  IRacer* m_racer;
  Generic_ShipLogic::DragMultiplier m_drag;
  Others m_ownOthers;
  Others* m_others;
  std::uint64_t m_othersFoundAt = 0;
};

}  // namespace SKV
