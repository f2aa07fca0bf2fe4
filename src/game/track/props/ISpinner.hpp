#pragma once
// A part of the scenery that turns by itself about its axis; props that drive it read and set
// how fast it turns.

namespace SKV {

class ISpinner {
 public:
  virtual ~ISpinner() = default;

  // Degrees per second.
  virtual float Speed() const = 0;
  virtual void SetSpeed(float degreesPerSecond) = 0;
};

}  // namespace SKV
