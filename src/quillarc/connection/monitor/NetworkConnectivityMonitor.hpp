#pragma once
// Whether the device can reach the internet. A loop on the thread pool sends small HTTP
// probes (HEAD, GET when HEAD is refused with 405 or 501) to the configured endpoints at a
// jittered interval and keeps streaks of answers:
//   - 204 is a clean answer; SuccessesRequiredForOnline of them in a row give Online;
//   - another 2xx (a captive portal, a proxy page) gives Degraded and resets both streaks;
//   - anything else, no answer included, is a failure; FailuresRequiredForOffline of them in
//     a row give Offline from any status;
//   - otherwise Offline becomes Degraded and the other statuses stay.
// The status starts Degraded. Every change raises StatusChanged, posted to the context that
// made the monitor (the main thread) when events go there, else on the loop's thread.
//
// The monitor runs one loop in its life: Start begins it, StopAsync ends it for good.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityStatus.hpp"
#include "quillarc/connection/monitor/NetworkProbeResult.hpp"
#include "quillarc/connection/monitor/NetworkStatusChangedEventArgs.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc::Framework {

class NetworkConnectivityMonitor final {
 public:
  using StatusChangedEvent =
      LockFreeEvent<const NetworkConnectivityMonitor&, const NetworkStatusChangedEventArgs&>;

  // ArgumentException ("probeEndpoints") for an empty list, an empty, relative or non-HTTP
  // address. The transport sends the probes (it follows no redirects).
  NetworkConnectivityMonitor(NetworkMonitorOptions options,
                             std::shared_ptr<Platform::Net::IHttpTransport> transport);
  ~NetworkConnectivityMonitor();
  NetworkConnectivityMonitor(const NetworkConnectivityMonitor&) = delete;
  NetworkConnectivityMonitor& operator=(const NetworkConnectivityMonitor&) = delete;

  // The options with defaults filled in and thresholds of at least 1.
  const NetworkMonitorOptions& Options() const noexcept { return m_options; }

  NetworkConnectivityStatus CurrentStatus() const { return m_currentStatus.load(std::memory_order_seq_cst); }
  std::chrono::system_clock::time_point LastStatusChangeUtc() const;
  std::shared_ptr<const NetworkProbeResult> LastProbe() const;
  int ConsecutiveSuccessCount() const { return m_consecutiveSuccessCount.load(); }
  int ConsecutiveFailureCount() const { return m_consecutiveFailureCount.load(); }

  void Start();
  Framework::Task<void> StopAsync();
  // Stops the loop and waits for it.
  void Dispose();

  // One probe of its own: changes no counter, no status and not LastProbe.
  Framework::Task<NetworkProbeResult> ForceProbeAsync(Framework::CancellationToken cancellationToken = {});

  StatusChangedEvent& StatusChanged() { return m_statusChanged; }

 private:
  Framework::Task<NetworkProbeResult> ProbeAsync(Framework::CancellationToken token);
  Framework::Task<void> MonitorLoopAsync(Framework::CancellationToken token);
  void EvaluateAndEmitIfChanged(std::shared_ptr<const NetworkProbeResult> probe);
  std::chrono::milliseconds NextInterval();
  std::size_t TakeEndpointIndex();

  std::mutex _lifecycleLock;
  NetworkMonitorOptions m_options;
  std::shared_ptr<Platform::Net::IHttpTransport> m_transport;
  Platform::SynchronizationContext* _capturedSynchronizationContext = nullptr;
  std::mt19937 _jitterRandom;
  std::optional<Framework::CancellationTokenSource> _monitorCancellationTokenSource;
  Framework::Task<void> _monitoringTask;
  std::atomic<NetworkConnectivityStatus> m_currentStatus{NetworkConnectivityStatus::Degraded};
  mutable std::mutex m_stateMutex;  // guards the last change time and the last probe
  std::chrono::system_clock::time_point _lastStatusChangeTimestampUtc;
  std::shared_ptr<const NetworkProbeResult> _lastProbeResult;
  std::atomic<int> m_consecutiveSuccessCount{0};
  std::atomic<int> m_consecutiveFailureCount{0};
  std::atomic<std::size_t> _nextEndpointIndex{0};
  StatusChangedEvent m_statusChanged;
  // Posted events check it, so an event posted before the monitor went is dropped.
  std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace Quillarc::Framework
