#pragma once
// The look-ahead's ship-to-ship contact step.

#include <vector>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IShipStepWorld;
class IRacer;
struct ShipStepState;
struct ShipTuning;

class ShipCollide_ShipLogic {
 public:
  // Racers this far from the ship (or further) are not considered.
  static constexpr float IgnoreDistance = 5.0f;

  // Another loaded racer and where it stands. Nothing in a look-ahead run moves, adds or
  // removes racers, so a run finds them once instead of at each of its steps.
  struct Other {
    IRacer* racer = nullptr;
    Platform::Vector3 position;
  };
  // The loaded racers other than networkedShip, in the ship manager's order (none without
  // a ship manager). `others` is cleared first and keeps its storage.
  static void FindOthers(const IRacer* networkedShip, std::vector<Other>& others);

  // For each other racer of the world within reach of the state's position: one that lies
  // ahead along the simulated velocity and moves the same way is placed where its velocity
  // estimate takes it by step `frames`; within the contact distance the simulated velocity
  // comes from the shared response (and the other's estimate from its side of it). At step
  // 0 the estimate is first seeded from the racer's movement velocity.
  static void ShipCollision(ShipStepState& state, const ShipTuning& tuning, IShipStepWorld& world, int frames);
};

}  // namespace SKV
