#pragma once
// The game's haptic pulses, each behind its vibration setting: a medium pulse for interface
// presses, and light, medium and heavy pulses for race events, those only during the race and
// never closer than half a second to the previous pulse of either kind. The last pulse's time
// is the component's own: each simulated device of a process has its own.

#include "game/race/visuals/IMobileVibration.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/device/Haptics.hpp"

namespace SKV {

class MobileVibration final : public Platform::Behaviour, public IMobileVibration {
 public:
  // Engine time of the last pulse; -1 before the first, so the first race pulse always plays.
  float lastCallTime = -1.0f;
  static constexpr float timeDelay = 0.5f;

  void UIFeedback() override;
  void LightFeedback() override { RaceFeedback(Platform::HapticImpulse::Light); }
  void MediumFeedback() override { RaceFeedback(Platform::HapticImpulse::Medium); }
  void HeavyFeedback() override { RaceFeedback(Platform::HapticImpulse::Heavy); }

 private:
  void RaceFeedback(Platform::HapticImpulse impulse);
};

}  // namespace SKV
