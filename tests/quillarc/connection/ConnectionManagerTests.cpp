// The socket connection manager over a socket and a session manager the test drives: when it
// connects, how it backs off, what network loss, session changes and closes do, and shutdown.

#include <gtest/gtest.h>

#include "ConnectionTestSupport.hpp"
#include "platform/backend/Session.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"

namespace Quillarc::Tests {
namespace {

using Providers::HeroicLabs::ConnectionManager;
using Status = ConnectionManager::ConnectionStatus;
using SessionPtr = std::shared_ptr<Platform::Backend::ISession>;

// Connects or fails as told; Closed is raised when the test (or the server) drops it.
class FakeSocket final : public Platform::Backend::ISocket {
 public:
  // The event getters hand out references to members, so the manager subscribes to the very
  // objects that ConnectAsync and DropByServer raise.
  Platform::Event<>& Connected() override { return m_connected; }
  Platform::Event<const std::string&>& Closed() override { return m_closed; }
  Platform::Event<const std::string&>& ReceivedError() override { return m_error; }
  Platform::Event<const Platform::Backend::ApiNotification&>& ReceivedNotification() override {
    return m_notification;
  }
  Platform::Event<const Platform::Backend::StatusPresenceEvent&>& ReceivedStatusPresence() override {
    return m_status;
  }
  Platform::Event<const Platform::Backend::StreamPresenceEvent&>& ReceivedStreamPresence() override {
    return m_streamPresence;
  }
  Platform::Event<const Platform::Backend::StreamData&>& ReceivedStreamState() override { return m_stream; }
  Platform::Event<const Platform::Backend::Party&>& ReceivedParty() override { return m_party; }
  Platform::Event<const Platform::Backend::PartyClose&>& ReceivedPartyClose() override {
    return m_partyClose;
  }
  Platform::Event<const Platform::Backend::PartyData&>& ReceivedPartyData() override { return m_partyData; }
  Platform::Event<const Platform::Backend::PartyJoinRequest&>& ReceivedPartyJoinRequest() override {
    return m_partyJoin;
  }
  Platform::Event<const Platform::Backend::PartyLeader&>& ReceivedPartyLeader() override {
    return m_partyLeader;
  }
  Platform::Event<const Platform::Backend::PartyPresenceEvent&>& ReceivedPartyPresence() override {
    return m_partyPresence;
  }

  bool IsConnected() const override { return m_isConnected; }
  // ConnectAsync settles before it returns, so there is no moment at which this socket is still
  // connecting.
  bool IsConnecting() const override { return false; }
  // Counts the attempt and records its arguments before deciding the outcome, so refused attempts
  // show up in `connects` too. On success the flag is set before Connected is raised, so a handler
  // that asks IsConnected gets true, and the handlers have run by the time the caller sees the
  // finished task.
  Framework::Task<void> ConnectAsync(std::shared_ptr<Platform::Backend::ISession> session, bool appearOnline,
                                     int timeout, std::string langTag) override {
    ++connects;
    lastSession = session;
    // std::to_string turns the bool into 1 or 0, so true, 30 and "en" become "1/30/en".
    lastArguments = std::to_string(appearOnline) + "/" + std::to_string(timeout) + "/" + langTag;
    // The refusal arrives as a faulted task, not as a throw from the call itself. The flag stays
    // as it was and neither Connected nor Closed is raised.
    if (failConnects)
      return Framework::Task<void>::FromException(std::make_exception_ptr(std::runtime_error("refused")));
    m_isConnected = true;
    m_connected.Invoke();
    return Framework::Task<void>::CompletedTask();
  }
  // Normally goes through DropByServer, so a close asked for by the manager raises the same Closed
  // event as a lost connection, before the returned task is seen.
  Framework::Task<void> CloseAsync() override {
    ++closes;
    // Nothing keeps this completion source, so its task stays pending for good. The socket also
    // still counts as connected, since DropByServer is not reached.
    if (hangOnClose) return Framework::TaskCompletionSource<void>().Task();
    DropByServer();
    return Framework::Task<void>::CompletedTask();
  }
  // Raises Closed at most once per successful connect, because a socket that is already down
  // returns early. The flag is cleared before the event so that a handler may connect again from
  // inside it without its new state being overwritten afterwards.
  void DropByServer() {
    if (!m_isConnected) return;
    m_isConnected = false;
    m_closed.Invoke("dropped");
  }

