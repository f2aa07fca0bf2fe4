#pragma once
// Copies a fixed text to the device's clipboard from a button.

#include <string>

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc::UI {

class CopyValueToClipboard : public Platform::Behaviour {
 public:
  std::string Value;
  void CopyToClipboard();
};

}  // namespace Quillarc::UI
