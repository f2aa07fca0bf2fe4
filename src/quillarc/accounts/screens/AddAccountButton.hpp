#pragma once
// The entry at the end of the account grid that opens the add-account screen.

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc {

class AddAccountButton : public Platform::Behaviour {
 public:
  void AddAccountButtonPressed();
};

}  // namespace Quillarc
