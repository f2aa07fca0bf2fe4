// The connectivity monitor against a scripted transport, on the fake clock: how answers turn
// into statuses, how endpoints take turns, the loop's life, and the failure classifier.

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <system_error>

#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/monitor/NetworkExceptionCheck.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace Quillarc::Framework {
namespace {

namespace Net = Platform::Net;

// Answers each request with the next scripted status (0: no answer, a time-out), or with the
// per-endpoint rule when one is set.
class ScriptedTransport final : public Net::IHttpTransport {
 public:
  Task<Net::HttpResponse> SendAsync(Net::HttpRequest request, CancellationToken) override {
    int status = 204;
    {
      std::lock_guard lock(m_mutex);
      m_seen.push_back(request.method + " " + request.url);
      m_userAgents.push_back(request.headers.Get("User-Agent").value_or(""));
      if (auto rule = m_byEndpoint.find(request.url); rule != m_byEndpoint.end()) {
        status = rule->second;
      } else if (!m_script.empty()) {
        status = m_script.front();
        m_script.pop_front();
      }
    }
    if (status == 0)
      return Task<Net::HttpResponse>::FromException(std::make_exception_ptr(TimeoutException("timed out")));
    Net::HttpResponse response;
    response.status = status;
    return Task<Net::HttpResponse>::FromResult(response);
  }

  void Script(std::initializer_list<int> statuses) {
    std::lock_guard lock(m_mutex);
    m_script.insert(m_script.end(), statuses);
  }
  void Rule(const std::string& endpoint, int status) {
    std::lock_guard lock(m_mutex);
    m_byEndpoint[endpoint] = status;
  }
  std::vector<std::string> Seen() {
    std::lock_guard lock(m_mutex);
    return m_seen;
  }
  std::vector<std::string> UserAgents() {
    std::lock_guard lock(m_mutex);
    return m_userAgents;
  }

 private:
  std::mutex m_mutex;
  std::deque<int> m_script;
  std::map<std::string, int> m_byEndpoint;
  std::vector<std::string> m_seen;
  std::vector<std::string> m_userAgents;
};

class MonitorTest : public Testing::MainThreadTest {
 protected:
  NetworkMonitorOptions Options(std::vector<std::string> endpoints = {"https://probe.example/generate_204"}) {
    NetworkMonitorOptions options;
    options.probeEndpoints = std::move(endpoints);
    options.onlineOrDegradedProbeInterval = std::chrono::seconds(5);
    options.offlineProbeInterval = std::chrono::seconds(2);
    options.requestTimeout = std::chrono::seconds(5);
    options.successesRequiredForOnline = 2;
    options.failuresRequiredForOffline = 3;
    options.maxIntervalJitter = std::chrono::milliseconds(1);
    options.userAgent = "QUILLARC/1.0 (Aerorig; ConnectivityMonitor)";
    return options;
  }

  // Starts the monitor, then lets `probes` probes of its loop happen, collecting the events.
  void RunProbes(NetworkConnectivityMonitor& monitor, int probes) {
    if (!m_started) {
      monitor.StatusChanged().Add(
          [this](const NetworkConnectivityMonitor&, const NetworkStatusChangedEventArgs& args) {
            m_events.push_back(args);
          });
      monitor.Start();
      m_started = true;
      ASSERT_TRUE(PumpUntil([&] { return monitor.LastProbe() != nullptr; }));
      --probes;
    }
    // One probe at a time: the clock moves in small steps until the loop stores the next one.
    for (int i = 0; i < probes; ++i) {
      auto before = monitor.LastProbe();
      ASSERT_TRUE(PumpUntil([&] {
        if (monitor.LastProbe() != before) return true;
        Timers().Advance(std::chrono::milliseconds(100));
        return false;
      }));
    }
    Queue().Drain();
  }

