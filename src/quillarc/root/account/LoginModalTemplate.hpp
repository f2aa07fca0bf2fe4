#pragma once
// The login modal's template: a panel for each of its states (the address, the code, the
// wait, the success, the error and the too-many-devices error), each flow's texts, and the
// controls bound to the modal. AddLoginModalScreen gives it to the screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI {

const Platform::Template& LoginModalTemplate();

// The modal among the manager's screens, as a popup over the one that opened it.
void AddLoginModalScreen(ScreenManager& screens);

}  // namespace Quillarc::UI
