#include "TestBackend.hpp"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/backend/Socket.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Server::Testing {

using nlohmann::json;
using Platform::Backend::ISocket;

namespace {

// The recorder outlives the socket: a socket let go raises nothing more.
struct Player {
  std::unique_ptr<SocketRecorder> events;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<ISocket> socket;
};

Player Connect(TestBackend& backend) {
  Player player;
  player.session = backend.SignIn(backend.SignInIdentity());
  player.socket = backend.client->NewSocket(false);
  player.events = std::make_unique<SocketRecorder>(*player.socket);
  player.socket->ConnectAsync(player.session, true, 5, "en").Result();
  return player;
}

}  // namespace

TEST(Socket, ConnectsOnlyWithALiveSession) {
  TestBackend backend;
  Player player = Connect(backend);
  EXPECT_TRUE(player.socket->IsConnected());
  EXPECT_EQ(backend.server->Context().Realtime().SocketsOf(player.session->UserId()).size(), 1u);

  backend.client->SessionLogoutAsync(player.session).Result();
  auto late = backend.client->NewSocket(false);
  try {
    late->ConnectAsync(player.session, true, 5).Result();
    FAIL() << "a revoked session connected";
  } catch (const Platform::Net::WebSocketUpgradeException& e) {
    EXPECT_EQ(e.Status(), 401);
  }
  player.socket->CloseAsync().Result();
  EXPECT_FALSE(player.socket->IsConnected());
  ASSERT_TRUE(player.events->WaitFor(player.events->closed, 1));
}

