#pragma once
// An embedded back-end in a fresh data folder, reached through the in-process transport by
// the real clients, with the identity chain a guest goes through to sign in.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/Client.hpp"
#include "platform/backend/liveops/LiveOpsClient.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"
#include "server/http/BackendServer.hpp"
#include "server/store/Crypto.hpp"

namespace Server::Testing {

// Every data folder of one test process lies in a folder of its own, removed when the process
// exits, so runs do not pile up stores in /tmp.
inline std::filesystem::path FreshDataDir() {
  struct ProcessFolder {
    std::filesystem::path path;
    ~ProcessFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const ProcessFolder folder{[] {
    const char* base = std::getenv("AERORIG_DATA_DIR");
    return std::filesystem::path(base ? base : "/tmp/aerorig-server-tests") /
           ("backend-" + std::to_string(::getpid()));
  }()};
  static std::atomic<int> counter{0};
  auto dir = folder.path / std::to_string(counter++);
  std::filesystem::remove_all(dir);
  return dir;
}

inline ServerOptions TestOptions(std::filesystem::path dir) {
  ServerOptions options;
  options.dataDir = std::move(dir);
  options.exposeEmailCodes = true;
  options.deviceLimit = 2;
  return options;
}

struct Guest {
  std::string accountId;
  std::string deviceSecret;
  std::shared_ptr<Platform::Identity::IIdentityClient> identity;
  std::string idToken;
};

// The identity chain a guest goes through, over any transport to the back-end at baseUrl.
struct IdentityHelper {
  std::shared_ptr<Platform::Net::IHttpTransport> transport;
  ServerOptions options;
  std::string baseUrl = "http://127.0.0.1:7350";

  std::shared_ptr<Platform::Identity::IIdentityClient> NewIdentity() const {
    Platform::Identity::IdentityClientOptions identity;
    identity.apiKey = options.identityApiKey;
    identity.projectId = options.identityProject;
    identity.authUrl = baseUrl + "/identitytoolkit.googleapis.com";
    identity.tokenUrl = baseUrl + "/securetoken.googleapis.com";
    identity.functionsUrl = baseUrl + "/" + identity.projectId + "/us-central1";
    return Platform::Identity::CreateIdentityClient(identity, transport);
  }

  Platform::Net::HttpResponse IssueCustomToken(const std::string& accountId, const std::string& secret,
                                               std::string nonce = RandomHex(16)) const {
    Platform::Net::HttpHeaders headers{{"X-Request-Nonce", nonce}};
    nlohmann::json body{{"subscription_uuid", accountId}, {"device_secret", secret}, {"client_version", "2.0.4"},
                        {"platform", "Android"}};
    return NewIdentity()->PostFunctionAsync("issueCustomToken", body.dump(), headers).Result();
  }

  // A guest's identity sign-in, up to the ID token the back-end wants.
  Guest SignInIdentity(std::string accountId = NewUuid(), std::string secret = RandomHex(16)) const {
    Guest guest{std::move(accountId), std::move(secret), NewIdentity(), {}};
    auto issued = IssueCustomToken(guest.accountId, guest.deviceSecret);
    EXPECT_EQ(issued.status, 200) << issued.body;
    auto token = nlohmann::json::parse(issued.body).at("token").get<std::string>();
    guest.identity->SignInWithCustomTokenAsync(token).Result();
    guest.idToken = guest.identity->CurrentUser()->GetIdTokenAsync(false).Result();
    return guest;
  }
};

class TestBackend {
 public:
  explicit TestBackend(ServerOptions options)
      : raceTime(std::make_shared<std::atomic<double>>(0.0)),
        server(std::make_shared<BackendServer>(WithRaceClock(options, raceTime))),
        transport(Platform::Net::InProcessTransport::Create(server)),
        client(Platform::Backend::CreateClient(ClientOptions(options), transport, transport)),
        identity{transport, options} {
    Platform::Backend::RetryConfiguration noRetry;
    noRetry.maxRetries = 0;
    client->SetGlobalRetryConfiguration(noRetry);
  }
  TestBackend() : TestBackend(TestOptions(FreshDataDir())) {}

  // The race clock the server paces race events by stands still unless a test moves it on
  // (the options' own clock, when they bring one).
  static ServerOptions WithRaceClock(ServerOptions options, std::shared_ptr<std::atomic<double>> time) {
    if (!options.raceClock) options.raceClock = [time] { return time->load(); };
    return options;
  }
  // As long as a race takes, and more.
  void RunARace() { raceTime->store(raceTime->load() + 600.0); }

  static Platform::Backend::ClientOptions ClientOptions(const ServerOptions& options) {
    Platform::Backend::ClientOptions out;
    out.serverKey = options.serverKey;
    out.timeout = std::chrono::seconds(5);
    return out;
  }

  std::shared_ptr<Platform::Identity::IIdentityClient> NewIdentity() { return identity.NewIdentity(); }
  Platform::Net::HttpResponse IssueCustomToken(const std::string& accountId, const std::string& secret,
                                               std::string nonce = RandomHex(16)) {
    return identity.IssueCustomToken(accountId, secret, std::move(nonce));
  }
  Guest SignInIdentity(std::string accountId = NewUuid(), std::string secret = RandomHex(16)) {
    return identity.SignInIdentity(std::move(accountId), std::move(secret));
  }

  std::shared_ptr<Platform::Backend::ISession> SignIn(const Guest& guest, bool create = true) {
    return client->AuthenticateCustomAsync(guest.accountId, std::nullopt, create, {{"firebase_token", guest.idToken}})
        .Result();
  }

  // Waits (a few seconds at most) until every client socket has closed and the transport's
  // thread has delivered the closes. A close comes back on that thread and is posted on to the
  // socket owner's queue, so `drain` runs that queue meanwhile and once more at the end: a
  // test's queue dies with the test and must not be posted to after it.
  void SettleSockets(const std::function<void()>& drain) {
    for (int wait = 0; wait < 400 && transport->OpenSocketCount() > 0; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      drain();
    }
    SettleIo();
    drain();
  }

  // Waits (10 s at most) until the transport's thread has run what was posted to it so far.
  void SettleIo() {
    auto done = std::make_shared<std::promise<void>>();
    auto landed = done->get_future();
    transport->Io().Post([done] { done->set_value(); });
    landed.wait_for(std::chrono::seconds(10));
  }

  // A raw request, for what the clients never send.
  Platform::Net::HttpResponse Raw(std::string method, std::string target, std::string body,
                                  Platform::Net::HttpHeaders headers = {}) {
    Platform::Net::HttpRequest request;
    request.method = std::move(method);
    request.url = "http://127.0.0.1:7350" + target;
    request.body = std::move(body);
    request.headers = std::move(headers);
    return transport->SendAsync(request).Result();
  }

  std::shared_ptr<std::atomic<double>> raceTime;
  std::shared_ptr<BackendServer> server;
  std::shared_ptr<Platform::Net::InProcessTransport> transport;
  std::shared_ptr<Platform::Backend::IClient> client;
  IdentityHelper identity;
};

// Records what a socket raised, from whichever thread raised it. The lists live in a block the
// handlers share, so a socket that outlives its recorder (or raises during its destruction)
// writes into memory that is still there.
class SocketRecorder {
  struct Lists {
    std::mutex mutex;
    std::vector<Platform::Backend::ApiNotification> notifications;
    std::vector<Platform::Backend::Party> parties;
    std::vector<Platform::Backend::PartyData> data;
    std::vector<Platform::Backend::PartyPresenceEvent> presences;
    std::vector<Platform::Backend::PartyLeader> leaders;
    std::vector<Platform::Backend::PartyClose> closes;
    std::vector<std::string> closed;
    std::vector<std::string> errors;
  };

 public:
  explicit SocketRecorder(Platform::Backend::ISocket& socket) {
    Record(socket.ReceivedNotification(), &Lists::notifications);
    Record(socket.ReceivedParty(), &Lists::parties);
    Record(socket.ReceivedPartyData(), &Lists::data);
    Record(socket.ReceivedPartyPresence(), &Lists::presences);
    Record(socket.ReceivedPartyLeader(), &Lists::leaders);
    Record(socket.ReceivedPartyClose(), &Lists::closes);
    Record(socket.Closed(), &Lists::closed);
    Record(socket.ReceivedError(), &Lists::errors);
  }

  template <typename T>
  std::vector<T> Get(const std::vector<T>& list) {
    std::lock_guard lock(m_lists->mutex);
    return list;
  }
  template <typename T>
  // Up to ten seconds: a sanitized build on a loaded machine is slow, and a wait that is met
  // returns at once.
  bool WaitFor(const std::vector<T>& list, std::size_t count) {
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard lock(m_lists->mutex);
        if (list.size() >= count) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  template <typename E, typename T>
  void Record(E& event, std::vector<T> Lists::*list) {
    event.Add([lists = m_lists, list](const T& value) {
      std::lock_guard lock(lists->mutex);
      ((*lists).*list).push_back(value);
    });
  }
  std::shared_ptr<Lists> m_lists = std::make_shared<Lists>();

 public:
  std::vector<Platform::Backend::ApiNotification>& notifications = m_lists->notifications;
  std::vector<Platform::Backend::Party>& parties = m_lists->parties;
  std::vector<Platform::Backend::PartyData>& data = m_lists->data;
  std::vector<Platform::Backend::PartyPresenceEvent>& presences = m_lists->presences;
  std::vector<Platform::Backend::PartyLeader>& leaders = m_lists->leaders;
  std::vector<Platform::Backend::PartyClose>& closes = m_lists->closes;
  std::vector<std::string>& closed = m_lists->closed;
  std::vector<std::string>& errors = m_lists->errors;
};

// The HTTP status of a failed call.
template <typename F>
int StatusOf(F&& call) {
  try {
    call();
  } catch (const Platform::Backend::ApiResponseException& e) {
    return e.StatusCode();
  }
  return 0;
}

}  // namespace Server::Testing
