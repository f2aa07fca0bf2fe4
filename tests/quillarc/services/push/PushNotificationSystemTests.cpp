// The push notification system and its notification manager inside a services root: the
// permission routine, the token and messages of the cloud-messaging client, the replies of
// "sendPushNotification", the allow-push-notifications task, and the push registration upload.

#include <gtest/gtest.h>

#include <thread>

#include "../../root/RootTestSupport.hpp"
#include "../../root/StandInServices.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"
#include "platform/vendors/messaging/NotificationPermission.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/push/PushNotificationSystem.hpp"

namespace {

using namespace Quillarc::Framework::Systems::PushNotifications;
namespace Tiers = Quillarc::Framework::Systems::Tiers;
namespace TierRecords = Quillarc::Framework::Services::Tiers;
using Platform::Messaging::PermissionStatus;
using TierError = TierRecords::AddEnrichmentError;

// Nothing answers here until a test calls Answer, so a request stays open for as long as the test
// wants. AddEnrichment returns true, which tells the push system its request was taken, and keeps
// the context that came with it. Handing that same context back is how a late or repeated answer
// can be matched to the attempt it belongs to.
class StandInTiers final : public RootTests::StandInSystem<Tiers::ITierSystem, Tiers::ITierSystemListener> {
 public:
  StandInTiers() : StandInSystem("TierSystem", RootTests::SystemType::Tier) {}
  std::shared_ptr<const TierRecords::TierInfo> GetLocalUserCachedTierInfo() const override { return nullptr; }
  bool AddEnrichment(Tiers::TierEnrichmentType enrichment, std::any context) override {
    requests.push_back({enrichment, std::move(context)});
    return true;
  }
  bool GetTierInfo(std::optional<std::string>, std::any) override { return false; }
  bool ClaimEnrichmentReward(Tiers::TierEnrichmentType, std::any) override { return false; }
  // The request number is an index into requests, and at() throws for a request that was not made.
  // The stored context is copied rather than moved out, so one request can be answered again
  // later, which the test with two accounts relies on.
  void Answer(TierError error, std::size_t request) {
    Listeners().Dispatch<&Tiers::ITierSystemListener::OnAddEnrichmentComplete>(
        error, std::optional<std::string>(), std::shared_ptr<const TierRecords::AddedEnrichmentResponse>(),
        requests.at(request).second);
  }
  std::vector<std::pair<Tiers::TierEnrichmentType, std::any>> requests;
};

// Keeps what the system tells its listeners in order of arrival, and answers a message offer with
// whatever consume holds at that moment.
class Heard final : public IPushNotificationSystemListener {
 public:
  void OnTokenChanged(const std::string& token) override { tokens.push_back(token); }
  void OnMessageReceived(const std::string& id, const std::map<std::string, std::string>& data, bool opened,
                         MessageReceivedReturnedParams& returned) override {
    // A message is recorded by its "subject" when it has one and by its id otherwise, so tests can
    // name the message they expect without knowing the id.
    messages.push_back(data.count("subject") ? data.at("subject") : id);
    // mainThread is taken when the fixture builds this object, on the thread that runs the test,
    // so true here means that the callback came on that same thread.
    onMainThread.push_back(std::this_thread::get_id() == mainThread);
    // This out parameter is the listener's reply: true means the message was taken, and the system
    // then keeps it out of its queue.
    returned.IsConsumed = consume;
  }
  void OnSendCompleted(PushNotificationError error, const std::optional<std::string>& message, const std::any&) override {
    // A missing message is recorded as an empty string, so this list can't tell the two apart.
    sends.push_back({error, message.value_or("")});
  }
  void OnPermissionStatusChanged(PushPermissionStatus status) override { permissions.push_back(status); }