  Framework::Task<Platform::Backend::Party> CreatePartyAsync(bool, int) override {
    return Unused<Platform::Backend::Party>();
  }
  Framework::Task<void> JoinPartyAsync(std::string) override { return Unused<void>(); }
  Framework::Task<void> LeavePartyAsync(std::string) override { return Unused<void>(); }
  Framework::Task<void> PromotePartyMemberAsync(std::string, Platform::Backend::UserPresence) override {
    return Unused<void>();
  }
  Framework::Task<void> AcceptPartyMemberAsync(std::string, Platform::Backend::UserPresence) override {
    return Unused<void>();
  }
  Framework::Task<void> RemovePartyMemberAsync(std::string, Platform::Backend::UserPresence) override {
    return Unused<void>();
  }
  Framework::Task<void> ClosePartyAsync(std::string) override { return Unused<void>(); }
  Framework::Task<Platform::Backend::PartyJoinRequest> ListPartyJoinRequestsAsync(std::string) override {
    return Unused<Platform::Backend::PartyJoinRequest>();
  }
  Framework::Task<void> SendPartyDataAsync(std::string, std::int64_t, std::string) override {
    return Unused<void>();
  }
  Framework::Task<Platform::Backend::ApiRpc> RpcAsync(std::string, std::optional<std::string>) override {
    return Unused<Platform::Backend::ApiRpc>();
  }
  Framework::Task<void> UpdateStatusAsync(std::optional<std::string>) override { return Unused<void>(); }
  Framework::Task<Platform::Backend::Status> FollowUsersAsync(std::vector<std::string>,
                                                              std::vector<std::string>) override {
    return Unused<Platform::Backend::Status>();
  }
  Framework::Task<void> UnfollowUsersAsync(std::vector<std::string>) override { return Unused<void>(); }

  int connects = 0;
  int closes = 0;
  bool failConnects = false;
  bool hangOnClose = false;
  SessionPtr lastSession;
  std::string lastArguments;

