#pragma once
// Switches a flame material between its boosting and its normal colours.

namespace SKV {

class IChangeShipMaterial {
 public:
  virtual ~IChangeShipMaterial() = default;

  virtual void SetBoosting(bool boosting) = 0;
};

}  // namespace SKV
