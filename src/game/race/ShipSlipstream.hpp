#pragma once
// The slipstream state of a racer.
// Only what the ship's frame reads so far; the slipstream logic brings the points, the push
// and the slipstream boost.

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {

class NetworkedShip;

class ShipSlipstream : public Platform::Behaviour {
 public:
  bool SlipstreamActive() const noexcept { return _slipStreamTimer > 0.0f; }

  float _slipStreamTimer = 0.0f;
  // The racer in whose slipstream this ship rides, or null.
  Platform::Ref<NetworkedShip> slipstreamSource;
  // A slipstream boost was performed.
  Platform::Event<> OnSlipstreamBoostPerformed;
};

}  // namespace SKV
