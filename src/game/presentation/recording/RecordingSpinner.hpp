#pragma once
// Stands in for a spinning part until the race presentation lands: keeps its speed and
// records every change of it.

#include "game/presentation/ISpinner.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingSpinner final : public Platform::Behaviour, public ISpinner {
 public:
  float Speed() const override { return speed; }
  void SetSpeed(float degreesPerSecond) override {
    speed = degreesPerSecond;
    calls.Record("SetSpeed", {degreesPerSecond});
  }

  float speed = 45.0f;
  PresentationCallLog calls;
};

}  // namespace SKV
