#pragma once
// What the services root needs of the network connectivity monitor, which the connection
// layer implements: the root builds the options, has the monitor made, hands it to the
// providers and systems that watch connectivity, starts it last and disposes it after
// everything has shut down.

#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/retry/TimeSpan.hpp"

namespace Quillarc::Framework {

AERORIG_ENUM(NetworkConnectivityStatus, int, (Offline, 0), (Degraded, 1), (Online, 2));

// The monitor's settings, in the order its constructor takes them.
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

class INetworkConnectivityMonitor {
 public:
  virtual ~INetworkConnectivityMonitor() = default;
  virtual NetworkConnectivityStatus CurrentStatus() const = 0;
  // Begins probing in the background.
  virtual void Start() = 0;
  // Stops probing and lets go of what it holds.
  virtual void Dispose() = 0;
};

}  // namespace Quillarc::Framework
