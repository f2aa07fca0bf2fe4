#include "TestBackend.hpp"

#include <boost/asio/ip/tcp.hpp>

#include "platform/net/NetworkTransport.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/http/RealtimeHub.hpp"
#include "server/procedures/ProcedureTable.hpp"

namespace Server::Testing {

namespace {

Platform::Backend::ClientOptions Over(const EmbeddedBackend& backend) {
  Platform::Backend::ClientOptions options;
  options.port = backend.Port();
  options.serverKey = Server::ServerOptions{}.serverKey;
  options.timeout = std::chrono::seconds(5);
  return options;
}

}  // namespace

// The clients against the server over real loopback sockets: a server killed and started
// again under a connected socket loses no acknowledged write, and the client connects anew.
TEST(Loopback, AServerRestartedUnderAConnectedSocketKeepsEveryAcknowledgedWrite) {
  auto options = TestOptions(FreshDataDir());
  auto backend = std::make_unique<EmbeddedBackend>(options);
  options.port = backend->Port();
  auto network = Platform::Net::NetworkTransport::Create();
  auto client = Platform::Backend::CreateClient(Over(*backend), network, network);

  // The identity chain over the same sockets.
  IdentityHelper identity{network, options, backend->BaseUrl()};
  Guest guest = identity.SignInIdentity();
  auto session = client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true,
                                                 {{"firebase_token", guest.idToken}}).Result();

  auto socket = client->NewSocket(false);
  SocketRecorder events(*socket);
  socket->ConnectAsync(session, true, 5).Result();
  std::vector<Platform::Backend::ApiStorageObjectAck> acks;
  for (int i = 0; i < 5; ++i)
    for (auto& ack : client->WriteStorageObjectsAsync(session, {{"saves", "slot" + std::to_string(i),
                                                                 R"({"lap":)" + std::to_string(i) + "}", "", 1, 1}}).Result())
      acks.push_back(ack);
  ASSERT_EQ(acks.size(), 5u);

  backend.reset();  // the process goes: sockets drop, the store closes
  ASSERT_TRUE(events.WaitFor(events.closed, 1));
  EXPECT_FALSE(socket->IsConnected());
  EXPECT_THROW(client->GetAccountAsync(session).Result(), Platform::Net::HttpRequestException);

  backend = std::make_unique<EmbeddedBackend>(options);
  socket->ConnectAsync(session, true, 5).Result();
  EXPECT_TRUE(socket->IsConnected());
  std::vector<Platform::Backend::ApiReadStorageObjectId> ids;
  for (int i = 0; i < 5; ++i) ids.push_back({"saves", "slot" + std::to_string(i), ""});
  auto objects = client->ReadStorageObjectsAsync(session, ids).Result();
  ASSERT_EQ(objects.size(), 5u);
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i].version, acks[i].version);
}

// A server that stops reading a socket: the client's frames back up in the connection until
// one is not written within the send time-out. That send fails with the time-out, the
// connection is given up rather than left holding every later frame, and once the server
// reads again the socket connects anew and is answered.
TEST(Loopback, AFrameNotWrittenWithinTheSendTimeOutFailsItsSendAndEndsTheConnection) {
  auto options = TestOptions(FreshDataDir());
  EmbeddedBackend backend(options);
  auto network = Platform::Net::NetworkTransport::Create();
  auto clientOptions = Over(backend);
  clientOptions.sendTimeout = std::chrono::milliseconds(400);
  auto client = Platform::Backend::CreateClient(clientOptions, network, network);
  IdentityHelper identity{network, options, backend.BaseUrl()};
  Guest guest = identity.SignInIdentity();
  auto session = client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true,
                                                 {{"firebase_token", guest.idToken}}).Result();
  auto socket = client->NewSocket(false);
  SocketRecorder events(*socket);
  socket->ConnectAsync(session, true, 5).Result();
  auto party = socket->CreatePartyAsync(true, 2).Result();

  auto& realtime = backend.Backend().Context().Realtime();
  realtime.HoldReading(session->UserId(), true);
  // 200 KB frames, under the largest frame either side reads.
  const std::string data(150000, 'x');
  int written = 0;
  std::optional<std::chrono::steady_clock::duration> failedAfter;
  while (!failedAfter && written < 400) {
    const auto start = std::chrono::steady_clock::now();
    try {
      socket->SendPartyDataAsync(party.party_id, 1, data).Result();
      ++written;
    } catch (const Quillarc::Framework::TimeoutException&) {
      failedAfter = std::chrono::steady_clock::now() - start;
    }
  }
  ASSERT_TRUE(failedAfter) << "all " << written << " frames were written to a server that reads nothing";
  EXPECT_GT(written, 0);
  EXPECT_GE(*failedAfter, std::chrono::milliseconds(400));
  ASSERT_TRUE(events.WaitFor(events.closed, 1));
  EXPECT_FALSE(socket->IsConnected());
  // A request on the given-up connection fails at once rather than waiting for its answer.
  EXPECT_THROW(socket->UpdateStatusAsync(std::nullopt).Result(), Platform::Net::HttpRequestException);

  realtime.HoldReading(session->UserId(), false);
  socket->ConnectAsync(session, true, 5).Result();
  EXPECT_NO_THROW(socket->UpdateStatusAsync(std::string("racing")).Result());
}

