#pragma once
// Screen: the simulated device screen of the current engine. Its size, density, safe area
// and orientation are what a phone would report; tests and the program set them, and
// every change raises configurationChanged at once (interface canvases follow it).
//
// A fresh engine has a 1920 x 1080 landscape-left screen at 400 dpi whose safe area is the
// whole screen. Without a current engine the readers give those values.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Platform {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

// LandscapeLeft: the device turned so that its top is on the left.
AERORIG_ENUM(ScreenOrientation, int, (Portrait, 1), (PortraitUpsideDown, 2), (LandscapeLeft, 3),
             (LandscapeRight, 4), (AutoRotation, 5));

struct ScreenConfiguration {
  int width = 1920;
  int height = 1080;
  float dpi = 400.0f;
  Rect safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};  // pixels, origin at the bottom left
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

  friend bool operator==(const ScreenConfiguration&, const ScreenConfiguration&) = default;
};

class Screen {
 public:
  // Seconds without input before the screen dims, or one of SleepTimeout's values.
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static ScreenOrientation orientation();
  static ScreenConfiguration configuration();

  // Sizes below 1 pixel are refused with an error. A safe area that covered the whole
  // screen keeps covering it; any other stays as it was.
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);
  // Only the reported orientation changes: set the resolution too for a turned device.
  static void SetOrientation(ScreenOrientation orientation);

  // Raised with the new configuration after every change (not for a setter that repeats
  // the current value). Per engine: listeners go with it.
  static Event<const ScreenConfiguration&>& configurationChanged();
};

}  // namespace Platform
