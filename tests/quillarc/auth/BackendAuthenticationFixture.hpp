#pragma once
// The authentication system on a device's real services, against the embedded back-end in
// this process: the device storage, identity and game back-end providers. Every request goes
// through a transport the test steers: it is noted, and the requests of a path can be made
// to fail (as a broken connection or with an HTTP status) or be held until released. The
// system hears a connectivity monitor the test switches and reads a clock the test moves.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequestException.hpp"
#include "quillarc/auth/AuthenticationEvents.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/connection/ConnectionTestSupport.hpp"
#include "quillarc/connection/identity/DeviceSecretStore.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "server/TestBackend.hpp"

namespace QuillarcTests {

namespace Net = Platform::Net;
using Quillarc::Framework::Services::Authentication::AuthenticationError;

// Passes requests on to the back-end unless a rule for their path says otherwise.
class SteeredTransport final : public Net::IHttpTransport, public Net::IWebSocketTransport {
 public:
  explicit SteeredTransport(std::shared_ptr<Net::InProcessTransport> inner) : m_inner(std::move(inner)) {}

  // The next `times` requests whose path holds `path` fail: with the status and body when
  // a status is given, else as a connection that broke.
  void Fail(std::string path, int times = 1, std::optional<int> status = std::nullopt, std::string body = "{}") {
    std::lock_guard lock(m_mutex);
    m_rules.push_back({std::move(path), times, status, std::move(body), false});
  }
  // The next request whose path holds `path` waits until Release.
  void Hold(std::string path) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back({std::move(path), 1, std::nullopt, {}, true});
  }
  // Sends the held requests on.
  void Release() {
    std::vector<Held> held;
    {
      std::lock_guard lock(m_mutex);
      held.swap(m_held);
    }
    for (auto& waiting : held) Forward(std::move(waiting.request), waiting.answer);
  }
  std::size_t HeldCount() {
    std::lock_guard lock(m_mutex);
    return m_held.size();
  }
  // Paths (with their query) asked so far, oldest first.
  std::vector<std::string> Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }
  // How many requests so far had `path` in their path.
  std::size_t Count(const std::string& path) {
    std::size_t count = 0;
    for (const auto& request : Requests())
      if (request.substr(0, request.find('?')).find(path) != std::string::npos) ++count;
    return count;
  }
  void ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
  }
  int InFlight() const { return *m_inFlight; }

  Quillarc::Framework::Task<Net::HttpResponse> SendAsync(Net::HttpRequest request,
                                                         Quillarc::Framework::CancellationToken) override {
    const std::string target = request.url.substr(request.url.find('/', request.url.find("//") + 2));
    const std::string path = target.substr(0, target.find('?'));
    Quillarc::Framework::TaskCompletionSource<Net::HttpResponse> answer(
        Quillarc::Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    std::optional<Rule> rule;
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(target);
      for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (path.find(it->path) == std::string::npos) continue;
        rule = *it;
        if (--it->times <= 0) m_rules.erase(it);
        break;
      }
      if (rule && rule->hold) {
        m_held.push_back({std::move(request), answer});
        return answer.Task();
      }
    }
    if (rule && rule->status) return Quillarc::Framework::Task<Net::HttpResponse>::FromResult(Net::JsonResponse(*rule->status, rule->body));
    if (rule)
      return Quillarc::Framework::Task<Net::HttpResponse>::FromException(
          std::make_exception_ptr(Net::HttpRequestException("connection reset while reaching " + path)));
    Forward(std::move(request), answer);
    return answer.Task();
  }
  Quillarc::Framework::Task<std::shared_ptr<Net::IWebSocket>> ConnectAsync(
      Net::HttpRequest upgrade, std::shared_ptr<Net::IWebSocketListener> listener,
      Quillarc::Framework::CancellationToken token) override {
    return m_inner->ConnectAsync(std::move(upgrade), std::move(listener), token);
  }

 private:
  struct Rule {
    std::string path;
    int times = 1;
    std::optional<int> status;
    std::string body;
    bool hold = false;
  };
  struct Held {
    Net::HttpRequest request;
    Quillarc::Framework::TaskCompletionSource<Net::HttpResponse> answer;
  };

  void Forward(Net::HttpRequest request, Quillarc::Framework::TaskCompletionSource<Net::HttpResponse> answer) {
    ++*m_inFlight;
    auto sent = m_inner->SendAsync(std::move(request), {});
    sent.StateHandle()->OnCompleted([sent, answer, inFlight = m_inFlight]() mutable {
      if (sent.IsFaulted())
        answer.TrySetException(sent.Exception());
      else
        answer.TrySetResult(sent.Result());
      --*inFlight;
    });
  }

  std::shared_ptr<Net::InProcessTransport> m_inner;
  std::mutex m_mutex;
  std::deque<Rule> m_rules;
  std::vector<Held> m_held;
  std::vector<std::string> m_requests;
  std::shared_ptr<std::atomic<int>> m_inFlight = std::make_shared<std::atomic<int>>(0);
};