// The server reads frames up to 262,144 bytes, as the client does: one at the limit is read
// and answered (refused as too large a message, the connection lives), one byte more closes
// the connection with 1009.
TEST(Loopback, TheServerReadsFramesUpToTheSocketsLimitAndClosesOnALargerOne) {
  auto options = TestOptions(FreshDataDir());
  EmbeddedBackend backend(options);
  auto network = Platform::Net::NetworkTransport::Create();
  auto client = Platform::Backend::CreateClient(Over(backend), network, network);
  IdentityHelper identity{network, options, backend.BaseUrl()};
  Guest guest = identity.SignInIdentity();
  auto session = client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true,
                                                 {{"firebase_token", guest.idToken}}).Result();
  auto socket = client->NewSocket(false);
  SocketRecorder events(*socket);
  socket->ConnectAsync(session, true, 5).Result();

  // {"status_update":{"status":"…"},"cid":"1"}: 39 bytes around the status.
  const std::string frameAround = nlohmann::json{{"status_update", {{"status", ""}}}, {"cid", "1"}}.dump();
  // The refusal names the request, so it fails with the server's reason, long before the
  // request's own time-out would end it.
  const auto sent = std::chrono::steady_clock::now();
  try {
    socket->UpdateStatusAsync(std::string(262144 - frameAround.size(), 's')).Result();
    ADD_FAILURE() << "a message over the server's bound was answered";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Message too large or too deeply nested.");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(10));
  EXPECT_TRUE(events.Get(events.errors).empty());
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_THROW(socket->UpdateStatusAsync(std::string(262145 - frameAround.size(), 's')).Result(),
               Platform::Net::HttpRequestException);
  ASSERT_TRUE(events.WaitFor(events.closed, 1));
  EXPECT_NE(events.Get(events.closed).front().find("1009"), std::string::npos) << events.Get(events.closed).front();
}


// One client opening idle connections used to fill the whole cap, and every other client was
// closed at once. Now one address holds only its share, a connection that sends no request
// gives its place back soon, and the places are handed out again once it has.
TEST(Loopback, IdleConnectionsOfOneAddressHoldOnlyItsShareAndNotForLong) {
  using tcp = boost::asio::ip::tcp;
  auto options = TestOptions(FreshDataDir());
  options.maxConnections = 64;
  options.maxConnectionsPerAddress = 16;
  options.firstRequestTimeout = std::chrono::milliseconds(800);
  EmbeddedBackend backend(options);
  const tcp::endpoint server(boost::asio::ip::make_address("127.0.0.1"), backend.Port());

  // The hostile client, from an address of its own on the loopback network.
  boost::asio::io_context context;
  auto openIdle = [&](int count) {
    std::vector<tcp::socket> held;
    for (int i = 0; i < count; ++i) {
      tcp::socket& socket = held.emplace_back(context);
      socket.open(tcp::v4());
      socket.bind(tcp::endpoint(boost::asio::ip::make_address("127.0.0.2"), 0));
      socket.connect(server);
    }
    return held;
  };
  auto waitForOpen = [&](int count) {
    for (int i = 0; i < 400 && backend.Http().OpenConnections() != count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return backend.Http().OpenConnections();
  };
  std::vector<tcp::socket> hostile = openIdle(100);
  EXPECT_EQ(waitForOpen(16), 16) << "one address holds no more than its share";

  // Everyone else is still served, and signs in.
  {
    auto network = Platform::Net::NetworkTransport::Create();
    Platform::Net::HttpRequest probe;
    probe.url = backend.BaseUrl() + "/healthcheck";
    EXPECT_EQ(network->SendAsync(probe).Result().status, 204);
    IdentityHelper identity{network, options, backend.BaseUrl()};
    Guest guest = identity.SignInIdentity();
    auto client = Platform::Backend::CreateClient(Over(backend), network, network);
    EXPECT_NO_THROW(
        client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true, {{"firebase_token", guest.idToken}}).Result());
  }

  // The idle ones are closed before they ever send a request, and their places come back.
  const auto start = std::chrono::steady_clock::now();
  int closed = 0;
  for (auto& socket : hostile) {
    char byte;
    boost::system::error_code error;
    socket.read_some(boost::asio::buffer(&byte, 1), error);
    if (error == boost::asio::error::eof || error == boost::asio::error::connection_reset) ++closed;
  }
  EXPECT_EQ(closed, 100) << "every idle connection was closed, at once or after the time-out";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(waitForOpen(0), 0);
  hostile = openIdle(16);
  EXPECT_EQ(waitForOpen(16), 16) << "the address has its share again";
}

