/*
 * Polls each frame until the landing screen is ready; deactivating its own object then ends the
 * polling.
 */
#include "quillarc/root/splash/waitForLandingScreen.hpp"

#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void waitForLandingScreen::Update() {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens || !screens->LandingScreenReady()) return;
  screens->ToProfileScreen();
  gameObject().SetActive(false);
}

}  // namespace Quillarc
