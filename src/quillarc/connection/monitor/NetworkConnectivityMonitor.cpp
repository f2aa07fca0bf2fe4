/*
 * Probes a list of HTTP endpoints on a background loop and turns the results into an online,
 * degraded or offline status. The loop obtains a probe, stores it as the last result, then lets
 * EvaluateAndEmitIfChanged update two run counters and raise an event if the status moved. The
 * state mutex guards the last probe and the change time, the lifecycle lock guards the task and
 * its cancellation source, and the status and counters are atomics. Stopping cancels the token and
 * waits for the loop, which uses this object throughout.
 */
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"

#include <algorithm>

#include "platform/net/Url.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

namespace {

constexpr TimeSpan kDefaultOnlineOrDegradedInterval = std::chrono::seconds(3);
constexpr TimeSpan kDefaultOfflineInterval = std::chrono::seconds(5);
constexpr TimeSpan kDefaultRequestTimeout = std::chrono::milliseconds(1500);
constexpr TimeSpan kDefaultMaxJitter = std::chrono::milliseconds(250);

std::chrono::milliseconds Millis(TimeSpan span) {
  // Truncates toward zero, so a maximum jitter below one millisecond becomes 0 and NextInterval
  // adds none.
  return std::chrono::duration_cast<std::chrono::milliseconds>(span);
}

// Runs in the constructor's initialiser list, so bad options throw before any other set-up. Later
// code relies on its results: at least one endpoint, and both thresholds at least 1.
NetworkMonitorOptions Validated(NetworkMonitorOptions options) {
  if (options.probeEndpoints.empty())
    throw ArgumentException("Provide at least one probe endpoint.", "probeEndpoints");
  for (const auto& endpoint : options.probeEndpoints) {
    if (endpoint.empty()) throw ArgumentException("Probe endpoint cannot be null.", "probeEndpoints");
    auto scheme = endpoint.find("://");
    // Position 0 means an empty scheme, as in "://host".
    if (scheme == std::string::npos || scheme == 0)
      throw ArgumentException("Probe endpoint must be an absolute URI.", "probeEndpoints");
    std::string name = endpoint.substr(0, scheme);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name != "http" && name != "https")
      throw ArgumentException("Probe endpoint must use HTTP or HTTPS.", "probeEndpoints");
    if (!Platform::Net::Url::Parse(endpoint))
      throw ArgumentException("Probe endpoint must be an absolute URI.", "probeEndpoints");
  }
  // Zero means "not set" for these four spans. A zero jitter therefore does not switch jitter off
  // but becomes 250 ms.
  if (options.onlineOrDegradedProbeInterval == TimeSpan::zero())
    options.onlineOrDegradedProbeInterval = kDefaultOnlineOrDegradedInterval;
  if (options.offlineProbeInterval == TimeSpan::zero())
    options.offlineProbeInterval = kDefaultOfflineInterval;
  if (options.requestTimeout == TimeSpan::zero()) options.requestTimeout = kDefaultRequestTimeout;
  if (options.maxIntervalJitter == TimeSpan::zero()) options.maxIntervalJitter = kDefaultMaxJitter;
  // With a threshold of 0, the test failures >= 0 would hold after any probe and the status would
  // be stuck at Offline.
  options.successesRequiredForOnline = std::max(1, options.successesRequiredForOnline);
  options.failuresRequiredForOffline = std::max(1, options.failuresRequiredForOffline);
  // A blank agent is treated like an empty one, and ProbeAsync then sends no User-Agent header.
  if (options.userAgent.find_first_not_of(" \t\r\n") == std::string::npos) options.userAgent.clear();
  return options;
}

}  // namespace

NetworkConnectivityMonitor::NetworkConnectivityMonitor(
    NetworkMonitorOptions options, std::shared_ptr<Platform::Net::IHttpTransport> transport)
    : m_options(Validated(std::move(options))), m_transport(std::move(transport)) {
  if (!m_transport) throw ArgumentNullException("transport");
  _lastStatusChangeTimestampUtc = std::chrono::system_clock::now();
  if (m_options.deliverEventsOnCapturedContext)
    _capturedSynchronizationContext = Platform::SynchronizationContext::Current();
  auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Mixing the object's address with the clock gives monitors different seeds, so that their
  // probes do not fall into step.
  _jitterRandom.seed(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) ^ (ticks * 397)));
}

NetworkConnectivityMonitor::~NetworkConnectivityMonitor() { Dispose(); }

std::chrono::system_clock::time_point NetworkConnectivityMonitor::LastStatusChangeUtc() const {
  std::lock_guard lock(m_stateMutex);
  return _lastStatusChangeTimestampUtc;
}

std::shared_ptr<const NetworkProbeResult> NetworkConnectivityMonitor::LastProbe() const {
  // The lock covers only the pointer copy. The caller's result stays valid and unchanged when a
  // later probe replaces it; it is null until one is stored.
  std::lock_guard lock(m_stateMutex);
  return _lastProbeResult;
}

