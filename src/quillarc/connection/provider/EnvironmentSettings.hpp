#pragma once
// The values behind the deployment tables: hosts, ports and keys are settings of the build,
// never written in the source. Until the program (or a test) sets them, the local rows point
// at the loopback address on port 7360 with no key and the remote rows are empty, so a client
// made for them fails at its first request.

#include <string>

namespace Quillarc::Providers::HeroicLabs {

struct EnvironmentSettings {
  std::string scheme;
  std::string host;
  int port = 0;
  // The server key (game back-end) or API key (live operations): a secret, never logged.
  std::string key;
};

// The transports a client made for a row talks through.
struct ClientTransports;

}  // namespace Quillarc::Providers::HeroicLabs
