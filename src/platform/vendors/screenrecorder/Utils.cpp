#include "platform/vendors/screenrecorder/Utils.hpp"

#include <cmath>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace Tessarine::ScreenRecorder {

std::pair<int, int> Utils::GetCameraOutputResolution(const Platform::Camera* camera) {
  // Headless cameras render into no texture of their own: their output is the screen's.
  if (camera) return {camera->pixelWidth(), camera->pixelHeight()};
  return {Platform::Screen::width(), Platform::Screen::height()};
}

std::pair<int, int> Utils::CalculateEffectiveResolution(int height, int cameraWidth, int cameraHeight) {
  if (cameraHeight <= 0) return {cameraWidth, cameraHeight};
  // In single precision and in this order, as the phones compute it: 2400 x 1080 at 720 rows
  // is just above 800 and becomes 1602, not 1600.
  const float aspect = static_cast<float>(cameraWidth) / static_cast<float>(cameraHeight);
  const float half = aspect * static_cast<float>(height) * 0.5f;
  return {2 * static_cast<int>(std::ceil(half)), height};
}

std::pair<int, int> Utils::CalculateEffectiveResolution(ResolutionPreset resolution, const Platform::Camera* camera) {
  const auto [w, h] = GetCameraOutputResolution(camera);
  if (resolution == ResolutionPreset::Screen) return {w, h};
  return CalculateEffectiveResolution(static_cast<int>(resolution), w, h);
}

int Utils::GetApplicationFPS() {
  const int target = Platform::Application::targetFrameRate();
  return target > 0 ? target : kDisplayRefreshRate;
}

int Utils::CalculateEffectiveFPS(FrameRatePreset preset) {
  return preset == FrameRatePreset::Native ? GetApplicationFPS() : static_cast<int>(preset);
}

}  // namespace Tessarine::ScreenRecorder
