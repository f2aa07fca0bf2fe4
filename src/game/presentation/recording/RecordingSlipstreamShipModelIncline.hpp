#pragma once
// Stands in for the slipstream tilt until the race presentation lands; leaves the pitch
// as it is.

#include "game/presentation/ISlipstreamShipModelIncline.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingSlipstreamShipModelIncline final : public Platform::Behaviour,
                                                  public ISlipstreamShipModelIncline {
 public:
  void UpdateShipInclination(Platform::Vector3& r, bool inSlipstream, bool boostActive) override {
    calls.Record("UpdateShipInclination",
                 {r.x, r.y, r.z, inSlipstream ? 1.0f : 0.0f, boostActive ? 1.0f : 0.0f});
  }

  PresentationCallLog calls;
};

}  // namespace SKV
