/*
 * Wires the two buttons when the screen wakes and hides the error text whenever it is enabled, so
 * a message left from an earlier showing does not stay; skipping leads to the profile through the
 * screen manager, if there is one.
 */
#include "quillarc/accounts/profile/linkScreen.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void linkScreen::Awake() {
  if (findDiscordFriendsButton) {
    findDiscordFriendsButton->onClick().Add([this] { btnAction_findDiscordFriends(); });
    findDiscordFriendsButton->gameObject().SetActive(false);
  }
  if (skipFindFriendsButton) skipFindFriendsButton->onClick().Add([this] { btnAction_skipFindFriends(); });
}

void linkScreen::OnEnable() {
  if (linkErrorText) linkErrorText->SetActive(false);
}

void linkScreen::btnAction_findDiscordFriends() { Platform::Console::Log("Find discord friends!"); }

void linkScreen::btnAction_skipFindFriends() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ToProfileScreen();
}

}  // namespace Quillarc
