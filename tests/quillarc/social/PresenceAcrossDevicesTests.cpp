// Two players against one embedded back-end: this device signs in through its real services
// and follows the other player's presence, which that player's own client drives with
// heartbeats and its socket.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <functional>
#include <thread>

#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/connection/presence/NakamaUserPresenceService.hpp"
#include "quillarc/social/presence/UserPresenceSystem.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
using QF::Services::UserPresence::UserPresenceError;
using QF::Services::UserPresence::UserPresenceStatus;
using QF::Systems::UserPresence::UserPresenceCollection;
using Quillarc::Providers::HeroicLabs::Services::Presence::NakamaUserPresenceService;
using Quillarc::Systems::UserPresence::UserPresenceSystem;

// Keeps the answer to the query the test itself made, for the frame loops to poll through the
// answered flag.
struct Collections final : QF::Systems::UserPresence::IUserPresenceSystemListener {
  void OnGetUserPresencesCompleted(std::optional<std::vector<std::shared_ptr<UserPresenceCollection>>> collections,
                                   UserPresenceError error, std::optional<std::string>, std::any context) override {
    // The tests pass a string as context. The system's own-presence query reports to the same
    // listeners with another type of context, and without this check its answer would set the flag
    // too early.
    if (context.type() != typeid(std::string)) return;
    answered = true;
    this->error = error;
    // A failed query brings no collections and leaves the earlier ones in place. The shared
    // pointers kept here also keep the collections alive, and with them their live updates.
    if (collections) got = *collections;
  }
  bool answered = false;
  UserPresenceError error = UserPresenceError::None;
  std::vector<std::shared_ptr<UserPresenceCollection>> got;
};

// The other phone: signed in at the back-end with a socket of its own.
struct OtherPlayer {
  std::string accountId;
  std::shared_ptr<Platform::Backend::ISession> session;
  // Stays null until OtherSignsIn has run, which TearDown checks before closing it.
  std::shared_ptr<Platform::Backend::ISocket> socket;
};

class PresenceAcrossDevicesTest : public BackendAuthenticationTest {
 protected:
  void SetUp() override {
    // Set before Start so that the provider is started with this clock. The callback reads
    // KeepAliveNow at each call, so later moves of the offset take effect at once.
    adjustBackend = [this](Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions& backendOptions) {
      backendOptions.clock = [this] { return KeepAliveNow(); };
    };
    Start();
    Store("presence-player-a-001");
    // The authentication system goes into the registry before the presence system is initialised
    // with that registry.
    systems.RegisterSystem(system);
    presence = std::make_shared<UserPresenceSystem>(monitor);
    ASSERT_TRUE(presence->Initialise(providers, systems));
    presence->AddListener(&heard);
    service = backendProvider->GetService<NakamaUserPresenceService>();
    ASSERT_TRUE(service);
  }
  // The listener goes first, so nothing is reported to it during the shutdown. Clearing the kept
  // collections then releases this test's hold on them, and the other player's socket is closed
  // last.
  void TearDown() override {
    presence->RemoveListener(&heard);
    presence->Shutdown();
    heard.got.clear();
    // Waiting blocks, so it happens off the main thread. The comma expression waits first and then
    // yields true as the callable's result.
    if (other.socket) OffTheMainThread([&] { return (other.socket->CloseAsync().Wait(), true); });
  }