void NetworkConnectivityMonitor::Start() {
  std::lock_guard lock(_lifecycleLock);
  // Test and assignment share one lock, so simultaneous calls still create a single loop.
  if (_monitoringTask) return;
  _monitorCancellationTokenSource.emplace();
  Framework::CancellationToken token = _monitorCancellationTokenSource->Token();
  _monitoringTask = Framework::Task<>::Run([this, token] { return MonitorLoopAsync(token); });
}

Framework::Task<void> NetworkConnectivityMonitor::StopAsync() {
  Framework::Task<void> loop;
  {
    std::lock_guard lock(_lifecycleLock);
    if (!_monitoringTask) co_return;
    if (_monitorCancellationTokenSource) _monitorCancellationTokenSource->Cancel();
    // The task is copied out so that the lock is released before the wait; a mutex must not be
    // held across a suspension that may resume on another thread.
    loop = _monitoringTask;
  }
  try {
    co_await loop.ConfigureAwait(false);
  } catch (const OperationCanceledException&) {
  } catch (const ObjectDisposedException&) {
  }
}

// Blocks until the loop has ended, so it must not be called from a handler running on the loop
// itself, which would wait for its own completion. A failure of the loop is logged rather than
// thrown, as the destructor comes through here.
void NetworkConnectivityMonitor::Dispose() {
  Framework::Task<void> stop = StopAsync();
  try {
    stop.Wait();
  } catch (const std::exception& error) {
    Log::Error(this, "Connectivity monitor stopped with a failure: {0}", std::string(error.what()));
  }
}

std::size_t NetworkConnectivityMonitor::TakeEndpointIndex() {
  std::size_t count = m_options.probeEndpoints.size();
  std::size_t current = _nextEndpointIndex.load(std::memory_order_relaxed);
  // A failed exchange reloads current, so the next value is worked out afresh. With three
  // endpoints and current at 2, the caller gets 2 and 0 is stored. Relaxed order is enough because
  // the index publishes no other data.
  while (
      !_nextEndpointIndex.compare_exchange_weak(current, (current + 1) % count, std::memory_order_relaxed)) {
  }
  return current % count;
}

Framework::Task<NetworkProbeResult> NetworkConnectivityMonitor::ForceProbeAsync(
    Framework::CancellationToken cancellationToken) {
  // The result goes to the caller only: the last probe, counters and status stay as they are. It
  // does advance the shared endpoint rotation.
  return ProbeAsync(std::move(cancellationToken));
}

Framework::Task<NetworkProbeResult> NetworkConnectivityMonitor::ProbeAsync(
    Framework::CancellationToken token) {
  std::exception_ptr lastFailure;
  std::string lastEndpoint;
  // Makes at most one attempt per configured endpoint. Any HTTP response ends the search, even an
  // error status; only an exception moves on to the next. Three endpoints that all time out at
  // 1500 ms take about 4.5 s.
  for (std::size_t attempt = 0; attempt < m_options.probeEndpoints.size(); ++attempt) {
    const std::string endpoint = m_options.probeEndpoints[TakeEndpointIndex()];
    auto started = std::chrono::system_clock::now();
    auto stopwatch = std::chrono::steady_clock::now();
    auto linked = Framework::CancellationTokenSource::CreateLinkedTokenSource(token);
    // This deadline spans the whole attempt: if HEAD takes 1000 of 1500 ms, a following GET has
    // about 500 left.
    linked.CancelAfter(Millis(m_options.requestTimeout));
    try {
      Platform::Net::HttpRequest request;
      request.method = "HEAD";
      request.url = endpoint;
      request.timeout = Millis(m_options.requestTimeout);
      if (!m_options.userAgent.empty()) request.headers.Set("User-Agent", m_options.userAgent);
      Platform::Net::HttpResponse response =
          co_await m_transport->SendAsync(request, linked.Token()).ConfigureAwait(false);
      bool usedGet = false;
      // 405 and 501 say that the method is refused or not implemented, not that the network is
      // down, so the same URL is tried with GET and that answer counts.
      if (response.status == 405 || response.status == 501) {
        usedGet = true;
        request.method = "GET";
        response = co_await m_transport->SendAsync(request, linked.Token()).ConfigureAwait(false);
      }
      linked.Dispose();
      // Elapsed time comes from the steady clock, immune to wall-clock changes, and includes the
      // GET if there was one.
      co_return NetworkProbeResult(started, endpoint, response.status, usedGet,
                                   std::chrono::steady_clock::now() - stopwatch, nullptr);
    } catch (...) {
      lastFailure = std::current_exception();
      lastEndpoint = endpoint;
    }
    linked.Dispose();
  }
  // Every attempt threw. The result has no HTTP status and carries the failure of the last
  // endpoint tried.
  co_return NetworkProbeResult(std::chrono::system_clock::now(), lastEndpoint, std::nullopt, false,
                               std::chrono::nanoseconds::zero(), lastFailure);
}