 private:
  // Gives the party, status and RPC calls a task that has already failed. If the manager ever came
  // to use one of them, awaiting it would throw logic_error instead of passing quietly.
  template <typename T>
  static Framework::Task<T> Unused() {
    return Framework::Task<T>::FromException(std::make_exception_ptr(std::logic_error("not used here")));
  }
  bool m_isConnected = false;
  Platform::Event<> m_connected;
  Platform::Event<const std::string&> m_closed, m_error;
  Platform::Event<const Platform::Backend::ApiNotification&> m_notification;
  Platform::Event<const Platform::Backend::StatusPresenceEvent&> m_status;
  Platform::Event<const Platform::Backend::StreamPresenceEvent&> m_streamPresence;
  Platform::Event<const Platform::Backend::StreamData&> m_stream;
  Platform::Event<const Platform::Backend::Party&> m_party;
  Platform::Event<const Platform::Backend::PartyClose&> m_partyClose;
  Platform::Event<const Platform::Backend::PartyData&> m_partyData;
  Platform::Event<const Platform::Backend::PartyJoinRequest&> m_partyJoin;
  Platform::Event<const Platform::Backend::PartyLeader&> m_partyLeader;
  Platform::Event<const Platform::Backend::PartyPresenceEvent&> m_partyPresence;
};

// A session source under the test's control: setting `session` plays a login or a renewed session,
// and `valid` decides what a refresh reports. A refresh does not touch `session`, so it causes no
// session change by itself.
class FakeSessions final : public Providers::HeroicLabs::ISessionManager<SessionPtr> {
 public:
  Framework::IReadOnlyObservable<SessionPtr>& Session() override { return session; }
  RefreshedEvent& SessionRefreshed() override { return refreshed; }
  void Update() override {}
  void Shutdown() override {}
  Framework::Task<bool> TryRefreshSessionAsync() override {
    ++refreshes;
    return Framework::Task<bool>::FromResult(valid);
  }
  Framework::Observable<SessionPtr> session;
  RefreshedEvent refreshed;
  bool valid = true;
  int refreshes = 0;
};

// Builds the manager over the fakes and keeps what it did: the sockets it asked for and the
// statuses it raised. The tests change a session, a socket or the network, then pump the main
// queue and the fake clock until the manager has reacted.
class ConnectionManagerTest : public ConnectionTest {
 protected:
  // The factory reads m_failConnects at the moment it makes a socket, so the flag must be set
  // before that socket is made; changing it later leaves existing sockets alone. The status
  // handler is added once Create has returned, so m_statuses holds nothing from before that.
  std::shared_ptr<ConnectionManager> Make() {
    auto manager = ConnectionManager::Create(
        m_sessions,
        [this] {
          m_sockets.push_back(std::make_shared<FakeSocket>());
          m_sockets.back()->failConnects = m_failConnects;
          return m_sockets.back();
        },
        &Monitor());
    manager->ConnectivityChanged().Add([this](Status status) { m_statuses.push_back(status); });
    return manager;
  }
  // Returns a new object on each call, with a session token good for an hour and a refresh token
  // good for a day. Two calls for one user therefore give different pointers, even if their tokens
  // happen to be equal.
  SessionPtr NewSession(const std::string& user) {
    return std::make_shared<Platform::Backend::Session>(SessionToken(user, 3600), SessionToken(user, 86400),
                                                        false);
  }
  // Moves the fake clock on in steps until the condition holds (at most `seconds`).
  bool AdvanceUntil(const std::function<bool()>& done, int seconds = 130) {
    // Ten steps of 100 ms make a second, so the default of 130 allows 1300 steps. The condition is
    // tested before the clock moves, so one that already holds costs no fake time.
    for (int i = 0; i < seconds * 10; ++i) {
      // Callbacks posted to the main thread have to run first, or the condition would be judged on
      // stale state.
      Queue().Drain();
      if (done()) return true;
      Timers().Advance(std::chrono::milliseconds(100));
    }
    return done();
  }
  // Needs a manager that currently has a socket, as the pointer is dereferenced unchecked. The
  // cast holds because the factory in Make creates nothing but FakeSocket, and the reference
  // outlives a replacement because m_sockets keeps a share.
  FakeSocket& Current(ConnectionManager& manager) {
    return *std::static_pointer_cast<FakeSocket>(manager.Socket().Value());
  }

