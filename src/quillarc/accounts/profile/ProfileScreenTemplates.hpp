#pragma once
// The profile screens' templates: the signed-in player's profile, the profile editor with its
// name and avatar tabs, the trophy view and the friends-from-linked-accounts screens, with
// their controls bound to the screens. AddProfileScreens gives them to the screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI {

const Platform::Template& ProfileScreenTemplate();

// The profile screens among the manager's screens.
void AddProfileScreens(ScreenManager& screens);

}  // namespace Quillarc::UI
