#pragma once
// Once the account screens report the landing screen ready, opens the profile (or account
// selection) screen, then switches itself off.

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class waitForLandingScreen : public Platform::Behaviour {
 protected:
  void Update() override;
};

}  // namespace Quillarc