  // Frames of this device until `done`, moving its fake clocks a little each idle turn.
  bool Frames(const std::function<bool()>& done) {
    // One turn updates the back-end provider before the presence system, so what the provider
    // brought in can be seen by the time the condition is asked.
    return PumpPaced([&] {
      backendProvider->Update();
      backendProvider->PostUpdate();
      presence->PostUpdate();
      return done();
    });
  }
  // Runs a fixed number of turns, for showing that something does not happen, where there is no
  // condition to wait for. 200 turns move the fake timers by two seconds and sleep at least 200
  // milliseconds of real time, in which the socket can deliver.
  void FramesFor(int count) {
    for (int i = 0; i < count; ++i) {
      backendProvider->Update();
      backendProvider->PostUpdate();
      presence->PostUpdate();
      Queue().Drain();
      Timers().Advance(std::chrono::milliseconds(10));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The other player, a friend of this one: only friends follow each other's presence.
  void OtherSignsIn() {
    namespace F = Quillarc::Providers::Firebase::Services::Authentication;
    other.accountId = "presence-player-b-002";
    // The secret comes from this device's own storage, so the sign-in below as the first player
    // reaches the account this device uses and not a new one.
    auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate("presence-player-a-001");
    ASSERT_TRUE(secret);
    OffTheMainThread([&] {
      other.session = backend->SignIn(backend->SignInIdentity(other.accountId), true);
      other.socket = backend->client->NewSocket(false);
      other.socket->ConnectAsync(other.session, true, 5).Wait();
      auto self = backend->SignIn(backend->SignInIdentity("presence-player-a-001", *secret), false);
      // Adding a friend is only an invitation in Nakama. The second call, made from the other
      // side, accepts it and makes the two friends.
      backend->client->AddFriendsAsync(other.session, {self->UserId()}).Wait();
      backend->client->AddFriendsAsync(self, {other.session->UserId()}).Wait();
      return true;
    });
  }
  // Sends the raw status number through the other player's own session, as that player's client
  // would. The tests see 1 arrive as Online and 3 as Away.
  void OtherSays(int status) {
    OffTheMainThread([&] {
      backend->client
          ->RpcAsync(other.session, "RPC_PRESENCE_HEARTBEAT",
                     nlohmann::json{{"user_status", status}, {"active_game", "aerorig"}}.dump())
          .Wait();
      return true;
    });
  }
  // Reads the first entry alone. A missing collection, one without entries and an entry without a
  // value all give Unknown, so a frame loop can poll this before anything has arrived.
  static UserPresenceStatus StatusOf(const std::shared_ptr<UserPresenceCollection>& collection) {
    if (!collection || collection->Entries().empty()) return UserPresenceStatus::Unknown;
    auto value = collection->Entries()[0]->Presence().Value();
    return value ? value->Status : UserPresenceStatus::Unknown;
  }

  // The keep-alive's own clock: moving it leaves the socket's and the session's timers alone.
  std::chrono::system_clock::time_point KeepAliveNow() const { return std::chrono::system_clock::now() + m_keepAliveAhead; }
  void MoveKeepAliveClockPastItsNextBeat() {
    // Adds the time left until the next beat and one second more: with 60 seconds left the offset
    // grows by 61 and the beat is a second overdue. A next beat must already be scheduled, since
    // the optional is read unchecked.
    m_keepAliveAhead += std::chrono::duration_cast<std::chrono::milliseconds>(*service->NextHeartbeatTime() - KeepAliveNow()) +
                        std::chrono::seconds(1);
  }

  std::chrono::milliseconds m_keepAliveAhead{0};
  std::shared_ptr<UserPresenceSystem> presence;
  std::shared_ptr<NakamaUserPresenceService> service;
  Collections heard;
  OtherPlayer other;
};

TEST_F(PresenceAcrossDevicesTest, OnePlayerFollowsTheOthersStatusUntilTheirSocketCloses) {
  SignedIn("presence-player-a-001");
  // The own presence arrives live and turns Online with this device's first status heartbeat.
  ASSERT_TRUE(Frames([&] { return StatusOf(presence->CurrentUserPresence()) == UserPresenceStatus::Online; }))
      << Heard();

  OtherSignsIn();
  // The heartbeat goes out before the query, so the first snapshot already says Online.
  OtherSays(1);
  ASSERT_TRUE(presence->GetUserPresences({other.accountId}, true, std::any(std::string("friends"))));
  ASSERT_TRUE(Frames([&] { return heard.answered; }));
  ASSERT_EQ(heard.error, UserPresenceError::None);
  ASSERT_EQ(heard.got.size(), 1u);
  // The same object is watched to the end of the test. No second query is made, so the later
  // changes can only come from live updates.
  auto followed = heard.got[0];
  EXPECT_EQ(followed->UserId(), "presence-player-b-002");
  EXPECT_EQ(StatusOf(followed), UserPresenceStatus::Online);
  EXPECT_EQ(followed->Entries()[0]->Presence().Value()->ActiveGame, "aerorig");
  EXPECT_EQ(followed->Entries()[0]->Presence().Value()->BackendUserId, other.session->UserId());
  EXPECT_TRUE(service->DesiredSubscriptions().contains("presence-player-b-002"));

  OtherSays(3);
  ASSERT_TRUE(Frames([&] { return StatusOf(followed) == UserPresenceStatus::Away; }));

  // No heartbeat announces this change: closing the socket is enough for the back-end to report
  // Offline with no sessions left.
  OffTheMainThread([&] { return (other.socket->CloseAsync().Wait(), true); });
  ASSERT_TRUE(Frames([&] { return StatusOf(followed) == UserPresenceStatus::Offline; }));
  EXPECT_EQ(followed->Entries()[0]->Presence().Value()->Sessions, 0);
}

TEST_F(PresenceAcrossDevicesTest, WhomAPlayerFollowedGoesWithTheirSignOut) {
  SignedIn("presence-player-a-001");
  OtherSignsIn();
  // A query is refused while the primary service is unavailable, so the test waits for the system
  // first.
  ASSERT_TRUE(Frames([&] { return presence->Status() == QF::Systems::SystemStatus::Available; }));
  ASSERT_TRUE(presence->GetUserPresences({other.accountId}, true, std::any(std::string("friends"))));
  ASSERT_TRUE(Frames([&] { return heard.answered; }));
  ASSERT_TRUE(service->DesiredSubscriptions().contains("presence-player-b-002"));

  ASSERT_TRUE(system->SignOut(false, false, &caller));
  ASSERT_TRUE(Frames([&] { return system->CurrentState() == AuthenticationState::UnAuthenticated; }));
  EXPECT_TRUE(service->DesiredSubscriptions().empty());
  EXPECT_FALSE(presence->CurrentUserPresence());
  // The followed player's pushes reach no collection of the account that left.
  OtherSays(4);
  // The followed player's status was sent just before, so these turns give a push the time to
  // arrive if one were still coming.
  FramesFor(200);
  // The snapshot was taken before the other player sent any heartbeat, so Offline is the untouched
  // first value. The listener still holds the collection, so it is alive and could have changed.
  EXPECT_EQ(StatusOf(heard.got[0]), UserPresenceStatus::Offline) << "the other never said Online here";
}

TEST_F(PresenceAcrossDevicesTest, KeepAliveFailuresBackOffToFiveMinutesAndASuccessResetsThem) {
  SignedIn("presence-player-a-001");
  ASSERT_TRUE(Frames([&] {
    auto next = service->NextHeartbeatTime();
    // A next beat more than 50 seconds away means that the first one is done and the regular wait
    // has begun. Failures injected earlier could have hit that first beat.
    return next && *next > KeepAliveNow() + std::chrono::seconds(50);
  })) << "the first keep-alive went out and was acknowledged";

  // Four failures match the four delays below, so the fifth beat is the one that succeeds.
  transport->Fail("RPC_PRESENCE_HEARTBEAT", 4, 503);
  // The wait doubles from one minute: 60, 120, 240. The next doubling would be 480 and is held at
  // 300.
  const std::vector<std::chrono::seconds> delays{std::chrono::seconds(60), std::chrono::seconds(120),
                                                 std::chrono::seconds(240), std::chrono::seconds(300)};
  for (std::size_t i = 0; i < delays.size(); ++i) {
    MoveKeepAliveClockPastItsNextBeat();
    ASSERT_TRUE(Frames([&] { return service->ConsecutiveHeartbeatFailures() == static_cast<int>(i + 1); })) << i;
    // Real time runs on between scheduling and measuring, so the rest may be up to five seconds
    // short of the delay but never longer.
    auto wait = *service->NextHeartbeatTime() - KeepAliveNow();
    EXPECT_GT(wait, delays[i] - std::chrono::seconds(5)) << i;
    EXPECT_LE(wait, delays[i]) << i;
  }
  MoveKeepAliveClockPastItsNextBeat();
  ASSERT_TRUE(Frames([&] { return service->ConsecutiveHeartbeatFailures() == 0; }));
  EXPECT_TRUE(m_log->Contains("Presence heartbeat recovered after 4 failure(s)."));
  // After the success the wait is back within the first minute, not at the 300 seconds reached
  // before.
  EXPECT_LE(*service->NextHeartbeatTime() - KeepAliveNow(), std::chrono::seconds(60));
}

}  // namespace

}  // namespace QuillarcTests
