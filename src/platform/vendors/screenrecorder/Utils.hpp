#pragma once
// Sizes and rates of a recording.

#include <utility>

#include "platform/vendors/screenrecorder/RecorderConfig.hpp"

namespace Platform {
class Camera;
}

namespace Tessarine::ScreenRecorder {

class Utils {
 public:
  // The display's refresh rate where the application sets none (headless: a phone's).
  static constexpr int kDisplayRefreshRate = 60;

  static std::pair<int, int> GetCameraOutputResolution(const Platform::Camera* camera);
  // The preset's height, and a width that keeps the aspect and is even; Screen keeps both.
  static std::pair<int, int> CalculateEffectiveResolution(ResolutionPreset resolution, const Platform::Camera* camera);
  // The same for a height of its own.
  static std::pair<int, int> CalculateEffectiveResolution(int height, int cameraWidth, int cameraHeight);
  static int GetApplicationFPS();
  static int CalculateEffectiveFPS(FrameRatePreset preset);
};

}  // namespace Tessarine::ScreenRecorder