  std::shared_ptr<ScriptedTransport> m_transport = std::make_shared<ScriptedTransport>();
  std::vector<NetworkStatusChangedEventArgs> m_events;
  bool m_started = false;
};

TEST_F(MonitorTest, OptionsAreCheckedAndCompleted) {
  struct Case {
    std::vector<std::string> endpoints;
    const char* message;
  };
  const std::vector<Case> cases = {
      {{}, "Provide at least one probe endpoint."},
      {{""}, "Probe endpoint cannot be null."},
      {{"probe.example/generate_204"}, "Probe endpoint must be an absolute URI."},
      {{"ftp://probe.example/x"}, "Probe endpoint must use HTTP or HTTPS."},
  };
  for (const auto& c : cases) {
    try {
      NetworkConnectivityMonitor monitor(Options(c.endpoints), m_transport);
      ADD_FAILURE() << c.message << " was accepted";
    } catch (const ArgumentException& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_EQ(error.ParamName(), "probeEndpoints");
    }
  }
  NetworkMonitorOptions odd = Options();
  odd.successesRequiredForOnline = 0;
  odd.failuresRequiredForOffline = -3;
  odd.userAgent = "   ";
  odd.requestTimeout = TimeSpan::zero();
  NetworkConnectivityMonitor monitor(odd, m_transport);
  EXPECT_EQ(monitor.Options().successesRequiredForOnline, 1);
  EXPECT_EQ(monitor.Options().failuresRequiredForOffline, 1);
  EXPECT_TRUE(monitor.Options().userAgent.empty());
  EXPECT_EQ(monitor.Options().requestTimeout, std::chrono::milliseconds(1500));
  EXPECT_EQ(monitor.CurrentStatus(), NetworkConnectivityStatus::Degraded);
}

TEST_F(MonitorTest, AnswersBecomeStatuses) {
  using S = NetworkConnectivityStatus;
  struct Case {
    const char* what;
    std::vector<int> answers;
    std::vector<S> statuses;  // after each probe
  };
  const std::vector<Case> cases = {
      {"two clean answers", {204, 204}, {S::Degraded, S::Online}},
      {"three failures", {0, 500, 302}, {S::Degraded, S::Degraded, S::Offline}},
      {"a portal page", {204, 200, 204, 204}, {S::Degraded, S::Degraded, S::Degraded, S::Online}},
      {"back from offline",
       {0, 0, 0, 204, 204},
       {S::Degraded, S::Degraded, S::Offline, S::Degraded, S::Online}},
      {"online through two failures",
       {204, 204, 0, 0, 204, 0, 0, 0},
       {S::Degraded, S::Online, S::Online, S::Online, S::Online, S::Online, S::Online, S::Offline}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_transport = std::make_shared<ScriptedTransport>();
    m_events.clear();
    m_started = false;
    NetworkConnectivityMonitor monitor(Options(), m_transport);
    for (int answer : c.answers) m_transport->Script({answer});
    std::vector<S> seen;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      RunProbes(monitor, 1);
      seen.push_back(monitor.CurrentStatus());
    }
    EXPECT_EQ(seen, c.statuses);
    // One event per change, in order, from the status before to the one after.
    S previous = S::Degraded;
    std::size_t event = 0;
    for (S status : c.statuses) {
      if (status == previous) continue;
      ASSERT_LT(event, m_events.size());
      EXPECT_EQ(m_events[event].PreviousStatus, previous);
      EXPECT_EQ(m_events[event].CurrentStatus, status);
      previous = status;
      ++event;
    }
    EXPECT_EQ(m_events.size(), event);
    monitor.Dispose();
  }
}

TEST_F(MonitorTest, OnlineEventCarriesTheStreaksAndTheProbe) {
  NetworkConnectivityMonitor monitor(Options(), m_transport);
  m_transport->Script({405, 204, 204});  // the first probe's HEAD is refused, its GET answers
  RunProbes(monitor, 2);
  ASSERT_EQ(m_events.size(), 1u);
  EXPECT_EQ(m_events[0].CurrentStatus, NetworkConnectivityStatus::Online);
  EXPECT_EQ(m_events[0].ConsecutiveSuccessCount, 2);
  EXPECT_EQ(m_events[0].ConsecutiveFailureCount, 0);
  auto seen = m_transport->Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "HEAD https://probe.example/generate_204");
  EXPECT_EQ(seen[1], "GET https://probe.example/generate_204");
  EXPECT_EQ(m_transport->UserAgents()[0], "QUILLARC/1.0 (Aerorig; ConnectivityMonitor)");
  monitor.Dispose();
}

