#pragma once
// A two-button information screen; both buttons close it.

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class UserJourneyScreen : public SDKScreen {
 public:
  void CancelButtonPressed() { HideScreen(); }
  void OkButtonPressed() { HideScreen(); }

  Platform::Ref<Platform::UI::Button> _cancelButton;
  Platform::Ref<Platform::UI::Button> _backButton;
};

}  // namespace Quillarc
