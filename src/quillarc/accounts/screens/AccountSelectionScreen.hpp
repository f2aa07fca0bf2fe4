#pragma once
// The grid of the accounts stored on the device, with the add-account entry at its end while
// the device has room for another account. A forced choice (the device refused an account)
// hides the back button.

#include "kit/uikit/variants/BackButtonHandler.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class AccountSelectionScreen : public SDKScreen {
 public:
  class AccountSelectionScreenParam : public SDKScreenParam {
   public:
    explicit AccountSelectionScreenParam(bool forceAccountSelection = false)
        : ForceAccountSelection(forceAccountSelection) {}
    bool ForceAccountSelection;
  };

  // The device's account limit: the add entry shows only below it.
  static constexpr int kMaxAccounts = 5;

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void ConfigureAccountButtons();

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<Platform::UI::RectTransform> _contentTransform;
  Platform::Ref<Platform::UI::GridLayoutGroup> _accountsLayoutGroup;
  Platform::Ref<Platform::GameObject> _addAccountButton;
  Platform::Ref<Tessarine::UIKit::BackButtonHandler> _backButton;
};

}  // namespace Quillarc