TEST_F(MonitorTest, EndpointsTakeTurnsWithinAndAcrossProbes) {
  std::vector<std::string> endpoints = {"https://a.example/", "https://b.example/", "https://c.example/"};
  NetworkConnectivityMonitor monitor(Options(endpoints), m_transport);
  m_transport->Rule("https://a.example/", 0);
  m_transport->Rule("https://b.example/", 0);
  m_transport->Rule("https://c.example/", 204);
  NetworkProbeResult probe = RunToCompletion(monitor.ForceProbeAsync());
  EXPECT_EQ(probe.Endpoint(), "https://c.example/");
  EXPECT_TRUE(probe.IndicatesCleanConnectivity());
  RunToCompletion(monitor.ForceProbeAsync());
  auto seen = m_transport->Seen();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[3], "HEAD https://a.example/");  // the next probe starts with the first again

  m_transport->Rule("https://c.example/", 0);
  NetworkProbeResult failed = RunToCompletion(monitor.ForceProbeAsync());
  EXPECT_FALSE(failed.HttpStatusCode().has_value());
  EXPECT_TRUE(failed.Exception());
  // A forced probe changes neither the status nor the streaks.
  EXPECT_EQ(monitor.CurrentStatus(), NetworkConnectivityStatus::Degraded);
  EXPECT_EQ(monitor.ConsecutiveFailureCount(), 0);
  EXPECT_EQ(monitor.LastProbe(), nullptr);
}

TEST_F(MonitorTest, OneLoopInALifeAndThrowingHandlersDoNotStopIt) {
  NetworkConnectivityMonitor monitor(Options(), m_transport);
  RunToCompletion(monitor.StopAsync());  // never started: returns at once
  monitor.StatusChanged().Add([](const NetworkConnectivityMonitor&, const NetworkStatusChangedEventArgs&) {
    throw std::runtime_error("a listener's fault");
  });
  m_transport->Script({204, 204, 0, 0, 0});
  RunProbes(monitor, 1);
  monitor.Start();  // a second start starts no second loop
  RunProbes(monitor, 4);
  EXPECT_EQ(m_transport->Seen().size(), 5u);
  EXPECT_EQ(monitor.CurrentStatus(), NetworkConnectivityStatus::Offline);
  ASSERT_EQ(m_events.size(), 2u);
  RunToCompletion(monitor.StopAsync());
  monitor.Start();  // stopped for good
  Timers().Advance(std::chrono::seconds(30));
  EXPECT_EQ(m_transport->Seen().size(), 5u);
}

TEST(NetworkExceptionCheck, ConnectionFailuresByThisPlatformsCodes) {
  auto nested = [](auto outer, auto inner) {
    try {
      try {
        throw inner;
      } catch (...) {
        std::throw_with_nested(outer);
      }
    } catch (...) {
      return std::current_exception();
    }
  };
  struct Case {
    const char* what;
    std::exception_ptr failure;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"no failure", nullptr, false},
      {"no answer", std::make_exception_ptr(Platform::Net::HttpRequestException("Connection refused")), true},
      {"a time-out", std::make_exception_ptr(TimeoutException("timed out")), true},
      {"refused inside a plain failure",
       nested(std::runtime_error("request failed"), std::system_error(ECONNREFUSED, std::generic_category())),
       true},
      {"host unreachable", std::make_exception_ptr(std::system_error(EHOSTUNREACH, std::system_category())),
       true},
      {"network down", std::make_exception_ptr(std::system_error(ENETDOWN, std::system_category())), true},
      // 10061 is another system's number for a refused connection, not this one's.
      {"a foreign code", std::make_exception_ptr(std::system_error(10061, std::system_category())), false},
      {"permission denied", std::make_exception_ptr(std::system_error(EACCES, std::system_category())),
       false},
      {"a plain failure", std::make_exception_ptr(std::runtime_error("protocol error")), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NetworkExceptionCheck::IsConnectionFailure(c.failure), c.expected) << c.what;
}

}  // namespace
}  // namespace Quillarc::Framework
