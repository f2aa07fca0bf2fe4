#pragma once
// The social popup, as far as the toasts ask about it: which of its tabs is open. The popup
// itself belongs to the party and friends screens.

#include "game/ui/popups/UIPopupBase.hpp"

namespace SKV::UI {

class FriendsPopup : public UIPopupBase {
 public:
  virtual bool PartyTabOpen() const = 0;
  virtual bool FriendsTabOpen() const = 0;
  virtual bool RequestsTabOpen() const = 0;
};

}  // namespace SKV::UI