  std::thread::id mainThread = std::this_thread::get_id();
  bool consume = false;
  std::vector<std::string> tokens, messages;
  std::vector<bool> onMainThread;
  std::vector<std::pair<PushNotificationError, std::string>> sends;
  std::vector<PushPermissionStatus> permissions;
};

class PushTest : public RootTests::RootTest {
 protected:
  void SetUp() override {
    Quillarc::ServiceCatalogue catalogue;
    catalogue.systems["AuthenticationSystem"] = [this](Quillarc::QuillarcSdk&) { return auth; };
    catalogue.systems["TierSystem"] = [this](Quillarc::QuillarcSdk&) { return tiers; };
    // The factory keeps a second reference to the system it makes, so a test talks to the very
    // instance that the root runs. If the root does not call this factory, push stays null, which
    // is why tests begin with ASSERT_TRUE(push).
    catalogue.systems["PushNotificationSystem"] = [this](Quillarc::QuillarcSdk&) {
      push = std::make_shared<PushNotificationSystem>();
      return push;
    };
    Platform::GameObject::Create("Services").AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
    Tick(3);
    // The listener joins after three ticks of start-up, so heard holds nothing that was raised
    // before this point.
    if (push) push->AddListener(&heard);
  }
  ~PushTest() override {
    // Members are destroyed in reverse order, heard before push, so the listener has to leave here
    // while both still exist. Otherwise the system could be left with a pointer to a destroyed
    // listener.
    if (push) push->RemoveListener(&heard);
  }
  // The player answers the platform's dialogue after that many polls.
  void Allow(PermissionStatus answer = PermissionStatus::Allowed, int polls = 3) {
    // The answer is scripted before the request is made, so the routine finds it from its first
    // poll on.
    Platform::Messaging::NotificationPermission::SetAnswer(answer, polls);
    push->RequestPermission(0.0f, std::nullopt);
  }

  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  std::shared_ptr<StandInTiers> tiers = std::make_shared<StandInTiers>();
  std::shared_ptr<PushNotificationSystem> push;
  Heard heard;
};

TEST(PushReplies, TheFunctionsAnswerIsReadAsTheSendsOutcome) {
  using nlohmann::json;
  struct Case {
    json reply;
    PushNotificationError error;
    std::optional<std::string> message;
  };
  // Two replies with code 400 get different errors because of their message text. Where 404 and
  // 429 bring no message, a fixed one is supplied. Code 302 settles nothing by itself, so the
  // "response" field decides: "ok" in small letters still counts as success, while "nope" is
  // Unknown, and both report the pair they were read from. A reply may also be a bare string, and
  // then its wording decides between None and Parse.
  const std::vector<Case> cases = {
      {{{"response", "OK"}, {"code", 200}}, PushNotificationError::None, std::nullopt},
      {{{"code", 400}, {"message", "UNAUTHORIZED access"}}, PushNotificationError::Unauthorized, "UNAUTHORIZED access"},
      {{{"code", 400}, {"message", "bad templates"}}, PushNotificationError::BackendInvalidRequest, "bad templates"},
      {{{"code", 404}}, PushNotificationError::NotFound, "No destination resolved"},
      {{{"code", 429}}, PushNotificationError::RateLimited, "Rate limited"},
      {{{"code", 500}, {"message", "down"}}, PushNotificationError::BackendFailure, "down"},
      {{{"response", "ok"}, {"code", 302}}, PushNotificationError::None, "response=ok code=302"},
      {{{"response", "nope"}, {"code", 302}}, PushNotificationError::Unknown, "response=nope code=302"},
      {json("Notifications dispatched to 2 devices"), PushNotificationError::None, std::nullopt},
      {json("oops"), PushNotificationError::Parse, "Unexpected response payload"},
  };
  for (const Case& c : cases) {
    auto [error, message] = PushNotificationSystem::ReadSendReply(c.reply);
    // The reply is printed on failure, because the loop would otherwise not show which case went
    // wrong.
    EXPECT_EQ(error, c.error) << c.reply.dump();
    EXPECT_EQ(message, c.message) << c.reply.dump();
  }
}

TEST_F(PushTest, EverySendEndsInOneAnswerAndInvalidOnesCallNothing) {
  ASSERT_TRUE(push);
  // An empty user is refused although the templates are good. The next call swaps the two, so each
  // argument check is met alone.
  push->Send("", nlohmann::json{{"en", {{"title", "t"}, {"body", "b"}}}}, {}, std::any());
  push->Send("user-2", nlohmann::json::object(), {}, std::any());
  // No identity client in this root: the call itself fails.
  push->Send("user-2", nlohmann::json{{"en", {{"title", "t"}, {"body", "b"}}}}, {{"subject", "s"}}, std::any());
  Tick(2);
  // The size is asserted, not just expected, because the lines below index into the list. Three
  // sends must give three answers, in the order of the calls.
  ASSERT_EQ(heard.sends.size(), 3u);
  EXPECT_EQ(heard.sends[0], std::make_pair(PushNotificationError::InvalidArgument, std::string("targetUser is empty")));
  EXPECT_EQ(heard.sends[1], std::make_pair(PushNotificationError::InvalidArgument, std::string("templates are required")));
  EXPECT_EQ(heard.sends[2].first, PushNotificationError::Network);
}

TEST_F(PushTest, ThePermissionRoutineStopsTheGameWhileAskedAndGivesBackTheTimeScaleItFound) {
  ASSERT_TRUE(push);
  EXPECT_EQ(push->Status(), Quillarc::Framework::Systems::SystemStatus::Unavailable) << "no token before permission";
  // Half speed is used because a routine that simply put the scale back to 1 would pass unnoticed
  // at normal speed.
  Platform::Time::SetTimeScale(0.5f);
  Allow(PermissionStatus::Allowed, 3);
  // The answer needs three polls, so after one tick the dialogue is still open. The five ticks
  // further down are enough for the remaining polls and for the set-up that follows.
  Tick();
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "the dialogue is up";
  Tick(5);
  EXPECT_EQ(Platform::Time::timeScale(), 0.5f);
  EXPECT_EQ(heard.permissions, (std::vector<PushPermissionStatus>{PushPermissionStatus::Granted}));
  EXPECT_EQ(push->PermissionStatus(), PushPermissionStatus::Granted);
  EXPECT_EQ(NotificationManager::Instance().PermissionAttempts(), 1);
  // The handlers are set up: the client's token is the system's, and the system is available.
  const std::string token = Platform::Messaging::CloudMessaging::Current()->Token();
  // The checks below compare against this token, and with an empty one they would say nothing
  // about a real token.
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(push->CurrentToken(), token);
  EXPECT_EQ(heard.tokens, (std::vector<std::string>{token}));
  EXPECT_EQ(push->Status(), Quillarc::Framework::Systems::SystemStatus::Available);
  EXPECT_EQ(Logged(token), 0u) << "a push token is never logged";
}

TEST_F(PushTest, ADeniedOrUndecidedAnswerSetsNothingUp) {
  ASSERT_TRUE(push);
  Allow(PermissionStatus::Denied, 1);
  Tick(4);
  EXPECT_EQ(heard.permissions, (std::vector<PushPermissionStatus>{PushPermissionStatus::Denied}));
  EXPECT_FALSE(push->CurrentToken());
  // Asked again after "don't ask again": the platform is asked, the answer stays undecided.
  Platform::Messaging::NotificationPermission::SetStatus(PermissionStatus::DeniedDontAskAgain);
  // SetStatus changed what the platform reports before asking, while this sets what the dialogue
  // answers.
  Allow(PermissionStatus::DeniedDontAskAgain, 1);
  Tick(4);
  EXPECT_EQ(heard.permissions.back(), PushPermissionStatus::NotDetermined);
  // Both calls of Allow reached the platform, so the earlier refusal did not make the system skip
  // the second request.
  EXPECT_EQ(Platform::Messaging::NotificationPermission::Requests(), 2);
  // The number 7 stored under the status key has to read as NotDetermined rather than as a granted
  // or denied permission.
  Platform::Preferences::SetInt(NotificationManager::kPermissionStatusKey, 7);
  EXPECT_EQ(push->PermissionStatus(), PushPermissionStatus::NotDetermined);
}

TEST_F(PushTest, AMessageFromAnotherThreadIsOfferedOnceOnTheMainThreadAndQueuedOnlyWhenNobodyTookIt) {
  ASSERT_TRUE(push);
  Allow(PermissionStatus::Allowed, 0);
  Tick(3);
  const std::string token = Platform::Messaging::CloudMessaging::Current()->Token();
  ASSERT_FALSE(token.empty());
  auto deliver = [&](const std::string& subject) {
    Platform::Messaging::RemoteMessage message;
    message.title = "Race?";
    message.data = {{"subject", subject}};
    // The thread is joined at once, so the message and the captured references outlive it, and
    // Deliver has returned before the test looks at the result. Whatever heard gets later can then
    // come only from a tick.
    std::thread([&] { EXPECT_TRUE(Platform::Messaging::CloudMessagingService::Shared().Deliver(token, message)); }).join();
  };
  heard.consume = true;
  deliver("taken");
  // This check has to come before the tick: it shows that delivery merely hands the message over,
  // and that the listener is called later.
  EXPECT_TRUE(heard.messages.empty()) << "nothing happens off the main thread";
  Tick();
  EXPECT_EQ(heard.messages, (std::vector<std::string>{"taken"}));
  EXPECT_EQ(heard.onMainThread, (std::vector<bool>{true}));
  EXPECT_FALSE(push->TryPopQueuedMessage()) << "a message a listener took is not also queued";
  heard.consume = false;
  deliver("left");
  Tick();
  auto queued = push->TryPopQueuedMessage();
  // The next line dereferences the optional, so the test stops here if the queue is empty.
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->Data.at("subject"), "left");
  EXPECT_FALSE(push->TryPopQueuedMessage());
  // The second message was offered to the listener as well, and reached the queue because consume
  // was false by then.
  EXPECT_EQ(heard.messages.size(), 2u);
  EXPECT_EQ(Platform::Messaging::CloudMessaging::Current()->Tray().size(), 2u) << "the device showed both";
}

