#pragma once
// A button's way into the login modal in one of its flows; when the flow completes, the
// opener's own event is raised (if the opener is still there).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/root/account/LoginModal.hpp"

namespace Quillarc::UI {

class LoginModalScreenOpener : public Platform::Behaviour {
 public:
  // Bound to the button's click.
  void OpenScreen();

  // --- editor-set ---------------------------------------------------------------------------
  LoginFlow _loginFlowType = LoginFlow::LoginToAccount;
  bool _skipConfirmationScreen = false;
  Platform::Event<> _onLoginFlowCompleted;
};

}  // namespace Quillarc::UI
