/*
 * Runs analytics from the emitted event to the row the back-end stores, mostly inside one process.
 * The system hands events to the service, whose processor queues them; a worker sends them through
 * the SDK and an in-process transport to the collector, and the tests read the store back. Sending
 * needs both connectivity and a signed-in account, and until then events wait in the queue.
 * Because the worker runs beside the test, results are awaited by polling while frames are driven
 * by hand. Two tests stand apart: one posts to the collector directly, the other converts an event
 * to parameters without any pipeline.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/TempFolder.hpp"
#include "platform/net/InProcessTransport.hpp"
#include "platform/vendors/analytics/MeasurementProtocolSdk.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"
#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/services/ServicesFixture.hpp"
#include "quillarc/services/analytics/AnalyticsSystem.hpp"
#include "quillarc/services/analytics/EconomyEvents.hpp"
#include "quillarc/services/analytics/FirebaseAnalyticsService.hpp"
#include "quillarc/services/analytics/FirebaseEventProcessor.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"
#include "server/analytics/CollectedEvents.hpp"
#include "server/http/BackendServer.hpp"
#include "server/store/Crypto.hpp"

using namespace Quillarc::Framework::Systems::Analytics;
using Quillarc::Framework::NetworkConnectivityStatus;
using Quillarc::Framework::Services::Analytics::FirebaseAnalyticsService;
using nlohmann::json;

namespace {

// The client is taken by value so that the coroutine holds its own reference while it is
// suspended. With nobody signed in the answer is an empty optional, not an error.
Platform::Tasks::Task<std::optional<std::string>> SessionToken(std::shared_ptr<Platform::Identity::IIdentityClient> identity) {
  auto user = identity->CurrentUser();
  if (!user) co_return std::nullopt;
  co_return co_await user->GetIdTokenAsync(false).ConfigureAwait(false);
}

// The game's pipeline sending to the embedded back-end's collector, over the in-process
// transport, with the identity session of the player the fixture signs in; the test reads
// back what the collector stored.
class AnalyticsPipelineTest : public ::testing::Test, public ServicesTests::ServicesFixture {
 protected:
  // The back-end's own options supply the keys and ids given to the clients, so both sides agree
  // without repeating the values. The URLs look like network addresses, but requests go through
  // the in-process transport made from this back-end.
  AnalyticsPipelineTest() {
    Server::ServerOptions options;
    options.dataDir = folder.path();
    backend = std::make_shared<Server::BackendServer>(options);
    auto transport = Platform::Net::InProcessTransport::Create(backend);
    Platform::Identity::IdentityClientOptions identityOptions;
    identityOptions.apiKey = options.identityApiKey;
    identityOptions.projectId = options.identityProject;
    identityOptions.authUrl = "http://127.0.0.1:7350/identitytoolkit.googleapis.com";
    identityOptions.tokenUrl = "http://127.0.0.1:7350/securetoken.googleapis.com";
    identityOptions.functionsUrl = "http://127.0.0.1:7350/" + options.identityProject + "/us-central1";
    identity = Platform::Identity::CreateIdentityClient(identityOptions, transport);
    Platform::Analytics::MeasurementProtocolOptions sdkOptions;
    sdkOptions.collectUrl = "http://127.0.0.1:7350/mp/collect";
    sdkOptions.measurementId = options.analyticsMeasurementId;
    sdkOptions.apiSecret = options.analyticsApiSecret;
    sdkOptions.clientId = "device-instance-1";
    // The current user is looked up on each call, so a sign-in made after construction is picked
    // up.
    sdkOptions.sessionToken = [this] { return SessionToken(identity); };
    sdk = std::make_shared<Platform::Analytics::MeasurementProtocolSdk>(sdkOptions, transport);
    // Connectivity is read through a callback: a test changes the field and the service sees the
    // new state the next time it asks.
    service = std::make_shared<FirebaseAnalyticsService>(nullptr, [this] { return connectivity; }, sdk,
                                                         [] { return std::string("Aerorig"); });
  }

  // The player's identity session, as a guest's device gets it; off the main thread, whose
  // queue the client's continuations would wait for.
  void SignInIdentity(const std::string& accountId) {
    // The lambda may capture by reference because the thread is joined before the function goes
    // on. A failed ASSERT inside it leaves only the lambda, so the check for a current user after
    // the join is what stops this function.
    std::thread([&] {
      nlohmann::json body{{"subscription_uuid", accountId}, {"device_secret", Server::RandomHex(16)}};
      auto issued =
          identity->PostFunctionAsync("issueCustomToken", body.dump(), {{"X-Request-Nonce", Server::RandomHex(16)}}).Result();
      ASSERT_EQ(issued.status, 200) << issued.body;
      identity->SignInWithCustomTokenAsync(json::parse(issued.body)["token"]).Result();
    }).join();
    ASSERT_NE(identity->CurrentUser(), nullptr);
  }

  // The service must be initialised before the system, because the system emits SessionStart while
  // it starts up. That event is therefore the first one in the queue, and the counts the tests
  // wait for include it.
  void Start() {
    ASSERT_TRUE(service->Initialise());
    AddProvider({service});
    ASSERT_TRUE(system.Initialise(providers, systems));
  }
  // A frame of the services root: providers, then systems, then the late pass.
  void RootFrame() {
    service->Update();
    system.Update();
    service->PostUpdate();
    Frame();
  }
  std::vector<Server::CollectedEvent> Collected() { return Server::ReadCollectedEvents(backend->Context().Db()); }
  // Waits (bounded) for the worker to have sent that many events.
  std::vector<Server::CollectedEvent> WaitForCollected(std::size_t count) {
    // The deadline turns a lost event into a failed assertion instead of a hang: after 20 seconds
    // whatever has arrived is returned, which may be fewer than asked for. Frames are run inside
    // the loop because the service reacts to connectivity and account changes in its updates. If
    // enough events are already stored, no frame is run at all.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<Server::CollectedEvent> events = Collected();
    while (events.size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      RootFrame();
      events = Collected();
    }
    return events;
  }
  static std::vector<std::string> Names(const std::vector<Server::CollectedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
  }

  TempFolder folder;
  std::shared_ptr<Server::BackendServer> backend;
  std::shared_ptr<Platform::Identity::IIdentityClient> identity;
  std::shared_ptr<Platform::Analytics::MeasurementProtocolSdk> sdk;
  // Starts offline, so a test that wants events sent has to switch this to Online itself.
  NetworkConnectivityStatus connectivity = NetworkConnectivityStatus::Offline;
  std::shared_ptr<FirebaseAnalyticsService> service;
  AnalyticsSystem system{[] { return std::string("1.3.0"); }};
};

TEST_F(AnalyticsPipelineTest, EventsReachTheCollectorInOrderWithTheirParameters) {
  Start();
  RootFrame();
  // Only the pack and its first card are set; the three empty optionals must not show up as
  // parameters later.
  system.Emit(PackOpened{std::string("pack-1"), std::string("rare item-1"), std::nullopt, std::nullopt, std::nullopt});
  IapCompleted purchase;
  purchase.ItemId = "gems-100";
  purchase.DecimalPrice = {1.99};
  system.Emit(purchase);
  CardCrushCompleted crush;
  crush.CardId = "card-9";
  crush.Rewards = EventCollection(std::map<std::string, std::int32_t>{{"gold", 12}});
  system.Emit(crush);
  // Set while still offline, to prove that the vendor id is held back and not lost.
  system.SetVendorId("vendor-abc");
  RootFrame();
  EXPECT_TRUE(Collected().empty()) << "offline since start: the events wait";

  // Online without an account still waits; the account starts the worker.
  connectivity = NetworkConnectivityStatus::Online;
  RootFrame();
  EXPECT_FALSE(service->Processor()->IsStarted());
  // There are two separate sign-ins. This one gives the SDK a session token, from which the
  // collector learns the user; the one on auth tells the game which account is active and lets the
  // worker start. The identity session comes first so that a token exists by the time batches go
  // out.
  SignInIdentity("account-1");
  auth->SignInNow("account-1");
  system.Emit(JoinParty{std::string("deeplink"), true, false});

  // Five events: SessionStart from the start-up, three emitted offline and JoinParty emitted after
  // the sign-in.
  const auto events = WaitForCollected(5);
  ASSERT_EQ(Names(events), (std::vector<std::string>{"SessionStart", "PackOpened", "IapCompleted", "CardCrushCompleted",
                                                     "JoinParty"}));
  // Comparing the dumped text checks the order of the parameters as well as their values: the
  // game's name leads, then the fields as the event lists them.
  EXPECT_EQ(events[0].params.dump(), R"({"GameName":"Aerorig","SdkVersion":"2.0.4","GameVersion":"1.3.0"})");
  EXPECT_EQ(events[1].params.dump(), R"({"GameName":"Aerorig","PackId":"pack-1","Card0":"rare item-1"})")
      << "unset fields are left out";
  EXPECT_EQ(events[2].params["DecimalPrice"], "1.99") << "a price goes as text";
  EXPECT_EQ(events[3].params["Rewards"], R"([{"id":"gold","amount":12}])");
  // Booleans travel as the numbers 1 and 0.
  EXPECT_EQ(events[4].params.dump(), R"({"GameName":"Aerorig","Placement":"deeplink","Success":1,"InsideMatch":0})");
  EXPECT_EQ(events[4].clientId, "device-instance-1");
  EXPECT_EQ(events[4].userId, "account-1") << "the player of the identity session the batch came with";
  EXPECT_EQ(events[4].userProperties["vendor_id"]["value"], "vendor-abc")
      << "the vendor id set while offline reached the service once it was online";
}

TEST_F(AnalyticsPipelineTest, ABackgroundEventIsSentAfterTheResumeBeforeTheForeground) {
  // Connectivity and account are both in place before the start, so nothing has to wait. No
  // identity session is opened here, which shows that events are accepted without a session token
  // too.
  connectivity = NetworkConnectivityStatus::Online;
  auth->SignInNow("account-1");
  Start();
  RootFrame();
  ASSERT_EQ(WaitForCollected(1).size(), 1u);
  // The root pauses providers before systems.
  service->Pause();
  // The worker has already been stopped by the service's pause, so the SessionBackground emitted
  // here can only be queued.
  system.Pause();
  EXPECT_FALSE(service->Processor()->IsStarted());
  // A frame during the pause must not start the worker again, although the device is online and
  // signed in; the stored count stays at 1.
  RootFrame();
  EXPECT_EQ(Collected().size(), 1u);
  service->Resume();
  system.Resume();
  // SessionBackground was queued before SessionForeground was emitted, and the queue keeps that
  // order.
  const auto events = WaitForCollected(3);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"SessionStart", "SessionBackground", "SessionForeground"}));
}

TEST_F(AnalyticsPipelineTest, StopProcessesWhatIsQueuedAndAFullQueueSaysItDrops) {
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Warning);
  Start();
  // Fetched before the shutdown and asked for its count afterwards, so the processor has to
  // outlive the service's Shutdown.
  auto* processor = service->Processor();
  // Counting starts at 1 because SessionStart already holds one place: with a limit of N, N - 1
  // further events fill the queue exactly. Nothing drains it, since the fixture is still offline.
  for (std::size_t i = 1; i < Quillarc::Framework::Services::Analytics::EventProcessor::MaxQueuedEvents; ++i) ASSERT_TRUE(system.Emit(JoinParty{}));
  EXPECT_FALSE(system.Emit(AddFriend{})) << "the queue is full";
  EXPECT_FALSE(system.Emit(AddFriend{}));
  EXPECT_EQ(log.Count("Analytics queue is full"), 1u) << "one line per run of drops";

  auth->SignInNow("account-1");
  connectivity = NetworkConnectivityStatus::Online;
  // One frame lets the service notice the account and the connection and start its worker; the
  // shutdown follows at once, with most of the queue possibly still unsent.
  RootFrame();
  service->Shutdown();
  EXPECT_EQ(processor->QueuedCount(), 0u) << "the stop waited for the batch";
  // The stop did not wait for the collector's answers; they all arrive.
  EXPECT_EQ(WaitForCollected(Quillarc::Framework::Services::Analytics::EventProcessor::MaxQueuedEvents).size(),
            Quillarc::Framework::Services::Analytics::EventProcessor::MaxQueuedEvents);
}

TEST_F(AnalyticsPipelineTest, AnEventThatFailsItsRulesIsDroppedWithTheReason) {
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Warning);
  connectivity = NetworkConnectivityStatus::Online;
  auth->SignInNow("account-1");
  Start();
  // The name is an empty optional under a Required rule, so the event is well formed but fails
  // validation.
  system.Emit(AnalyticsEvent("Checked", 1, {{"Name", std::optional<std::string>(), {AnalyticRequired{}}}}));
  system.Emit(JoinParty{});
  // JoinParty was emitted after the bad event, and order is kept. Once it is stored, the absence
  // of Checked means it was dropped and not merely late.
  const auto events = WaitForCollected(2);
  EXPECT_EQ(Names(events), (std::vector<std::string>{"SessionStart", "JoinParty"}));
  EXPECT_EQ(log.Count("Failed to validate event Checked.v 1: Validation failed! ---> Member Name is invalid! ---> "
                      "Required field not set"),
            1u);
}

TEST_F(AnalyticsPipelineTest, TheCollectorRefusesAWrongSecretAndBadEvents) {
  auto http = Platform::Net::InProcessTransport::Create(backend);
  // Sends a raw request without the SDK, which would not produce such malformed bodies, and blocks
  // until the status is known.
  auto post = [&](const std::string& query, const std::string& body) {
    Platform::Net::HttpRequest request;
    request.method = "POST";
    request.url = "http://127.0.0.1:7350/mp/collect?" + query;
    request.body = body;
    return http->SendAsync(request).Result().status;
  };
  const std::string good = "measurement_id=G-AERORIG&api_secret=local-analytics-secret";
  const std::string event = R"({"client_id":"c","events":[{"name":"Ok","params":{"a":1}}]})";
  // The body is valid here, so the refusal can only come from the secret. The posts after it use
  // the right credentials and break one rule of the body each, which gives 400 instead of 403.
  EXPECT_EQ(post("measurement_id=G-AERORIG&api_secret=guess", event), 403);
  EXPECT_EQ(post(good, R"({"events":[{"name":"Ok"}]})"), 400) << "no client id";
  EXPECT_EQ(post(good, R"({"client_id":"c","events":[{"name":"bad name"}]})"), 400);
  EXPECT_EQ(post(good, R"({"client_id":"c","events":[{"name":"Ok","params":{"a":{"nested":1}}}]})"), 400);
  EXPECT_EQ(post(good, R"({"client_id":"c","events":[]})"), 400);
  // Checked before the valid post, so that the single event counted at the end must be the
  // accepted one.
  EXPECT_TRUE(Collected().empty());
  EXPECT_EQ(post(good, event), 204);
  EXPECT_EQ(Collected().size(), 1u);
}

// A record of an event's own, as a game's event nests one.
struct Ship {
  std::optional<std::string> ShipName;
  std::optional<std::string> Livery;
  std::int32_t Wins = 0;
  // Returning a field list is what lets a record be nested in an event: its rules are checked with
  // those of the event, and its fields are sent alongside the event's own. Only ShipName is
  // required; an unset Livery is simply left out.
  AnalyticsEvent::FieldList Fields() const { return {{"ShipName", ShipName, {AnalyticRequired{}}}, {"Livery", Livery}, {"Wins", Wins}}; }
};

// The macro gives the values names at run time, so Storm can be sent as text instead of 1.
AERORIG_ENUM(Weather, std::int32_t, (Clear, 0), (Storm, 1));

TEST(AnalyticsParameters, EveryKindOfFieldBecomesItsTypedParameter) {
  using Platform::Analytics::ParameterValue;
  // The sum has millisecond precision and is cast to the system clock's own duration for the
  // field. The 250 ms appear as ".2500000", because the text form always has seven decimals in
  // this comparison, and sys_days counts in UTC, hence the closing Z.
  const auto moment = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1) + std::chrono::hours(10) + std::chrono::milliseconds(250);
  const AnalyticsEvent event("RaceWeather", 1,
                             {{"Distance", std::int64_t{5'000'000'000}},
                              {"Gravity", 9.5f},
                              {"StartedAt", std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment)},
                              {"Weather", Weather::Storm},
                              {"Ship", Ship{std::string("Comet"), std::nullopt, 3}},
                              {"Price", AnalyticsDecimal{1.99}}});
  // The distance of 5,000,000,000 does not fit in 32 bits, so a narrowing conversion would show.
  // The gravity of 9.5 is exact in both float and double, so widening it compares equal.
  const auto parameters = Quillarc::Framework::Services::Analytics::FirebaseEventProcessor::ToFirebaseParameters({"Aerorig", event});
  const std::vector<Platform::Analytics::Parameter> expected = {
      {"GameName", ParameterValue(std::string("Aerorig"))},
      {"Distance", ParameterValue(std::int64_t{5'000'000'000})},
      {"Gravity", ParameterValue(9.5)},
      {"StartedAt", ParameterValue(std::string("2026-03-01T10:00:00.2500000Z"))},
      {"Weather", ParameterValue(std::string("Storm"))},
      // The nested record's set fields, under their own names.
      {"ShipName", ParameterValue(std::string("Comet"))},
      {"Wins", ParameterValue(std::int64_t{3})},
      {"Price", ParameterValue(std::string("1.99"))},
  };
  EXPECT_EQ(parameters, expected);
}

TEST_F(AnalyticsPipelineTest, ARuleOfANestedRecordIsCheckedWithItsPath) {
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Warning);
  connectivity = NetworkConnectivityStatus::Online;
  auth->SignInNow("account-1");
  Start();
  // Both events carry the same name, so the list of names cannot tell which one got through; the
  // stored parameters with "Comet" do.
  system.Emit(AnalyticsEvent("Raced", 1, {{"Ship", Ship{std::nullopt, std::string("red"), 1}}}));
  system.Emit(AnalyticsEvent("Raced", 1, {{"Ship", Ship{std::string("Comet"), std::string("red"), 1}}}));
  const auto events = WaitForCollected(2);
  ASSERT_EQ(Names(events), (std::vector<std::string>{"SessionStart", "Raced"}));
  EXPECT_EQ(events[1].params.dump(), R"({"GameName":"Aerorig","ShipName":"Comet","Livery":"red","Wins":1})");
  // The path names each level from the outside in: first the event's member Ship, then ShipName
  // inside it, then the reason.
  EXPECT_EQ(log.Count("Failed to validate event Raced.v 1: Validation failed! ---> Member Ship is invalid! ---> "
                      "Member ShipName is invalid! ---> Required field not set"),
            1u);
}

// An HTTP transport whose answers the test gives when it likes: a dead network until then.
class HeldTransport final : public Platform::Net::IHttpTransport {
 public:
  Platform::Tasks::Task<Platform::Net::HttpResponse> SendAsync(Platform::Net::HttpRequest, Platform::Tasks::CancellationToken) override {
    std::lock_guard lock(m_lock);
    // Continuations must not run inside TrySetResult, because AnswerAll calls it with the lock
    // held. One that sent another request on the same thread would come back to SendAsync and lock
    // the same mutex again.
    m_held.emplace_back(Platform::Tasks::TaskCreationOptions::RunContinuationsAsynchronously);
    return m_held.back().Task();
  }
  // Answered requests stay in the list, so this is the number of requests ever made, not of those
  // still open.
  std::size_t Held() {
    std::lock_guard lock(m_lock);
    return m_held.size();
  }
  // Answers the requests held at this moment; one that arrives later waits for another call.
  // Calling it twice does no harm, as a completed source ignores a second result.
  void AnswerAll() {
    std::lock_guard lock(m_lock);
    for (auto& held : m_held) held.TrySetResult(Platform::Net::HttpResponse{204, {}, {}});
  }

 private:
  std::mutex m_lock;
  std::vector<Platform::Tasks::TaskCompletionSource<Platform::Net::HttpResponse>> m_held;
};

// A pause stops the worker, which must not wait on the collector: on a dead network each
// batch would hold the main thread for its whole time limit.
TEST_F(AnalyticsPipelineTest, APauseDoesNotWaitForTheCollector) {
  auto held = std::make_shared<HeldTransport>();
  Platform::Analytics::MeasurementProtocolOptions sdkOptions;
  sdkOptions.collectUrl = "http://127.0.0.1:7350/mp/collect";
  sdkOptions.clientId = "device-instance-1";
  auto heldSdk = std::make_shared<Platform::Analytics::MeasurementProtocolSdk>(sdkOptions, held);
  // Replaces the fixture's service, which has to happen before Start registers it with the
  // providers.
  service = std::make_shared<FirebaseAnalyticsService>(nullptr, [this] { return connectivity; }, heldSdk,
                                                       [] { return std::string("Aerorig"); });
  connectivity = NetworkConnectivityStatus::Online;
  auth->SignInNow("account-1");
  Start();
  system.Emit(JoinParty{});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (held->Held() == 0 && std::chrono::steady_clock::now() < deadline) {
    RootFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Without a request in flight the pause would have nothing to wait for, and the test would pass
  // without proving anything.
  ASSERT_GT(held->Held(), 0u) << "a batch is on the wire";
  // The pause runs on its own thread so that the test can go on and notice if it blocks.
  auto paused = std::async(std::launch::async, [&] { service->Pause(); });
  const bool returned = paused.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // The answers are given whatever the outcome. If the pause did block, this releases it, so the
  // wait below ends and the result is reported as a failure instead of a hang.
  held->AnswerAll();
  paused.wait();
  EXPECT_TRUE(returned) << "the pause waited for the collector's answer";
  EXPECT_FALSE(service->Processor()->IsStarted());
  while (heldSdk->BatchesOnTheWire() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The batches left on the wire by the pause are still completed and counted once their answers
  // come.
  EXPECT_EQ(heldSdk->SentBatches(), static_cast<int>(held->Held()));
}

}  // namespace
