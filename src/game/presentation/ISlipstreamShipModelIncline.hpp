#pragma once
// Tilts the player's ship model while it rides in another ship's slipstream.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class ISlipstreamShipModelIncline {
 public:
  virtual ~ISlipstreamShipModelIncline() = default;

  // pitchBankYaw is the ship's rotation (x pitch, y yaw, z bank, degrees); the pitch is
  // moved in place.
  virtual void UpdateShipInclination(Platform::Vector3& pitchBankYaw, bool inSlipstream,
                                     bool boostActive) = 0;
};

}  // namespace SKV
