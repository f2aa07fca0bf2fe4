#pragma once
// What the services layer needs of the network connectivity monitor, which the connection
// layer implements: its current status and its changes (raised on the main thread), and the
// start and disposal that the services root drives.

#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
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
  // (previous status, new status), on the main thread.
  using StatusChangedEvent = Platform::Event<NetworkConnectivityStatus, NetworkConnectivityStatus>;

  virtual ~INetworkConnectivityMonitor() = default;
  virtual NetworkConnectivityStatus CurrentStatus() const = 0;
  virtual StatusChangedEvent& StatusChanged() = 0;
  // Begins probing in the background.
  virtual void Start() = 0;
  // Stops probing and lets go of what it holds.
  virtual void Dispose() = 0;
};

}  // namespace Quillarc::Framework
