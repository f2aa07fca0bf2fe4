#pragma once
// Stands in for a flame material until the race presentation lands.

#include "game/presentation/IChangeShipMaterial.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingChangeShipMaterial final : public Platform::Behaviour, public IChangeShipMaterial {
 public:
  void SetBoosting(bool value) override {
    boosting = value;
    calls.Record("SetBoosting", {value ? 1.0f : 0.0f});
  }

  bool boosting = false;
  PresentationCallLog calls;
};

}  // namespace SKV