  std::shared_ptr<FakeSessions> m_sessions = std::make_shared<FakeSessions>();
  // In order of creation, and kept after the manager lets go, so a test can still look at a socket
  // that was replaced.
  std::vector<std::shared_ptr<FakeSocket>> m_sockets;
  std::vector<Status> m_statuses;
  bool m_failConnects = false;
};

TEST_F(ConnectionManagerTest, StartWithoutASessionConnectsNothing) {
  auto manager = Make();
  manager->Start();
  Queue().Drain();
  EXPECT_EQ(manager->Status(), Status::InternetReachable);
  EXPECT_TRUE(m_log->Contains("Reconnect cancelled. No session available."));
  // A socket object exists even without a session; what must not happen is a connect on it.
  EXPECT_EQ(m_sockets.size(), 1u);
  EXPECT_EQ(m_sockets[0]->connects, 0);
  manager->Shutdown();
  // The condition never holds, so this runs the full second of fake time. It lets work left over
  // from the shutdown finish while the fixture and its queue still exist.
  AdvanceUntil([] { return false; }, 1);
}

TEST_F(ConnectionManagerTest, ASessionConnectsAFreshSocketWithIt) {
  auto manager = Make();
  manager->Start();
  auto session = NewSession("u1");
  m_sessions->session.SetValue(session);
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Status() == Status::Connected; }));
  // The session change dropped the first socket and made a new one for the session.
  ASSERT_EQ(m_sockets.size(), 2u);
  EXPECT_EQ(m_sockets[0]->connects, 0);
  EXPECT_EQ(m_sockets[1]->lastSession, session);
  // Appear online is true, the timeout is 30 and the language tag is "en".
  EXPECT_EQ(m_sockets[1]->lastArguments, "1/30/en");
  EXPECT_EQ(m_statuses.back(), Status::Connected);

  // A new session while connected: torn down, status from the monitor, then connected again.
  m_statuses.clear();
  // The user is the same but the session object is new, and that is enough to replace the socket.
  m_sessions->session.SetValue(NewSession("u1"));
  // Status alone would not do: right after SetValue it can still be Connected from the old socket.
  // Waiting for the third socket as well proves the replacement took place.
  ASSERT_TRUE(AdvanceUntil([&] { return m_sockets.size() == 3 && manager->Status() == Status::Connected; }));
  EXPECT_EQ((std::vector<Status>{Status::InternetReachable, Status::Connected}), m_statuses);
  EXPECT_EQ(m_sockets[1]->closes, 1);
  manager->Shutdown();
  AdvanceUntil([] { return false; }, 1);
}

TEST_F(ConnectionManagerTest, FailuresBackOffTwoFourEightUpToSixtySeconds) {
  // Must come before Make, because sockets copy the flag when they are created.
  m_failConnects = true;
  auto manager = Make();
  manager->Start();
  m_sessions->session.SetValue(NewSession("u1"));
  ASSERT_TRUE(AdvanceUntil([&] { return m_sockets.size() == 2; }));
  std::vector<std::chrono::milliseconds> gaps;
  auto clock = [&] { return Timers().Now(); };
  auto last = clock();
  // The first attempt on the session's socket is already counted here, so the first gap measured
  // is the wait before the second attempt.
  int connects = m_sockets.back()->connects;
  // Seven gaps are enough to see five doublings' worth of waits and then the ceiling twice, which
  // shows that it holds.
  while (gaps.size() < 7) {
    ASSERT_TRUE(AdvanceUntil([&] { return m_sockets.back()->connects > connects; }));
    connects = m_sockets.back()->connects;
    // The cast to whole seconds drops the slack of the 100 ms polling: a retry noticed after 2.1 s
    // still counts as 2.
    gaps.push_back(std::chrono::duration_cast<std::chrono::seconds>(clock() - last));
    last = clock();
  }
  using std::chrono::seconds;
  // The wait doubles from 2 to 32; the next would be 64 and is held at 60. Each fits within the
  // 130 s that AdvanceUntil allows by default.
  EXPECT_EQ(gaps, (std::vector<std::chrono::milliseconds>{seconds(2), seconds(4), seconds(8), seconds(16),
                                                          seconds(32), seconds(60), seconds(60)}));
  manager->Shutdown();
  AdvanceUntil([] { return false; }, 1);
}