// A request that waits for the store's writer used to wait on the server's thread that read
// it, and every other connection of that thread waited with it; so did a closing socket, whose
// player the server marks offline. Now both wait on the pool: with the writer held and one
// server thread, a health check is answered meanwhile, and the waiting request is answered
// once, with what it wrote, when the writer is free.
TEST(Loopback, WorkWaitingForTheWriterHoldsUpNoOtherConnection) {
  auto options = TestOptions(FreshDataDir());
  options.ioThreads = 1;
  EmbeddedBackend backend(options);
  ServerContext& server = backend.Backend().Context();
  server.Db().Script("CREATE TABLE IF NOT EXISTS test_writes (n INTEGER)");
  server.Procedures().Add("TEST_WRITE", [](ProcedureCall& call, const std::string&) {
    call.server.Db().Execute("INSERT INTO test_writes (n) VALUES (1)");
    return std::string("{}");
  });
  auto network = Platform::Net::NetworkTransport::Create();
  IdentityHelper identity{network, options, backend.BaseUrl()};
  Guest guest = identity.SignInIdentity();
  auto client = Platform::Backend::CreateClient(Over(backend), network, network);
  auto session =
      client->AuthenticateCustomAsync(guest.accountId, std::nullopt, true, {{"firebase_token", guest.idToken}}).Result();
  auto socket = client->NewSocket(false);
  socket->ConnectAsync(session, true, 5).Result();
  client->RpcAsync(session, "RPC_PRESENCE_HEARTBEAT", R"({"user_status":1})").Result();

  // Another request holds the writer until the health check has been answered (or for good).
  std::promise<void> release;
  std::promise<void> holding;
  std::thread writer([&] {
    server.Db().Transaction([&] {
      server.Db().Execute("INSERT INTO test_writes (n) VALUES (0)");
      holding.set_value();
      release.get_future().wait_for(std::chrono::seconds(20));
    });
  });
  holding.get_future().wait();
  auto waiting = client->RpcAsync(session, "TEST_WRITE", "{}");
  socket->CloseAsync().Wait(std::chrono::seconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // read by the server's one thread by now

  auto probeTransport = Platform::Net::NetworkTransport::Create();
  Platform::Net::HttpRequest probe;
  probe.url = backend.BaseUrl() + "/healthcheck";
  probe.timeout = std::chrono::seconds(10);
  auto answered = probeTransport->SendAsync(probe);
  const bool answeredWhileHeld = answered.Wait(std::chrono::seconds(10));
  EXPECT_FALSE(waiting.IsCompleted()) << "the writer is still held";
  release.set_value();
  writer.join();
  EXPECT_TRUE(answeredWhileHeld) << "the health check waited for the writer";
  EXPECT_EQ(answered.Result().status, 204);
  EXPECT_NO_THROW(waiting.Result());
  EXPECT_EQ(server.Db().QueryInt("SELECT COUNT(*) FROM test_writes WHERE n = 1"), 1) << "written once";
}

}  // namespace Server::Testing