TEST_F(PushTest, TheAllowPushTaskIsReportedOncePerAccountAndARejectionIsNotRetried) {
  ASSERT_TRUE(push);
  // The task needs both an account and the permission. Signing in first means that the single
  // request below appears once the permission has been given.
  auth->SignInNow("acc-1");
  Allow(PermissionStatus::Allowed, 0);
  Tick(3);
  ASSERT_EQ(tiers->requests.size(), 1u);
  EXPECT_EQ(tiers->requests[0].first, Tiers::TierEnrichmentType::AllowPushNotifications);
  tiers->Answer(TierError::None, 0);
  Tick(2);
  EXPECT_EQ(push->CompletedEnrichmentAccount(), "acc-1");
  // A status change is sent by hand to give the system a reason to look at the task again. As
  // acc-1 is already recorded as completed, no second request may follow.
  push->OnStatusChange(Quillarc::Framework::Systems::SystemStatus::Available);
  Tick(2);
  EXPECT_EQ(tiers->requests.size(), 1u) << "done for this account";

  auth->SignInNow("acc-2");
  Tick(2);
  ASSERT_EQ(tiers->requests.size(), 2u);
  // Request 0 belongs to acc-1, so this answer carries the context of the finished attempt. If the
  // context were not compared, the rejection would be taken for the running attempt of acc-2.
  tiers->Answer(TierError::Configuration, 0);
  Tick(2);
  EXPECT_EQ(tiers->requests.size(), 2u) << "an answer for an older attempt is ignored";
  tiers->Answer(TierError::Configuration, 1);
  // Sixty ticks leave time for a retry to show itself, so the unchanged request count below means
  // that the run has really ended.
  Tick(60);
  EXPECT_FALSE(push->EnrichmentRunning());
  EXPECT_EQ(tiers->requests.size(), 2u) << "a rejection by configuration ends the run";
  // A rejected task does not count as completed, so the record still names the earlier account.
  EXPECT_EQ(push->CompletedEnrichmentAccount(), "acc-1");
}

