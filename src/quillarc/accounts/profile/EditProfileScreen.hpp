#pragma once
// The profile editor with its user-name and avatar tabs; the avatar button opens it on the
// avatar tab.

#include "kit/uikit/controls/TabGroup.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class EditProfileScreen : public SDKScreen {
 public:
  void Begin(ScreenType prevScreenType, const Param& data) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Tessarine::UIKit::TabGroup> _tabGroup;
  int _avatarTabIndex = 1;
};

}  // namespace Quillarc
