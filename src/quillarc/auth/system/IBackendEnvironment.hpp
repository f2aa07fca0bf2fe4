#pragma once
// What the authentication system reads of the game back-end provider: the name of the
// environment in use ("LocalWin", "LocalMac", "Dev", "Staging" or "Prod"), which keys the
// device account store. The back-end provider implements it.

#include <string>

namespace Quillarc::Systems::Authentication {

class IBackendEnvironment {
 public:
  virtual ~IBackendEnvironment() = default;
  virtual std::string EnvironmentName() const = 0;
};

}  // namespace Quillarc::Systems::Authentication
