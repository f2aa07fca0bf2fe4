#pragma once
// Opens customer support: the services' own registration app shows its FAQ; every game
// opens the support link through the deep-link system.

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class CustomerSupportLauncher : public Platform::Behaviour {
 public:
  void LaunchCustomerSupport();
};

}  // namespace Quillarc
