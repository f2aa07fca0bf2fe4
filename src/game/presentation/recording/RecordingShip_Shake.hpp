#pragma once
// Stands in for the ship model's shake until the race presentation lands.

#include "game/presentation/IShip_Shake.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingShip_Shake final : public Platform::Behaviour, public IShip_Shake {
 public:
  void ShipShake(float time, float amount, float rate) override {
    calls.Record("ShipShake", {time, amount, rate});
  }
  void UpdateShake() override { ++updates; }

  // Counted, not logged: the boost ability updates the shake every frame.
  int updates = 0;
  PresentationCallLog calls;
};

}  // namespace SKV
