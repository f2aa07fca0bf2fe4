/*
 * Lets connection tests run without a real network or any waiting on real time. A fixture prepares
 * a folder for the running test, opens the preferences in it and sends the global log to an
 * in-memory handler; storage and the connectivity monitor are built on first use. Network state
 * flows from a switch on the probe transport, through the monitor's probes, to the events the code
 * under test receives, with the fake clock pumped in between. The scripted server, the probe
 * switch and the log guard their state, so they can be used from other threads than the test's.
 */
#pragma once
// What the session, socket and provider tests share: a server whose answers the test writes,
// a transport for connectivity probes, session tokens, and a fixture that gives each test
// its own main thread, fake clock, preferences file and encrypted storage.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/device/Preferences.hpp"
#include "platform/net/IHttpHandler.hpp"
#include "platform/net/IHttpTransport.hpp"
#include "platform/net/Jwt.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/storage/AndroidStorageService.hpp"
#include "quillarc/connection/storage/StorageServiceUtils.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/logging/ILogHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Tests {

namespace Net = Platform::Net;

// Reads the real system clock, so advancing the fake timers does not age a token.
inline std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A back-end session token of `userId` that expires `expiresIn` seconds from now.
inline std::string SessionToken(const std::string& userId, std::int64_t expiresIn) {
  // The "tid" joins user and lifetime, as in "u1-3600", so tokens of one user with different
  // lifetimes differ there as well as in "exp". A negative `expiresIn` gives a token that has
  // already expired.
  return Net::JwtUnsigned({{"uid", userId},
                           {"usn", "user-" + userId},
                           {"vrs", nlohmann::json::object()},
                           {"exp", NowSeconds() + expiresIn},
                           {"tid", userId + "-" + std::to_string(expiresIn)}});
}

// A live-operations token of the identity `identityId`.
inline std::string LiveOpsToken(const std::string& identityId, std::int64_t expiresIn) {
  return Net::JwtUnsigned({{"iid", identityId}, {"sid", "s"}, {"exp", NowSeconds() + expiresIn}});
}

// Answers each path with what the test scripted for it, in turn; a held answer waits until
// the test releases it. Unscripted paths answer 404.
class ScriptedServer final : public Net::IHttpHandler {
 public:
  // With `hold` set, the request is recorded at once but its task stays open until ReleaseHeld.
  struct Answer {
    int status = 200;
    std::string body;
    bool hold = false;
  };

  Framework::Task<Net::HttpResponse> HandleAsync(Net::HttpRequest request) override {
    // The key is the URL up to the query; without a '?', find gives npos and substr keeps the
    // whole string. Script, Reset and Count must be given the same form.
    std::string path = request.url.substr(0, request.url.find('?'));
    std::lock_guard lock(m_mutex);
    // Recorded before the lookup, so requests that end in 404 are counted too.
    m_requests.push_back(request);
    // Indexing creates an empty queue for an unknown path, which then takes the same 404 branch as
    // a path that was Reset.
    auto& queue = m_answers[path];
    if (queue.empty()) return Framework::Task<Net::HttpResponse>::FromResult(Net::JsonResponse(404, "{}"));
    // A copy, because pop_front on the next line destroys the original.
    Answer answer = queue.front();
    // With A and B scripted, requests get A, B, B and so on. If B is added after A was already
    // served, the next request still gets A and the one after it B; call Reset first to switch at
    // once.
    if (queue.size() > 1) queue.pop_front();  // the last answer repeats
    Net::HttpResponse response = Net::JsonResponse(answer.status, answer.body);
    if (!answer.hold) return Framework::Task<Net::HttpResponse>::FromResult(response);
    Framework::TaskCompletionSource<Net::HttpResponse> held;
    m_held.push_back({held, response});
    return held.Task();
  }
  Net::WebSocketAcceptance AcceptWebSocket(const Net::HttpRequest&) override {
    return {Net::JsonResponse(404, "{}"), {}};
  }

  void Script(const std::string& path, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[path].push_back(std::move(answer));
  }
  // The path answers 404 until it is scripted again. Requests already recorded and answers already
  // held stay.
  void Reset(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_answers[path].clear();
  }
  // Lets the held answers go.
  void ReleaseHeld() {
    std::vector<std::pair<Framework::TaskCompletionSource<Net::HttpResponse>, Net::HttpResponse>> held;
    {
      // The list is taken under the lock but completed outside it. Completing a task can run its
      // continuation right there, and one that sends another request would lock this non-recursive
      // mutex again and hang.
      std::lock_guard lock(m_mutex);
      held.swap(m_held);
    }
    for (auto& [source, response] : held) source.TrySetResult(response);
  }
  int Count(const std::string& path) {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& request : m_requests)
      if (request.url.substr(0, request.url.find('?')) == path) ++count;
    return count;
  }
  std::vector<Net::HttpRequest> Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }

 private:
  std::mutex m_mutex;
  std::map<std::string, std::deque<Answer>> m_answers;
  std::vector<Net::HttpRequest> m_requests;
  std::vector<std::pair<Framework::TaskCompletionSource<Net::HttpResponse>, Net::HttpResponse>> m_held;
};

// `expiresIn` applies to the session token; the refresh token gets a day regardless. An answer
// with an expired session token can thus still carry a usable refresh token.
inline std::string SessionAnswer(const std::string& userId, std::int64_t expiresIn) {
  return nlohmann::json{{"token", SessionToken(userId, expiresIn)},
                        {"refresh_token", SessionToken(userId, 86400)}}
      .dump();
}

