#include "quillarc/root/account/LoginModalScreenOpener.hpp"

#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI {

void LoginModalScreenOpener::OpenScreen() {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  // The modal may finish after the button's screen is gone.
  Platform::Ref<LoginModalScreenOpener> opener(this);
  auto completed = [opener] {
    if (LoginModalScreenOpener* self = opener.Get()) self->_onLoginFlowCompleted.Invoke();
  };
  screens->PushScreen(ScreenType::ModalLogin,
                      std::make_shared<LoginModal::LoginModalScreenParam>(_loginFlowType, completed,
                                                                          _skipConfirmationScreen),
                      nullptr, "push");
}

}  // namespace Quillarc::UI