TEST_F(ConnectionManagerTest, NetworkLossTearsDownAndItsReturnReconnectsAtOnce) {
  auto manager = Make();
  manager->Start();
  m_sessions->session.SetValue(NewSession("u1"));
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Status() == Status::Connected; }));
  SetNetwork(false);
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Socket().Value() == nullptr; }));
  EXPECT_EQ(manager->Status(), Status::Offline);
  std::size_t socketsWhileDown = m_sockets.size();
  // Twenty seconds would have covered the 2, 4 and 8 second back-off waits, so a retry timer still
  // running would show up as activity here.
  AdvanceUntil([] { return false; }, 20);
  EXPECT_EQ(m_sockets.size(), socketsWhileDown);  // nothing tried while offline

  SetNetwork(true);  // Degraded, then Online: the first good probe reconnects
  // The limit of 2 s keeps this from passing on a long back-off wait left from before the loss.
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Status() == Status::Connected; }, 2));
  // The count is 1 because the teardown dropped the old socket, and this is a new one on its first
  // attempt.
  EXPECT_EQ(Current(*manager).connects, 1);
  manager->Shutdown();
  // SetNetwork started the monitor in this test, so it is disposed of before the last pump.
  Monitor().Dispose();
  AdvanceUntil([] { return false; }, 1);
}

TEST_F(ConnectionManagerTest, ADropByTheServerReconnectsAtOnceAndAReplacementsCloseDoesNot) {
  auto manager = Make();
  manager->Start();
  m_sessions->session.SetValue(NewSession("u1"));
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Status() == Status::Connected; }));
  FakeSocket& socket = Current(*manager);
  socket.DropByServer();
  // One second is shorter than the first back-off step of 2 s, so passing means no wait was
  // applied. The count reaching 2 on the same object shows that a dropped socket is reused, unlike
  // after a session change.
  ASSERT_TRUE(AdvanceUntil([&] { return socket.connects == 2; }, 1));
  EXPECT_EQ(manager->Status(), Status::Connected);

  // Resuming while connected tries, and finds the socket connected.
  manager->Resume();
  // Resume's attempt ends up on the main queue, so the log line can be checked after this.
  Queue().Drain();
  EXPECT_TRUE(m_log->Contains("Reconnect cancelled. Socket is already connected."));

  // No valid session: no attempt follows, not even after the back-off.
  m_sessions->valid = false;
  // The refresh has to report no valid session before the drop, since the drop is what sets off
  // the reconnect.
  socket.DropByServer();
  // Seventy seconds exceeds the 60 s ceiling, so even the longest back-off would have fired by
  // now.
  AdvanceUntil([] { return false; }, 70);
  EXPECT_EQ(socket.connects, 2);
  EXPECT_TRUE(
      m_log->Contains("No valid session; stopping reconnect attempts until a new session is available."));
  manager->Shutdown();
  AdvanceUntil([] { return false; }, 1);
}

TEST_F(ConnectionManagerTest, ShutdownEndsEverythingOnce) {
  auto manager = Make();
  manager->Start();
  m_sessions->session.SetValue(NewSession("u1"));
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Status() == Status::Connected; }));
  FakeSocket& socket = Current(*manager);
  // Set before Shutdown, so that the teardown's own close is the one that hangs.
  socket.hangOnClose = true;
  manager->Shutdown();
  // The repeat must change nothing.
  manager->Shutdown();
  // Checked before any pumping: the status is Offline as soon as Shutdown returns, while the
  // teardown may still be under way.
  EXPECT_EQ(manager->Status(), Status::Offline);
  // The hanging close leaves the socket marked as connected, so this really raises Closed and
  // would prompt a reconnect on a running manager.
  socket.DropByServer();  // a close after shutdown
  ASSERT_TRUE(AdvanceUntil([&] { return manager->Socket().Value() == nullptr; }, 3));
  // The close that never comes is waited for 500 ms, then abandoned.
  EXPECT_TRUE(AdvanceUntil(
      [&] {
        return m_log->Contains("TeardownAsync: CloseAsync timed out after 500ms (Teardown). Continuing.");
      },
      2));
  m_sessions->session.SetValue(NewSession("u2"));
  AdvanceUntil([] { return false; }, 5);
  // The two are the initial socket and the one made for the session of u1; the session of u2 adds
  // none.
  EXPECT_EQ(m_sockets.size(), 2u);  // no new socket after shutdown
}

}  // namespace
}  // namespace Quillarc::Tests
