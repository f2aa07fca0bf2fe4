#include "game/ui/framework/LandscapeOrientationTracker.hpp"

namespace SKV::UI {

// The simulated device reports one orientation for its screen and its body.
void LandscapeOrientationTracker::Tick() {
  const Platform::ScreenOrientation current = Platform::Screen::orientation();
  if (current != Platform::ScreenOrientation::LandscapeLeft && current != Platform::ScreenOrientation::LandscapeRight)
    return;
  m_lastScreen = current;
  m_lastDevice = current;
}

}  // namespace SKV::UI
