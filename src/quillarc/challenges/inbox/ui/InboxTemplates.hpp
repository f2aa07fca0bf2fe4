#pragma once
// The inbox's object templates: the popup screen with its list, featured panel and post view,
// the post card with its block templates, and the unread badge. AddInboxScreens gives them
// to the screen manager.

#include "platform/engine/scenes/Template.hpp"

namespace Quillarc {
class ScreenManager;
}

namespace Quillarc::UI::Inbox {

const Platform::Template& InboxPopupTemplate();
const Platform::Template& InboxCardTemplate();
const Platform::Template& InboxBadgeTemplate();

// The inbox screen among the manager's screens, and the badge as its inbox button.
void AddInboxScreens(ScreenManager& screens);

}  // namespace Quillarc::UI::Inbox
