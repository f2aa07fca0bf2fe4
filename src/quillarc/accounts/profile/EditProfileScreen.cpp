#include "quillarc/accounts/profile/EditProfileScreen.hpp"

#include "quillarc/root/profile/ProfileScreenParams.hpp"

namespace Quillarc {

void EditProfileScreen::Begin(ScreenType, const Param& data) {
  auto* param = dynamic_cast<const EditProfileScreenParam*>(data.get());
  // At once, without the panels' slide.
  if (param && param->switchToAvatars && _tabGroup) _tabGroup->OnTabSelected(_avatarTabIndex, false);
}

}  // namespace Quillarc
