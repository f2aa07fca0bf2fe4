#pragma once
// The device's short vibration (subject to the settings).

namespace SKV {

class IMobileVibration {
 public:
  virtual ~IMobileVibration() = default;

  // The scene's vibration, or null.
  static IMobileVibration* Find();

  virtual void UIFeedback() = 0;
  // The race's pulses, by strength.
  virtual void LightFeedback() {}
  virtual void MediumFeedback() {}
  virtual void HeavyFeedback() {}
};

}  // namespace SKV
