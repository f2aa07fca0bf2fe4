#pragma once

#include <optional>
#include <string>

namespace Quillarc::Framework::Systems::Authentication {

// One account known on the device, as the device account store keeps it.
struct AccountRecord {
  std::string Id;
  std::optional<std::string> Email;  // none for a guest
  // The account exists at the game back-end, so the next sign-in must not create it.
  bool CreatedOnBackend = false;
};

}  // namespace Quillarc::Framework::Systems::Authentication
