#pragma once
// The season pass screen's object template: its header of dates and time left, the
// experience bar, the track of level notches with one rail of reward slots per rail, the
// showcase and unclaimed-rewards panels, the completed block and the close button, every
// text and state bound to the season pass data source. AddSeasonPassScreens gives it to the
// screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI::SeasonPass {

const Platform::Template& SeasonPassScreenTemplate();
// The season pass's two-page introduction, opened from the screen's info button.
const Platform::Template& SeasonPassOnboardingTemplate();
// The hub's season pass card: the full and the compact layout with their placeholders, the
// compact one in one variant per view type of the bound reward summary.
const Platform::Template& SeasonPassHubCardTemplate();
// The profile button the services root places in the game's toolbar, with its breadcrumb.
const Platform::Template& ProfileButtonTemplate();

// The season pass screen among the manager's screens, kept loaded between openings, and the
// profile button as its profile button.
void AddSeasonPassScreens(ScreenManager& screens);

}  // namespace Quillarc::UI::SeasonPass
