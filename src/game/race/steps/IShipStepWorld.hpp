#pragma once
// What a ship's step asks of the world around the ship: the step functions run on plain
// copies of the ship's state and reach the race only through this.

#include <cstddef>
#include <span>

#include "game/race/ship/Thrusters.hpp"
#include "game/race/steps/IShipCatchUp.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class IShipStepWorld : public IShipCatchUp {
 public:
  // Whether a booster's engine may come back on: the ship is in no cutout or charge zone.
  virtual bool EngineMayReset() const = 0;
  // The buffer force as the catch-up adjusts it for the ship.
  virtual float BufferForce(float bufferForce) = 0;

  // --- what level collision touches ---
  // A boost zone charges booster `index`.
  virtual void BoostZone(std::span<Thrusters::FlameData> boostValues, int index) = 0;
  // The ship crossed an instant-boost pad, `pad` the object the probe hit.
  virtual void InstantBoostPad(Platform::GameObject& pad) = 0;
  // Casts every thrusting line of the boosters (shaped by the thrusting-lines step) into
  // their wall thrust; zeroWallThrust keeps the found thrust at 0.
  virtual void CastThrustingLines(std::span<Thrusters::FlameData> boostValues, bool zeroWallThrust) = 0;
  // The wall response without presentation: the new velocity; hitForce, wallDelay,
  // thrustDisableTime and rotVelicity as the response leaves them.
  virtual Platform::Vector3 WallResponse(Platform::Vector3 vel, Platform::Vector3& hitForce, float& wallDelay,
                                         float& thrustDisableTime, float& rotVelicity, Platform::Vector3 forward) = 0;

  // --- the other racers ---
  // The other racers the ship may meet, each where it stands.
  virtual std::size_t OtherCount() = 0;
  virtual Platform::Vector3 OtherPosition(std::size_t k) const = 0;
  // Other k's velocity estimate; seeding starts it from the racer's movement velocity.
  virtual Platform::Vector3 OtherEstimate(std::size_t k) const = 0;
  virtual void SeedOtherEstimate(std::size_t k) = 0;
  // The shared contact response with other k, for both sides: returns the ship's new
  // velocity; the other's estimate becomes its own side of the response.
  virtual Platform::Vector3 CollideWithOther(std::size_t k) = 0;
};

}  // namespace SKV