std::chrono::milliseconds NetworkConnectivityMonitor::NextInterval() {
  TimeSpan interval = CurrentStatus() == NetworkConnectivityStatus::Offline
                          ? m_options.offlineProbeInterval
                          : m_options.onlineOrDegradedProbeInterval;
  std::int64_t jitter = 0;
  std::int64_t maxJitter = Millis(m_options.maxIntervalJitter).count();
  // The range includes both ends and only lengthens the wait: offline defaults give 5000 to 5250
  // ms.
  if (maxJitter > 0) jitter = std::uniform_int_distribution<std::int64_t>(0, maxJitter)(_jitterRandom);
  return Millis(interval) + std::chrono::milliseconds(jitter);
}

Framework::Task<void> NetworkConnectivityMonitor::MonitorLoopAsync(Framework::CancellationToken token) {
  std::shared_ptr<const NetworkProbeResult> first;
  try {
    // The first probe runs without a delay, so a status can be reached before the first interval
    // has passed.
    first = std::make_shared<const NetworkProbeResult>(co_await ProbeAsync(token).ConfigureAwait(false));
  } catch (...) {
    first = LastProbe();  // none at first: a failed probe
  }
  if (first) {
    std::lock_guard lock(m_stateMutex);
    _lastProbeResult = first;
  }
  EvaluateAndEmitIfChanged(first);
  while (!token.IsCancellationRequested()) {
    try {
      co_await Framework::Task<>::Delay(NextInterval(), token).ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
      // Cancellation during the wait is the normal way out, so the loop completes without an
      // error.
      co_return;
    }
    std::shared_ptr<const NetworkProbeResult> probe;
    try {
      probe = std::make_shared<const NetworkProbeResult>(co_await ProbeAsync(token).ConfigureAwait(false));
    } catch (...) {
      const auto& endpoints = m_options.probeEndpoints;
      // An exception here becomes a failed probe, so one fault counts towards Offline instead of
      // ending the loop.
      probe = std::make_shared<const NetworkProbeResult>(
          std::chrono::system_clock::now(), endpoints[_nextEndpointIndex.load() % endpoints.size()],
          std::nullopt, false, std::chrono::nanoseconds::zero(), std::current_exception());
    }
    {
      // Stored before evaluation so that handlers can find it through LastProbe. The inner scope
      // releases the mutex first, because the evaluation locks it again.
      std::lock_guard lock(m_stateMutex);
      _lastProbeResult = probe;
    }
    EvaluateAndEmitIfChanged(probe);
  }
}

// With 3 failures and 2 successes required, two failed probes leave Online as it is and the third
// gives Offline. One good probe then gives Degraded, the second Online. A partial result resets
// both counts, and a null probe counts as a failure.
void NetworkConnectivityMonitor::EvaluateAndEmitIfChanged(std::shared_ptr<const NetworkProbeResult> probe) {
  const int successesRequired = m_options.successesRequiredForOnline;
  const int failuresRequired = m_options.failuresRequiredForOffline;
  bool clean = probe && probe->IndicatesCleanConnectivity();
  bool partial = probe && probe->IndicatesPartialConnectivity();
  int successes = m_consecutiveSuccessCount.load();
  int failures = m_consecutiveFailureCount.load();
  if (clean) {
    // Capped at the threshold, so the count cannot overflow however long the run lasts.
    successes = std::min(successes + 1, successesRequired);
    failures = 0;
  } else if (partial) {
    successes = 0;
    failures = 0;
  } else {
    failures = std::min(failures + 1, failuresRequired);
    successes = 0;
  }
  m_consecutiveSuccessCount.store(successes);
  m_consecutiveFailureCount.store(failures);

  NetworkConnectivityStatus previous = CurrentStatus();
  NetworkConnectivityStatus next = previous;
  if (failures >= failuresRequired)
    next = NetworkConnectivityStatus::Offline;
  else if (successes >= successesRequired)
    next = NetworkConnectivityStatus::Online;
  else if (partial)
    next = NetworkConnectivityStatus::Degraded;
  else if (previous == NetworkConnectivityStatus::Offline)
    next = NetworkConnectivityStatus::Degraded;
  // Most of the effect depends on a change: a repeated status leaves the change time alone and
  // raises no event.
  if (next == previous) return;

  auto now = std::chrono::system_clock::now();
  // Published before the event, so a handler that reads the current status does not see the old
  // one.
  m_currentStatus.store(next, std::memory_order_seq_cst);
  {
    std::lock_guard lock(m_stateMutex);
    _lastStatusChangeTimestampUtc = now;
  }
  NetworkStatusChangedEventArgs args{previous, next, std::move(probe), successes, failures, now};
  // The arguments are captured by value, so a posted handler still gets the details of this change
  // if the status has moved on since.
  auto raise = [this, args] {
    m_statusChanged.InvokeEach([](std::exception_ptr) {}, *this, args);  // a handler's failure stays with it
  };
  if (_capturedSynchronizationContext) {
    try {
      // The posted work may run after the monitor has gone; the weak token then turns it into a
      // no-op.
      _capturedSynchronizationContext->Post([alive = std::weak_ptr<const int>(m_alive), raise] {
        if (alive.lock()) raise();
      });
      // Without this return the handlers would run twice, once on the context and once here.
      return;
    } catch (...) {
      // A context that cannot take work: the handlers run here instead.
    }
  }
  raise();
}

}  // namespace Quillarc::Framework
