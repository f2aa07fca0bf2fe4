#pragma once
// What the developer menu reads of the game back-end provider to link a player to the
// services' web consoles: where each client talks to, and the live-operations identity of the
// current session. The back-end provider implements it.

#include <string>

namespace Quillarc::Systems::Authentication {

struct ConsoleAddress {
  std::string scheme;
  std::string host;
  int port = 0;
};

class IBackendConsoles {
 public:
  virtual ~IBackendConsoles() = default;
  virtual ConsoleAddress BackendAddress() const = 0;
  virtual ConsoleAddress LiveOpsAddress() const = 0;
  // Empty while there is no live-operations session.
  virtual std::string LiveOpsIdentityId() const = 0;
};

}  // namespace Quillarc::Systems::Authentication
