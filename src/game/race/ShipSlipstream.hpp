#pragma once
// The slipstream state of a racer.
// Only what the ship's frame reads so far; the slipstream logic brings the points, the push
// and the slipstream boost.

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class ShipSlipstream : public Platform::Behaviour {
 public:
  bool SlipstreamActive() const noexcept { return _slipStreamTimer > 0.0f; }

  float _slipStreamTimer = 0.0f;
};

}  // namespace SKV