TEST_F(PushTest, NoUploadWithoutAVendorIdTheMakersAppsShare) {
  ASSERT_TRUE(push);
  NotificationManager& manager = NotificationManager::Instance();
  manager.SetFirebaseToken("secret-token-1234");
  // The result starts as the opposite of what is expected, so false below can only have been
  // written by the finished call.
  bool done = false, uploaded = true;
  // The coroutine reads its captures through the lambda object, so run has to stay alive until the
  // coroutine ends. It is a local of the test for that reason, and a temporary lambda called in
  // place would leave the captures dangling.
  auto run = [&]() -> Quillarc::Framework::Task<void> {
    uploaded = co_await manager.SaveFirebaseTokenAsync(std::nullopt, "secret-token-1234", false);
    done = true;
  };
  // The returned task is dropped, so done is the sign that the coroutine reached its end.
  run();
  Tick(3);
  ASSERT_TRUE(done);
  EXPECT_FALSE(uploaded) << "scope 1 vendor id: no upload";
  EXPECT_EQ(Logged("scope_vendor_id is invalid (< 1)"), 1u);

}

// A device whose vendor id the maker's apps share.
class SharedVendorPushTest : public PushTest {
 protected:
  // The constructor runs before SetUp, so the device already has this scope when SetUp creates the
  // services root.
  SharedVendorPushTest() { Platform::FirebaseUtils::CurrentDevice().vendorIdScope = 2; }
};

