#pragma once
// The shake of a ship's model.

namespace SKV {

class IShip_Shake {
 public:
  virtual ~IShip_Shake() = default;

  virtual void ShipShake(float time, float amount, float rate) = 0;
  virtual void UpdateShake() = 0;
};

}  // namespace SKV