TEST(Socket, RequestsPairWithTheirAnswersAndBadOnesGetErrorEnvelopes) {
  TestBackend backend;
  Player player = Connect(backend);
  json query{{"query_user_id", player.session->UserId()}};
  auto answer = player.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", query.dump()).Result();
  EXPECT_TRUE(json::parse(answer.payload).contains("custom_id"));
  try {
    player.socket->RpcAsync("RPC_NOPE", "{}").Result();
    FAIL();
  } catch (const Platform::Backend::SocketException& e) {
    EXPECT_EQ(e.Code(), 6);
  }
  try {
    player.socket->JoinPartyAsync("no-such-party").Result();
    FAIL();
  } catch (const Platform::Backend::SocketException& e) {
    EXPECT_EQ(e.Code(), 3);
    EXPECT_EQ(std::string(e.what()).rfind("Error joining party", 0), 0u);
  }
  // Still connected after the refusals.
  EXPECT_NO_THROW(player.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", query.dump()).Result());
}

TEST(Socket, MalformedPushesAreReportedAndTheSocketLives) {
  TestBackend backend;
  Player player = Connect(backend);
  backend.server->Context().Realtime().PushToUser(player.session->UserId(), json{{"notifications", "not an object"}});
  // A frame of no known kind from the server is skipped, a malformed push is reported.
  backend.server->Context().Realtime().PushToUser(player.session->UserId(),
                                                 json{{"party_data", {{"party_id", "p"}, {"data", "***"}}}});
  ASSERT_TRUE(player.events->WaitFor(player.events->errors, 1));
  EXPECT_TRUE(player.socket->IsConnected());
}

// A frame over the socket's receive limit (256 KiB) is not read: it is reported and the
// connection closes, as the standard adapter's limit would close it.
TEST(Socket, AFrameOverTheReceiveLimitIsRefusedAndTheConnectionCloses) {
  TestBackend backend;
  Player player = Connect(backend);
  const std::string over(262144, 'b');
  backend.server->Context().Realtime().PushToUser(player.session->UserId(), json{{"padding", over}});
  ASSERT_TRUE(player.events->WaitFor(player.events->errors, 1));
  const std::string error = player.events->Get(player.events->errors).front();
  EXPECT_NE(error.find("more than 262144"), std::string::npos) << error;
  for (int wait = 0; wait < 200 && player.socket->IsConnected(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(player.socket->IsConnected());
}

TEST(Socket, FriendRequestsReachTheOtherSideAsNotifications) {
  TestBackend backend;
  Player a = Connect(backend);
  Player b = Connect(backend);
  backend.client->AddFriendsAsync(a.session, {b.session->UserId()}).Result();
  ASSERT_TRUE(b.events->WaitFor(b.events->notifications, 1));
  auto request = b.events->Get(b.events->notifications)[0];
  EXPECT_EQ(request.code, -2);
  EXPECT_EQ(request.sender_id, a.session->UserId());

  backend.client->AddFriendsAsync(b.session, {a.session->UserId()}).Result();
  ASSERT_TRUE(a.events->WaitFor(a.events->notifications, 1));
  EXPECT_EQ(a.events->Get(a.events->notifications)[0].code, -3);
  auto list = backend.client->ListFriendsAsync(a.session, 0).Result();
  ASSERT_EQ(list.friends.size(), 1u);
  EXPECT_EQ(list.friends[0].user.id, b.session->UserId());
  EXPECT_TRUE(list.friends[0].user.online);

  backend.client->DeleteFriendsAsync(a.session, {b.session->UserId()}).Result();
  ASSERT_TRUE(b.events->WaitFor(b.events->notifications, 2));
  auto removed = b.events->Get(b.events->notifications)[1];
  EXPECT_EQ(removed.code, 1);
  EXPECT_EQ(removed.subject, "DeleteFriends");
  EXPECT_TRUE(backend.client->ListFriendsAsync(b.session).Result().friends.empty());
}

TEST(Parties, TwoPlayersJoinRelayDataAndHandTheLeadOver) {
  TestBackend backend;
  Player leader = Connect(backend);
  Player guest = Connect(backend);
  auto party = leader.socket->CreatePartyAsync(true, 3).Result();
  EXPECT_EQ(party.party_id.find('.'), 36u);
  EXPECT_EQ(party.leader.user_id, leader.session->UserId());
  // The creator's own join arrives as a presence event after the record.
  ASSERT_TRUE(leader.events->WaitFor(leader.events->presences, 1));
  EXPECT_EQ(leader.events->Get(leader.events->presences)[0].joins[0].user_id, leader.session->UserId());

  guest.socket->JoinPartyAsync(party.party_id).Result();
  ASSERT_TRUE(guest.events->WaitFor(guest.events->parties, 1));
  EXPECT_EQ(guest.events->Get(guest.events->parties)[0].presences.size(), 2u);
  ASSERT_TRUE(leader.events->WaitFor(leader.events->presences, 2));

  guest.socket->SendPartyDataAsync(party.party_id, 222222, std::string("\x01\x00\xff", 3)).Result();
  ASSERT_TRUE(leader.events->WaitFor(leader.events->data, 1));
  auto data = leader.events->Get(leader.events->data)[0];
  EXPECT_EQ(data.op_code, 222222);
  EXPECT_EQ(data.data, std::string("\x01\x00\xff", 3));
  EXPECT_EQ(data.presence.user_id, guest.session->UserId());
  EXPECT_TRUE(guest.events->Get(guest.events->data).empty());  // not echoed to the sender

  // Only the leader promotes; a leader who leaves hands over to the next member.
  EXPECT_THROW(guest.socket->ClosePartyAsync(party.party_id).Result(), Platform::Backend::SocketException);
  leader.socket->LeavePartyAsync(party.party_id).Result();
  ASSERT_TRUE(guest.events->WaitFor(guest.events->leaders, 1));
  EXPECT_EQ(guest.events->Get(guest.events->leaders)[0].presence.user_id, guest.session->UserId());
  guest.socket->ClosePartyAsync(party.party_id).Result();
  ASSERT_TRUE(guest.events->WaitFor(guest.events->closes, 1));
}

TEST(Parties, AClosedSocketLeavesItsPartiesAndAFullPartyRefuses) {
  TestBackend backend;
  Player leader = Connect(backend);
  Player second = Connect(backend);
  Player third = Connect(backend);
  auto party = leader.socket->CreatePartyAsync(true, 2).Result();
  second.socket->JoinPartyAsync(party.party_id).Result();
  EXPECT_THROW(third.socket->JoinPartyAsync(party.party_id).Result(), Platform::Backend::SocketException);
  second.socket->CloseAsync().Result();
  // The joins may reach the leader as one event or several; the departure is the one that leaves.
  auto secondLeft = [&] {
    for (const auto& event : leader.events->Get(leader.events->presences))
      for (const auto& left : event.leaves)
        if (left.user_id == second.session->UserId()) return true;
    return false;
  };
  for (std::size_t seen = 1; !secondLeft() && seen <= 4; ++seen)
    if (!leader.events->WaitFor(leader.events->presences, seen)) break;
  EXPECT_TRUE(secondLeft()) << "the leader never heard the closed socket leave";
  EXPECT_NO_THROW(third.socket->JoinPartyAsync(party.party_id).Result());
}

TEST(Socket, ADroppedConnectionFailsRequestsInFlightAndCanConnectAgain) {
  TestBackend backend;
  Player player = Connect(backend);
  backend.transport->DropAllSockets();
  ASSERT_TRUE(player.events->WaitFor(player.events->closed, 1));
  EXPECT_FALSE(player.socket->IsConnected());
  EXPECT_THROW(player.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID", "{}").Result(), Platform::Net::HttpRequestException);
  player.socket->ConnectAsync(player.session, true, 5).Result();
  EXPECT_TRUE(player.socket->IsConnected());
}

// Several simulated devices share the process, each with its own timer service made current
// while it runs; a request's answer comes on the network's thread, whatever is current then.
// Its time-outs are withdrawn from the service they were scheduled on, not from another
// device's, whose timers of the same numbers are someone else's.
TEST(Socket, AnAnswerWithdrawsItsTimeOutsFromTheServiceThatScheduledThem) {
  TestBackend backend;
  Quillarc::Framework::ManualTimerService device;  // outlives the socket, whatever is left on it
  Player player = Connect(backend);
  std::optional<Quillarc::Framework::TimerServiceScope> inside(std::in_place, device);
  auto answer = player.socket->RpcAsync("RPC_ID_QUERY_CUSTOM_ID",
                                        json{{"query_user_id", player.session->UserId()}}.dump());
  inside.reset();  // the device's turn is over before the answer comes
  answer.Result();
  backend.SettleIo();
  EXPECT_EQ(device.PendingCount(), 0u) << "the send's and the answer's time-outs are withdrawn";
}

// The connecting goes on on the network's thread, and so does a ping's answer: the pings and
// the pauses between them keep to the service of the side that connected, not to whichever
// device's is current when an answer comes.
TEST(Socket, PingsKeepToTheTimerServiceOfTheSideThatConnected) {
  TestBackend backend;
  Quillarc::Framework::ManualTimerService owner, other;  // both outlive the socket
  Player player;
  player.session = backend.SignIn(backend.SignInIdentity());
  player.socket = backend.client->NewSocket(false);
  player.events = std::make_unique<SocketRecorder>(*player.socket);
  std::optional<Quillarc::Framework::TimerServiceScope> inside(std::in_place, owner);
  auto connecting = player.socket->ConnectAsync(player.session, true, 5, "en");
  inside.reset();
  inside.emplace(other);  // another device's turn, before the connection is up
  connecting.Result();
  // The first ping goes out once connected; its answer leaves the pause before the next one.
  for (int wait = 0; wait < 400 && owner.PendingCount() != 1; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(owner.PendingCount(), 1u) << "the pause before the next ping is on the connecting side's clock";
  EXPECT_EQ(other.PendingCount(), 0u) << "nothing of the connection is on the other device's clock";
  inside.reset();
}

// A socket raises its events on its owner's queue; once the owner has let go (and perhaps its
// queue with it), the close that follows on the transport's thread is not posted there.
TEST(Socket, AnOwnerThatLetsGoHearsNothingMoreOnItsQueue) {
  TestBackend backend;
  auto session = backend.SignIn(backend.SignInIdentity());
  Platform::MainThreadQueue queue;
  auto connectOne = [&] {
    auto socket = Platform::Backend::CreateSocket("ws://127.0.0.1:7350", backend.transport, &queue,
                                                  std::chrono::seconds(15), std::chrono::seconds(5));
    socket->ConnectAsync(session, true, 5, "en").Result();
    backend.SettleIo();
    queue.Drain();  // the connection's own news
    return socket;
  };

  auto kept = connectOne();
  int closes = 0;
  [[maybe_unused]] auto handle = kept->Closed().Add([&](const std::string&) { ++closes; });
  kept->CloseAsync().Result();
  backend.SettleIo();
  queue.Drain();
  EXPECT_EQ(closes, 1) << "an owner still there hears its close";

  auto released = connectOne();
  released->Closed().Add([&](const std::string&) { ++closes; });
  // As an owner shuts down: it asks for the close and goes, while the close is on its way.
  auto closing = released->CloseAsync();
  released.reset();
  backend.SettleSockets([] {});
  EXPECT_TRUE(closing.IsCompleted());
  // A close that came in before the release may already have been posted; drained after the
  // release, it calls nothing.
  queue.Drain();
  EXPECT_EQ(closes, 1);
}

}  // namespace Server::Testing
