#include "quillarc/accounts/profile/ProfileScreen.hpp"

#include "platform/engine/input/InputDevices.hpp"

namespace Quillarc {

void ProfileScreen::Update() {
  // The back key counts when it goes down, once per press.
  Platform::Keyboard* keyboard = Platform::Keyboard::current();
  const bool down = keyboard && keyboard->IsPressed(Platform::Key::Escape);
  const bool pressed = down && !m_backWasDown;
  m_backWasDown = down;
  if (pressed) PopScreen();
}

}  // namespace Quillarc
