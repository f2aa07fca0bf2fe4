#pragma once
// The account screens' templates: the grid of the device's accounts, the add-account choice
// and the e-mail login, link and code screens, with their controls bound to the screens.
// AddAccountScreens gives them to the screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI {

const Platform::Template& AccountSelectionScreenTemplate();
const Platform::Template& AddAccountScreenTemplate();

// The account screens among the manager's screens.
void AddAccountScreens(ScreenManager& screens);

}  // namespace Quillarc::UI
