#pragma once
// The network status the services layer reads before network work, and the monitor's
// settings as the services root gives them.

#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/retry/TimeSpan.hpp"

namespace Quillarc::Framework {

AERORIG_ENUM(NetworkConnectivityStatus, int, (Offline, 0), (Degraded, 1), (Online, 2));

// The monitor's settings, in the order its constructor takes them. A duration of zero means
// "not given" and takes the monitor's default.
struct NetworkMonitorOptions {
  std::vector<std::string> probeEndpoints;  // absolute HTTP or HTTPS addresses
  TimeSpan onlineOrDegradedProbeInterval{};
  TimeSpan offlineProbeInterval{};
  TimeSpan requestTimeout{};
  int successesRequiredForOnline = 2;
  int failuresRequiredForOffline = 2;
  TimeSpan maxIntervalJitter{};
  bool deliverEventsOnCapturedContext = true;
  std::string userAgent;
};

}  // namespace Quillarc::Framework