class BackendAuthenticationTest : public Quillarc::Tests::ConnectionTest {
 protected:
  using Clock = std::chrono::system_clock;
  using NakamaEnvironmentConfig = Quillarc::Providers::HeroicLabs::NakamaEnvironmentConfig;
  using SatoriEnvironmentConfig = Quillarc::Providers::HeroicLabs::SatoriEnvironmentConfig;
  static constexpr const char* kServer = "LocalWin";  // the back-end environment the device keys its accounts by

  BackendAuthenticationTest() {
    options.deviceLimit = 2;
    backend = std::make_unique<Server::Testing::TestBackend>(options);
    NakamaEnvironmentConfig::Configure(NakamaEnvironmentConfig::Environment::LocalWin,
                                       {"http", "127.0.0.1", 7350, options.serverKey});
    SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Dev,
                                       {"http", "127.0.0.1", 7350, options.liveOpsApiKey});
    transport = std::make_shared<SteeredTransport>(backend->transport);
    recorder.names[&caller] = "caller";
  }
  ~BackendAuthenticationTest() override { ShutDown(); }

  // Builds the device's services and the system over them (again after a restart); the
  // extra providers come after the three of every device.
  void Start(Quillarc::Systems::Authentication::AuthenticationSettings settings = {},
             std::vector<std::shared_ptr<Quillarc::Framework::Services::IServiceProvider>> extra = {}) {
    ShutDown();
    namespace P = Quillarc::Providers;
    storageProvider = std::make_shared<P::Tessarine::TessarineServiceProvider>(Folder() / device);
    ASSERT_TRUE(storageProvider->Initialise());

    P::Firebase::FirebaseProviderOptions identity;
    auto client = Server::Testing::IdentityHelper{transport, options}.NewIdentity();
    identity.identity.client = [client] { return client; };
    identity.identity.storage = DeviceStorage();
    identity.identity.gameName = [] { return std::string("aerorig"); };
    identityProvider = std::make_shared<P::Firebase::FirebaseServiceProvider>(&Monitor(), identity);
    ASSERT_TRUE(identityProvider->Initialise());

    P::HeroicLabs::HeroicLabsProviderOptions heroic;
    heroic.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
    heroic.satoriEnvironment = SatoriEnvironmentConfig::Environment::Dev;
    heroic.transports = {transport, transport};
    heroic.storage = DeviceStorage();
    heroic.signIn.gameName = [] { return std::string("aerorig"); };
    heroic.signIn.vendorId = [] { return std::string("vendor-this-phone"); };
    heroic.signIn.identityProjectId = [this] { return options.identityProject; };
    heroic.adapters = backendAdapters;
    if (adjustBackend) adjustBackend(heroic);
    backendProvider = std::make_shared<P::HeroicLabs::HeroicLabsServiceProvider>(&Monitor(), nullptr, std::move(heroic));
    ASSERT_TRUE(backendProvider->Initialise());
    backendProvider->NakamaClient()->SetGlobalRetryConfiguration({std::chrono::milliseconds(1), 0, {}});

    providers = {};
    providers.RegisterProvider(storageProvider);
    providers.RegisterProvider(identityProvider);
    providers.RegisterProvider(backendProvider);
    for (auto& provider : extra) providers.RegisterProvider(provider);
    system = std::make_shared<AuthenticationSystem>(monitor, std::move(settings), [this] { return Now(); });
    ASSERT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&recorder);
  }

  void ShutDown() {
    if (!system) return;
    system->Shutdown();
    transport->Release();
    backendProvider->Shutdown();
    Pump(std::chrono::seconds(25));
    LandRequests();
    Pump(std::chrono::seconds(25));
    backend->SettleSockets([this] { Pump(std::chrono::milliseconds(50)); });
    // A late answer (to a request held until now, say) can still send one more.
    LandRequests();
    system->RemoveListener(&recorder);
    system.reset();
    backendProvider.reset();
    identityProvider.reset();
    storageProvider.reset();
  }

  // A request still on the wire holds the operation that sent it until its answer lands
  // here, and an answer may send the next request: waits until none has been on the wire
  // for a while (ten seconds at most).
  void LandRequests() {
    for (int wait = 0, quiet = 0; wait < 2000 && quiet < 20; ++wait) {
      quiet = transport->InFlight() == 0 ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Pump(std::chrono::milliseconds(50));
    }
  }
  // A new back-end on the same data, for options changed by the test; Start follows.
  void RestartBackend() {
    ShutDown();
    backend.reset();
    backend = std::make_unique<Server::Testing::TestBackend>(options);
    transport = std::make_shared<SteeredTransport>(backend->transport);
  }
  // Runs the main queue, without moving the clocks, until no request is on the wire.
  void Settle() {
    for (int idle = 0, turns = 0; idle < 20 && turns < 2000; ++turns) {
      idle = Queue().Drain() == 0 && transport->InFlight() == 0 ? idle + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs the main queue while the fake clocks move on by `span`.
  void Pump(std::chrono::milliseconds span) {
    for (auto left = span; left > std::chrono::milliseconds::zero(); left -= std::chrono::milliseconds(50)) {
      Queue().Drain();
      Timers().Advance(std::chrono::milliseconds(50));
    }
    Queue().Drain();
  }
  // Pumps, moving the fake clocks on while idle, until the events hold `count` lines that
  // start so; the back-end answers on its own thread, so idle turns also wait a little.
  bool WaitFor(const std::string& prefix, std::size_t count = 1) {
    return PumpPaced([&] { return recorder.Count(prefix) >= count; });
  }
  // Pumps until `done` (twenty seconds at most); an idle turn moves the fake clocks 10 ms on
  // and gives the back-end's thread a millisecond, so waits in fake time run ten times faster
  // than the back-end's answers, never ahead of them.
  bool PumpPaced(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (Queue().Drain() != 0) continue;
      Timers().Advance(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // What the system heard and the last failure's message, for a failed expectation.
  std::string Heard() const {
    std::string out;
    for (const auto& event : recorder.events) out += event + "\n";
    if (!recorder.results.empty()) out += recorder.results.back().ErrorMessage().value_or("") + "\n";
    return out;
  }
  // Moves the system's clock and the timers on together.
  void Advance(std::chrono::milliseconds by) {
    m_now += by;
    Timers().Advance(by);
    Queue().Drain();
  }
  Clock::time_point Now() const { return Clock::now() + m_now; }

  std::shared_ptr<Quillarc::Framework::Services::Storage::IStorageService> DeviceStorage() const {
    return storageProvider->GetService<Quillarc::Framework::Services::Storage::IStorageService>();
  }
  std::shared_ptr<Quillarc::Framework::Services::Authentication::ICrossAppAccountStorageService> AccountStorage() const {
    return storageProvider->GetService<Quillarc::Framework::Services::Authentication::ICrossAppAccountStorageService>();
  }
  Quillarc::Framework::Systems::Authentication::AccountStore Accounts(const char* store = "account_store") const {
    return Quillarc::Framework::Systems::Authentication::AccountStore(store, AccountStorage());
  }

  std::vector<std::string> KnownIds() {
    std::vector<std::string> ids;
    for (const auto& record : system->GetStoredAccounts().value_or(std::vector<AccountRecord>{})) ids.push_back(record.Id);
    return ids;
  }
  std::string ActiveId() {
    auto active = system->GetStoredActiveAccount();
    return active ? active->Id : "";
  }

  // What another client does at the back-end, waited for where no main queue is blocked by it.
  template <typename Work>
  static auto OffTheMainThread(Work work) {
    return std::async(std::launch::async, std::move(work)).get();
  }
  // A guest account made at the back-end with this device's own secret for it, as its first
  // sign-in on this device would have made it; the device records it as known.
  void Store(const std::string& id) {
    namespace F = Quillarc::Providers::Firebase::Services::Authentication;
    auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate(id);
    ASSERT_TRUE(secret);
    const bool made = OffTheMainThread([&] { return backend->SignIn(backend->SignInIdentity(id, *secret), true) != nullptr; });
    ASSERT_TRUE(made);
    Record(id);
  }
  // An account the device knows and the back-end does not (any more).
  void Record(const std::string& id) {
    ASSERT_TRUE(Accounts().UpsertKnownAccount(kServer, AccountRecord{id, std::nullopt, true}).IsSuccess());
  }
  void SetActive(const std::string& id) { ASSERT_TRUE(Accounts().SetActiveAccountId(kServer, id).IsSuccess()); }
  // Two other phones take the account's places, so this device is refused.
  void FillDevicePlaces(const std::string& id) {
    namespace F = Quillarc::Providers::Firebase::Services::Authentication;
    auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate(id);
    ASSERT_TRUE(secret);
    OffTheMainThread([&] {
      auto session = backend->SignIn(backend->SignInIdentity(id, *secret), false);
      EXPECT_TRUE(session);
      for (const char* phone : {"vendor-phone-1", "vendor-phone-2"})
        backend->client->RpcAsync(session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", nlohmann::json{{"deviceId", phone}}.dump())
            .Result();
      return true;
    });
  }
  // Signs the account in and forgets the events and requests it made.
  void SignedIn(const std::string& id) {
    ASSERT_TRUE(system->SignIn(id, {}, &caller));
    ASSERT_TRUE(WaitFor("signin"));
    ASSERT_EQ(system->CurrentState(), AuthenticationState::Authenticated) << recorder.events.back();
    recorder.Clear();
    transport->ClearRequests();
  }
  // The code the back-end mailed to the address last.
  std::string MailedCode(const std::string& email) {
    auto reply = OffTheMainThread(
        [&] { return backend->Raw("GET", "/emulator/v1/projects/" + options.identityProject + "/emailCodes", ""); });
    const nlohmann::json codes = nlohmann::json::parse(reply.body)["codes"];
    std::string code;
    for (const auto& entry : codes)
      if (entry["email"] == email) code = entry["code"];
    return code;
  }

  int caller = 0;
  // Changes the back-end provider's options before the next Start makes it.
  std::function<void(Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions&)> adjustBackend;
  // The folder of the device the next Start runs on; another name is another phone.
  std::string device = "device";
  Server::ServerOptions options = Server::Testing::TestOptions(Server::Testing::FreshDataDir());
  std::unique_ptr<Server::Testing::TestBackend> backend;
  std::shared_ptr<SteeredTransport> transport;
  std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
  std::shared_ptr<Quillarc::Providers::Tessarine::TessarineServiceProvider> storageProvider;
  std::shared_ptr<Quillarc::Providers::Firebase::FirebaseServiceProvider> identityProvider;
  std::shared_ptr<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider> backendProvider;
  // The feature adapters the back-end provider registers on the next Start.
  decltype(Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions::adapters) backendAdapters;
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  Quillarc::Framework::Systems::SystemRegistry systems;
  std::shared_ptr<AuthenticationSystem> system;
  EventRecorder recorder;

 private:
  std::chrono::milliseconds m_now{0};
};

}  // namespace QuillarcTests
