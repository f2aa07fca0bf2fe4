#pragma once
// The device clipboard as the developer menu and the account screens reach it.

#include <string>

#include "platform/vendors/Clipboard.hpp"

namespace Quillarc {

class UniClipboard {
 public:
  static void SetText(const std::string& text) { Platform::Clipboard::SetText(text); }
};

}  // namespace Quillarc
