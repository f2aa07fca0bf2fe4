#pragma once
// Deletes the signed-in account once the player ticked the confirmation and passed the
// deletion modal. While the deletion runs the player card stops following the data source,
// so it keeps showing the account being deleted; the automatic sign-in that follows ends on
// the account selection screen. A protected test account is refused with its own popup.
//
// Listens to the authentication system while enabled. Main thread only.

#include <memory>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/layout/LayoutComponents.hpp"

namespace Quillarc {

class DeleteAccountScreen : public SDKScreen, public Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void OnToggleValueChanged(bool isOn);
  void OnConfirmDeleteButtonPressed();
  void OnBackButtonPressed();
  void CloseDeleteProfileScreen(bool didDelete, bool canceledByUser);
  // The deletion modal's completion: the player confirmed.
  void OnUserConfirmed();

  void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) override;
  void OnDeletionCompleted(const AuthenticationResult& result, OperationContext context) override;

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::Toggle> _confimToggle;
  Platform::Ref<Platform::UI::Button> _deleteButton;
  Platform::Ref<SetDataBindingStateOnHierarchy> _playerCardDataBindingControl;
  Platform::Ref<Platform::GameObject> _debugControlsParent;
  Platform::Ref<Platform::UI::Toggle> _forceDeletionToFail;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowFailurePrompt();
  void Refresh();
  void SetCardFollowsSource(bool follows);

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
};

}  // namespace Quillarc
