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

// The season pass screen among the manager's screens, kept loaded between openings.
void AddSeasonPassScreens(ScreenManager& screens);

}  // namespace Quillarc::UI::SeasonPass
