#pragma once
// What the acceleration step asks of the race: the catch-up's drag multiplier. Kept apart
// from the rest of the step's world, so a step that needs only this asks for only this.

namespace SKV {

class IShipCatchUp {
 public:
  virtual ~IShipCatchUp() = default;
  // The catch-up's drag multiplier for the ship (from 1); asked only while the ship moves.
  virtual float LinearDragMultiplier() = 0;
};

}  // namespace SKV
