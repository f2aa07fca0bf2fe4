/*
 * Sets the time scale to 1 when the screen starts, and on its callback pops a screen if a screen
 * manager exists.
 */
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardTransitionUI.hpp"

#include "platform/engine/core/Time.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassRewardTransitionUI::Start() { Platform::Time::SetTimeScale(1.0f); }

void SeasonPassRewardTransitionUI::closeOnRewardCallback() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

}  // namespace Quillarc::UI::SeasonPass
