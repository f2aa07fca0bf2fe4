/*
 * Carries one status change whole, with both streak counts and the time, so a handler needn't read
 * the monitor, whose values may have moved on.
 */
#pragma once

#include <chrono>
#include <memory>

#include "quillarc/connection/monitor/NetworkConnectivityStatus.hpp"
#include "quillarc/connection/monitor/NetworkProbeResult.hpp"

namespace Quillarc::Framework {

struct NetworkStatusChangedEventArgs {
  NetworkConnectivityStatus PreviousStatus;
  NetworkConnectivityStatus CurrentStatus;
  std::shared_ptr<const NetworkProbeResult> LastProbe;  // may be none
  int ConsecutiveSuccessCount;
  int ConsecutiveFailureCount;
  std::chrono::system_clock::time_point ChangeTimestampUtc;
};

}  // namespace Quillarc::Framework
