#include "TestBackend.hpp"

#include "platform/net/NetworkTransport.hpp"
#include "server/EmbeddedBackend.hpp"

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

}  // namespace Server::Testing
