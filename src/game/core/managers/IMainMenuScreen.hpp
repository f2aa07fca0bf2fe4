#pragma once
// What the hub asks of its main menu screen (the interface implements it): to put the
// first-time-flow popup on the toolbar's services anchor and take it off again.

namespace SKV::Managers {

class IMainMenuScreen {
 public:
  virtual ~IMainMenuScreen() = default;
  // Set: the popup hides the toolbar's services anchor while it shows; clear: it hides nothing
  // (the screen is going).
  virtual void LinkFTFToToolbar(bool flag) = 0;
  // Set: the popup shows at the services anchor; clear: it hides.
  virtual void ShowFTFFromToolbar(bool flag) = 0;
};

}  // namespace SKV::Managers
