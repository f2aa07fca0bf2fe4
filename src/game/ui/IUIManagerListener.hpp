#pragma once

namespace SKV::UI {
class UIElement;
}

namespace SKV::Managers {

class IUIManagerListener {
 public:
  virtual ~IUIManagerListener() = default;
  // The back key was taken: `poppedPopup` is the popup it closed, or null, which screens take
  // as a request to go back.
  virtual void OnBackButtonPressed(UI::UIElement* poppedPopup) {}
};

}  // namespace SKV::Managers
