#pragma once
// The look-ahead's ship-to-ship contact step.

#include <span>
#include <vector>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class ShipCollide_ShipLogic {
 public:
  // Racers this far from the ship (or further) are not considered.
  static constexpr float IgnoreDistance = 5.0f;

  // Another loaded racer and where it stands. Nothing in a look-ahead run moves, adds or
  // removes racers, so a run finds them once instead of at each of its steps.
  struct Other {
    NetworkedShip* racer = nullptr;
    Platform::Vector3 position;
  };
  // The loaded racers other than networkedShip, in the ship manager's order (none without
  // a ship manager). `others` is cleared first and keeps its storage.
  static void FindOthers(const NetworkedShip* networkedShip, std::vector<Other>& others);

  // For each other loaded racer within reach: one that lies ahead along the simulated
  // velocity and moves the same way is placed where its velocity estimate takes it by
  // step `frames`; within the contact distance both velocities come from the shared
  // response (the simulated one and the other's estimate). At step 0 the estimate is first
  // seeded from the racer's movement velocity. shipCollidedThisFrame is not written.
  static void ShipCollision(bool shipCollision, Platform::Vector3& vel, int& shipCollidedThisFrame,
                            NetworkedShip* networkedShip, int frames);
  // The same step against the racers FindOthers found for networkedShip.
  static void ShipCollision(bool shipCollision, Platform::Vector3& vel, int& shipCollidedThisFrame,
                            NetworkedShip* networkedShip, int frames, std::span<const Other> others);
};

}  // namespace SKV
