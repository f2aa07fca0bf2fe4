#pragma once
// Remembers the last landscape orientation the screen was in, so layouts that turn with the
// device know which way round it was while it lies flat or stands upright.

#include "platform/engine/device/Screen.hpp"

namespace SKV::UI {

class LandscapeOrientationTracker {
 public:
  Platform::ScreenOrientation LastLandscapeScreenOrientation() const noexcept { return m_lastScreen; }
  Platform::ScreenOrientation LastLandscapeDeviceOrientation() const noexcept { return m_lastDevice; }

  // Notes the screen's orientation when it is landscape.
  void Tick();

 private:
  Platform::ScreenOrientation m_lastScreen = Platform::ScreenOrientation::LandscapeLeft;
  Platform::ScreenOrientation m_lastDevice = Platform::ScreenOrientation::LandscapeLeft;
};

}  // namespace SKV::UI
