#pragma once
// Stands in for the device vibration until the race presentation lands.

#include "game/presentation/IMobileVibration.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingMobileVibration final : public Platform::Behaviour, public IMobileVibration {
 public:
  void UIFeedback() override { calls.Record("UIFeedback"); }

  PresentationCallLog calls;
};

}  // namespace SKV
