#pragma once
// The deletion's verification modal's template: a panel for each of its states (the code being
// sent, the code in six digit boxes, the wait, the last confirmation, the deletion done, the
// error), with the controls bound to the modal. AddDeleteVerificationModalScreen gives it to
// the screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI {

// The modal among the manager's screens, as a popup over the delete-account screen.
void AddDeleteVerificationModalScreen(ScreenManager& screens);

}  // namespace Quillarc::UI
