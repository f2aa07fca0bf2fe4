#pragma once
// BackButtonHandler: owns a screen's back buttons, one per look, shows the one chosen and
// routes its click to onBackButtonPressed. The disabled look hides them all behind one
// object (while a claim runs, say) and brings the chosen one back afterwards.

#include <vector>

#include "kit/uikit/variants/BackButtonVariantObject.hpp"
#include "kit/uikit/variants/BackButtonVariants.hpp"
#include "kit/uikit/variants/VariantMapHandlerBase.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::UIKit {

class BackButtonHandler : public VariantMapHandlerBase<BackButtonVariants, BackButtonVariantObject> {
 public:
  // --- editor settings ---
  BackButtonVariants variantToUse = BackButtonVariants::Left;
  Platform::Event<> onBackButtonPressed;
  std::vector<BackButtonVariantObject> backButtonVariants;
  Platform::Ref<Platform::GameObject> disabledButtonVisualObj;  // optional

  std::vector<BackButtonVariants> AvailableVariants() const;
  // Applies the chosen variant (with at least one entry). Also what the editor runs on a change.
  void Validate();
  // Shows the entry's button with onBackButtonPressed as its only listener; `variant` is not read.
  void SetVariant(BackButtonVariants variant, BackButtonVariantObject component) override;
  BackButtonVariants GetVariant(BackButtonVariantObject component) override { return component.Variant(); }
  void SetDisabledButtonVisuals(bool show);
  bool currentlyDisabled() const noexcept { return _currentlyDisabled; }

 protected:
  void Start() override { Validate(); }

 private:
  void SetButtonVisibilityBasedOnVariant();
  // Adds the back action to the button, replacing the one added before.
  void Wire(Platform::UI::Button& button);
  void Unwire(Platform::UI::Button& button);

  struct WiredButton {
    Platform::Ref<Platform::UI::Button> button;
    Platform::EventHandle handle;
  };
  std::vector<WiredButton> m_wired;
  bool _currentlyDisabled = false;
};

}  // namespace Tessarine::UIKit
