#pragma once
// The player's profile on the overlay. What it shows is bound to the profiles data source;
// the device's back key closes it.

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

class ProfileScreen : public SDKScreen {
 protected:
  void Update() override;

 private:
  bool m_backWasDown = false;
};

}  // namespace Quillarc