TEST_F(SharedVendorPushTest, AnUploadThatReachedNeitherSideIsAFailureAndIsTriedAgain) {
  ASSERT_TRUE(push);
  // This precondition keeps the test on its subject: with a scope below 2 the upload would be
  // refused earlier, and the failure below would have another cause.
  ASSERT_EQ(Quillarc::QuillarcSdk::Instance()->GetVendorIdScope(), 2);
  NotificationManager& manager = NotificationManager::Instance();
  manager.SetFirebaseToken("secret-token-1234");
  bool done = false, uploaded = true;
  auto run = [&]() -> Quillarc::Framework::Task<void> {
    uploaded = co_await manager.SaveFirebaseTokenAsync(std::nullopt, "secret-token-1234", false);
    done = true;
  };
  run();
  Tick(5);
  ASSERT_TRUE(done);
  EXPECT_FALSE(uploaded) << "no back-end session and no identity client: nothing was stored";
  // The date doubles as the mark of a finished upload, and 0 means that none is on record. A
  // failed attempt must therefore leave it at 0.
  EXPECT_EQ(manager.UploadedDate(), 0) << "the next token event uploads again";
  EXPECT_FALSE(manager.UploadedToken());
  EXPECT_EQ(Logged("secret-token-1234"), 0u) << "tokens are masked in every line";
  // A line with the last four characters must exist, so the check above can't pass merely because
  // nothing was logged.
  EXPECT_GE(Logged("...1234"), 1u);
}

TEST_F(PushTest, ATokenChangeKeepsThePreviousOneAndForcesTheNextUpload) {
  ASSERT_TRUE(push);
  NotificationManager& manager = NotificationManager::Instance();
  manager.SetFirebaseToken("t1");
  // The upload record is written straight into the preferences, as if "t1" had been uploaded at
  // date 100, so no real upload is needed.
  Platform::Preferences::SetString(NotificationManager::kTokenUploadedValueKey, "t1");
  Platform::Preferences::SetInt(NotificationManager::kTokenUploadedDateKey, 100);
  manager.SetFirebaseToken("t1");
  EXPECT_EQ(manager.UploadedDate(), 100) << "the same token keeps its upload";
  // A different token moves "t1" to the previous key, stores "t2" and sets the date from 100 back
  // to 0, which makes the next upload due.
  manager.SetFirebaseToken("t2");
  EXPECT_EQ(Platform::Preferences::GetString(NotificationManager::kTokenPreviousKey), "t1");
  EXPECT_EQ(manager.GetFirebaseToken(), "t2");
  EXPECT_EQ(manager.UploadedDate(), 0);
}

}  // namespace
