/*
 * Runs the live-ops client against a test back-end, from sign-in to properties, flags and inbox. A
 * player first signs in to the back-end, and the live-ops client then shows that session's token
 * next to its API key to open a session of its own. The later calls all go through that second
 * session. Refusals are checked by their HTTP status: 401 for a session that is not the player's,
 * 404 for a message that does not exist.
 */
#include "TestBackend.hpp"

#include "platform/backend/liveops/LiveOpsClient.hpp"

namespace Server::Testing {

using Platform::LiveOps::CreateLiveOpsClient;
using Platform::LiveOps::LiveOpsClientOptions;

namespace {

// The API key is read from the running server's options, so the two match. The token is a
// function, and passing nullptr leaves it empty, which gives a client that has the key alone.
LiveOpsClientOptions Options(const TestBackend& backend, std::function<std::string()> token) {
  LiveOpsClientOptions options;
  options.apiKey = backend.server->Context().Options().liveOpsApiKey;
  options.port = 7350;
  options.backendToken = std::move(token);
  return options;
}

}  // namespace

TEST(LiveOps, SignsInOnlyThePlayerWhoseBackendSessionItShows) {
  TestBackend backend;
  auto player = backend.SignIn(backend.SignInIdentity());
  auto other = backend.SignIn(backend.SignInIdentity());
  // The lambda captures player by value, so it holds its own handle for as long as the client may
  // call it.
  auto withOwn = CreateLiveOpsClient(Options(backend, [player] { return player->AuthToken(); }), backend.transport);
  auto session = withOwn->AuthenticateAsync(player->UserId()).Result();
  EXPECT_EQ(session->IdentityId(), player->UserId());
  EXPECT_GT(session->RefreshExpireTime(), session->ExpireTime());
  // The API key alone, or another player's session, opens nobody's inbox.
  auto keyOnly = CreateLiveOpsClient(Options(backend, nullptr), backend.transport);
  EXPECT_EQ(StatusOf([&] { keyOnly->AuthenticateAsync(player->UserId()).Result(); }), 401);
  auto withOther = CreateLiveOpsClient(Options(backend, [other] { return other->AuthToken(); }), backend.transport);
  EXPECT_EQ(StatusOf([&] { withOther->AuthenticateAsync(player->UserId()).Result(); }), 401);

  auto refreshed = withOwn->SessionRefreshAsync(session).Result();
  EXPECT_EQ(refreshed->IdentityId(), player->UserId());
}

TEST(LiveOps, PropertiesFlagsAndTheInbox) {
  TestBackend backend;
  auto player = backend.SignIn(backend.SignInIdentity());
  auto client = CreateLiveOpsClient(Options(backend, [player] { return player->AuthToken(); }), backend.transport);
  auto session = client->AuthenticateAsync(player->UserId()).Result();

  std::string tooLong(5000, 'x');
  // The oversized value does not fail the call, and the key sent beside it is still stored.
  client->UpdatePropertiesAsync(session, std::nullopt, {{"Games_InstalledList", "a,b"}, {"Huge", tooLong}}).Result();
  // Names other keys than the first update; both custom keys are expected afterwards, so an update
  // adds to what is stored and does not replace it.
  client->UpdatePropertiesAsync(session, {{{"platform", "android"}}}, {{"User_Storefront", "US"}}, true).Result();
  auto properties = client->ListPropertiesAsync(session).Result();
  EXPECT_EQ(properties.custom.at("Games_InstalledList"), "a,b");
  EXPECT_EQ(properties.custom.at("User_Storefront"), "US");
  EXPECT_FALSE(properties.custom.contains("Huge"));  // refused keys are simply not kept
  EXPECT_EQ(properties.defaultProperties.at("platform"), "android");

  backend.server->Context().Db().Execute(
      "INSERT INTO lo_flags (name, value, labels) VALUES ('Required-App-Version', '2.0.4', '[\"global\"]'),"
      " ('Hidden', 'x', '[]')");
  // "Missing" is left out of the answer without an error, and "Hidden" is in the table but was not
  // asked for, so one flag comes back.
  auto flags = client->GetFlagsAsync(session, {"Required-App-Version", "Missing"}, {"global"}).Result();
  ASSERT_EQ(flags.flags.size(), 1u);
  EXPECT_EQ(flags.flags[0].value, "2.0.4");

  // A new player's inbox holds the catalogue's welcome posts, unread, and each arrives once.
  auto inbox = client->GetMessageListAsync(session).Result().messages;
  // Stops the test here on a wrong count, before inbox[0] is read.
  ASSERT_EQ(inbox.size(), 3u);
  for (const auto& message : inbox) EXPECT_TRUE(message.read_time.empty()) << message.title;
  EXPECT_EQ(inbox[0].title, "Welcome to Aerorig Racer");
  // Listing again still gives three: the welcome posts are not delivered a second time.
  EXPECT_EQ(client->GetMessageListAsync(session).Result().messages.size(), 3u);
  EXPECT_EQ(StatusOf([&] { client->UpdateMessageAsync(session, "nope", 1, 2).Result(); }), 404);
  EXPECT_EQ(StatusOf([&] { client->DeleteMessageAsync(session, "nope").Result(); }), 404);
}

}  // namespace Server::Testing
