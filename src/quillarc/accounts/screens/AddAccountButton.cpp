/*
 * Turns a press of the grid's last entry into a push of the add-account screen.
 */
#include "quillarc/accounts/screens/AddAccountButton.hpp"

#include "quillarc/accounts/screens/AccountScreenSupport.hpp"

namespace Quillarc {

void AddAccountButton::AddAccountButtonPressed() { AccountScreens::Push(ScreenType::AddAccountScreen); }

}  // namespace Quillarc