// Probes answer 204 until the test says the network is down.
class ProbeTransport final : public Net::IHttpTransport {
 public:
  Framework::Task<Net::HttpResponse> SendAsync(Net::HttpRequest, Framework::CancellationToken) override {
    // Read anew for each probe, so SetDown takes effect from the next one. Being down looks like a
    // timeout exception, not like an HTTP error status.
    if (m_down.load())
      return Framework::Task<Net::HttpResponse>::FromException(
          std::make_exception_ptr(Framework::TimeoutException("no network")));
    Net::HttpResponse response;
    response.status = 204;
    return Framework::Task<Net::HttpResponse>::FromResult(response);
  }
  void SetDown(bool down) { m_down.store(down); }

 private:
  std::atomic<bool> m_down{false};
};

// Keeps every log line for the test to read.
class LogLines final : public Framework::ILogHandler {
 public:
  void Handle(Framework::LogLevel, std::string_view line) override {
    std::lock_guard lock(m_mutex);
    // The view is copied into a string of its own, since it need not outlive the call.
    m_lines.emplace_back(line);
  }
  bool Contains(const std::string& text) {
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> All() {
    std::lock_guard lock(m_mutex);
    return m_lines;
  }

 private:
  std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

class ConnectionTest : public Framework::Testing::MainThreadTest {
 public:
  // Where the tests of process `pid` keep their folders.
  static std::filesystem::path ProcessFolder(pid_t pid) {
    return std::filesystem::temp_directory_path() / ("aerorig-connection-" + std::to_string(pid));
  }

 protected:
  // PreparedFolder runs inside the initialiser, so the folder exists before the store opens its
  // file there. The scope takes the store by reference and so must be declared after it, which
  // also makes it go first on destruction.
  ConnectionTest() : m_preferences(PreparedFolder() / "prefs.db"), m_preferencesScope(m_preferences) {
    Framework::Log::ResetForTests();
    // Debug lines have to pass, as tests wait for and check log texts of any level.
    Framework::Log::SetThreshold(Framework::LogLevel::Debug);
    Framework::Log::AddHandler(m_log);
  }
  ~ConnectionTest() override {
    // Detaches this test's handler from the global log, so later lines do not land in it.
    Framework::Log::ResetForTests();
    std::filesystem::remove_all(Folder());
    // The process's folder too, once its last test's is gone.
    std::error_code ignored;
    // Unlike remove_all, remove refuses a folder that still has entries, and the error code
    // absorbs that refusal instead of throwing.
    std::filesystem::remove(ProcessFolder(::getpid()), ignored);
  }

  static std::filesystem::path PreparedFolder() {
    // A rerun in the same process, or a reused process id, could otherwise start with the old
    // files.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    return Folder();
  }
  static std::filesystem::path Folder() {
    // Set by GoogleTest while a test runs, its fixture's construction and destruction included;
    // elsewhere it is null, so this must not be called from there.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ProcessFolder(::getpid()) / (std::string(info->test_suite_name()) + "." + info->name());
  }


  std::shared_ptr<Providers::Tessarine::Services::Storage::AndroidStorageService> Storage() {
    if (!m_storage) {
      namespace S = Providers::Tessarine::Services::Storage;
      // The data path has to be in place before the service is initialised. Later calls return the
      // same service.
      S::StorageServiceUtils::SetPersistentDataPath(Folder() / "data");
      m_storage = std::make_shared<S::AndroidStorageService>(
          nullptr, S::AndroidKeystoreRsaWrapper(Platform::DeviceKeystore(Folder() / "keystore")));
      EXPECT_TRUE(m_storage->Initialise());
    }
    return m_storage;
  }

  // The monitor reports Degraded (not offline) until the network is taken down.
  Framework::NetworkConnectivityMonitor& Monitor() {
    if (!m_monitor) {
      Framework::NetworkMonitorOptions options;
      options.probeEndpoints = {"https://probe.example/generate_204"};
      options.onlineOrDegradedProbeInterval = std::chrono::seconds(5);
      options.offlineProbeInterval = std::chrono::seconds(2);
      // Three failed probes in a row, about 5 s apart, are needed before the monitor goes Offline,
      // so a single failure does not count as loss.
      options.failuresRequiredForOffline = 3;
      options.maxIntervalJitter = std::chrono::milliseconds(1);
      m_monitor = std::make_unique<Framework::NetworkConnectivityMonitor>(options, m_probes);
    }
    return *m_monitor;
  }

  // Takes the network down or brings it back, as the monitor sees it, and delivers the events.
  void SetNetwork(bool up) {
    auto& monitor = Monitor();
    // Switched before Start, so the first probe already sees the wanted state.
    m_probes->SetDown(!up);
    monitor.Start();
    auto target =
        up ? Framework::NetworkConnectivityStatus::Online : Framework::NetworkConnectivityStatus::Offline;
    ASSERT_TRUE(PumpUntil([&] {
      if (monitor.CurrentStatus() == target) return true;
      // Six seconds is more than the longest probe interval of 5 s plus 1 ms of jitter, so each
      // step makes a probe due. Going Offline takes several steps, one for each failure required.
      Timers().Advance(std::chrono::seconds(6));
      return false;
    }));
    // The status can change before its events, posted to the main queue, are delivered; without
    // this the caller would go on too early.
    Queue().Drain();
  }

  std::shared_ptr<LogLines> m_log = std::make_shared<LogLines>();
  std::shared_ptr<ProbeTransport> m_probes = std::make_shared<ProbeTransport>();

 private:
  Platform::PreferencesStore m_preferences;
  Platform::PreferencesStoreScope m_preferencesScope;
  std::shared_ptr<Providers::Tessarine::Services::Storage::AndroidStorageService> m_storage;
  std::unique_ptr<Framework::NetworkConnectivityMonitor> m_monitor;
};

}  // namespace Quillarc::Tests
