#pragma once
// A ship's responder to instant-boost pads.
// Only what the ship's frame calls so far; the boost-zone logic brings the pad strength,
// the remote call and the flame effects.

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class Ship;

class BoostZone_InstantBoost : public Platform::Behaviour {
 public:
  void OnPlayerBoostZoneTriggered(Ship& ship, bool isPrediction, float multiply) { ++triggers; }

  int triggers = 0;
};

}  // namespace SKV
