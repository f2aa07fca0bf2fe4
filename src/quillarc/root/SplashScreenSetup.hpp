#pragma once
// The boot splash's settings asset, referenced by the services options.

#include "platform/engine/assets/AssetLoader.hpp"

namespace Quillarc {

struct SplashScreenSetup {
  bool _isEarlyAccess = false;       // play the early-access logo video
  bool _showFadeAfterSplash = false;  // enter the hub through the splash veil's fade

  bool IsEarlyAccess() const { return _isEarlyAccess; }
  bool ShowFadeAfterSplash() const { return _showFadeAfterSplash; }
};
AERORIG_ASSET(SplashScreenSetup, _isEarlyAccess, _showFadeAfterSplash);

}  // namespace Quillarc
