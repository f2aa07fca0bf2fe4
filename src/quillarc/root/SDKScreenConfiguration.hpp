#pragma once
// How the overlay treats one screen type: its templates for each orientation, whether it is a
// popup, which canvas it goes under, whether its instance is kept between openings, and how
// long its close animation runs.

#include "platform/engine/device/Screen.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "quillarc/root/ScreenType.hpp"

namespace Quillarc {

struct SDKScreenConfiguration {
  ScreenType _screenType = ScreenType::None;
  Platform::Template _portrait;
  Platform::Template _landscape;
  bool _isPopup = false;
  bool _useUIKitCanvas = false;
  bool _cacheScreen = false;
  float _disappearAnimationTime = 0.33333334f;  // seconds at playback speed 1

  ScreenType GetScreenType() const { return _screenType; }
  // The landscape template while the device lies on its side, else the portrait one.
  const Platform::Template& ScreenTemplate() const {
    const Platform::ScreenOrientation orientation = Platform::Screen::orientation();
    const bool landscape = orientation == Platform::ScreenOrientation::LandscapeLeft ||
                           orientation == Platform::ScreenOrientation::LandscapeRight;
    return landscape ? _landscape : _portrait;
  }
  bool IsPopup() const { return _isPopup; }
  bool UseUIKitCanvas() const { return _useUIKitCanvas; }
  bool CacheScreen() const { return _cacheScreen; }
  float DisappearAnimationTime() const { return _disappearAnimationTime; }
};

}  // namespace Quillarc
