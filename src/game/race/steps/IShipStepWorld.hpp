#pragma once
// What a ship's step asks of the world around the ship: the step functions run on plain
// copies of the ship's state and reach the race only through this.

namespace SKV {

class IShipStepWorld {
 public:
  virtual ~IShipStepWorld() = default;

  // The catch-up's drag multiplier for the ship (from 1); asked only while the ship moves.
  virtual float LinearDragMultiplier() = 0;
  // Whether a booster's engine may come back on: the ship is in no cutout or charge zone.
  virtual bool EngineMayReset() const = 0;
};

}  // namespace SKV
