#pragma once
// What the rest of the game asks of the interface manager's popup stack.

#include "game/ui/UIPopups.hpp"

namespace SKV::Managers {

class IUIManager {
 public:
  virtual ~IUIManager() = default;

  // Opens the popup on top of the stack.
  virtual void ShowPopup(UIPopups popup) = 0;
  virtual void ClosePopup(UIPopups popup) = 0;
  virtual bool QueryPopupIsOpen(UIPopups popupToQuery) const = 0;
  // Closes every popup of the stack.
  virtual void CloseAllPopups() = 0;
};

}  // namespace SKV::Managers
