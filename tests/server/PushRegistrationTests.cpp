// Push registrations and sends: a device's token is bound only to accounts its player owns, a
// token registered by one player cannot be taken over by another, a push goes only to a friend
// or rival and reaches each of the receiver's devices through the push service, and the
// back-end keeps the device's push data for the session's player.

#include <mutex>

#include "TestBackend.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

struct Delivered {
  std::mutex lock;
  std::vector<PushDelivery> pushes;
};

ServerOptions WithPushService(const std::shared_ptr<Delivered>& delivered) {
  ServerOptions options = TestOptions(FreshDataDir());
  options.pushService = [delivered](const PushDelivery& push) {
    std::lock_guard lock(delivered->lock);
    delivered->pushes.push_back(push);
    return true;
  };
  return options;
}

struct Player {
  Guest guest;
  std::shared_ptr<Platform::Backend::ISession> session;
  std::string BackendId() const { return session->UserId(); }
};

Player Join(TestBackend& backend, const std::string& device) {
  Player player;
  player.guest = backend.SignInIdentity();
  player.session = backend.SignIn(player.guest);
  backend.client->RpcAsync(player.session, "RPC_ID_ADD_DEVICE_TO_ACCOUNT", json{{"deviceId", device}}.dump()).Result();
  return player;
}

// The function's result, or the callable error's status.
json Call(const Player& player, const std::string& name, const json& data) {
  try {
    return player.guest.identity->CallFunctionAsync(name, data).Result();
  } catch (const Platform::Identity::FunctionsException& error) {
    return json{{"error", error.Status()}};
  }
}

json Bind(const Player& player, const std::string& token, std::vector<std::string> ids) {
  return Call(player, "updateFcmTokenBindings",
              {{"game", "aerorigracer"}, {"project", "p"}, {"fcm_token", token}, {"canonical_ids", ids}});
}

json Push(const Player& from, const Player& to) {
  return Call(from, "sendPushNotification",
              {{"game", "aerorigracer"}, {"uuid", to.BackendId()},
               {"templates", {{"en", {{"title", "Race?"}, {"body", "Join me"}, {"data", {{"language", "en"}}}}}}},
               {"data", {{"code", "1"}, {"subject", "PARTY_REQUEST"}}}});
}

}  // namespace

TEST(PushRegistrations, ATokenIsBoundOnlyToThePlayersOwnAccountsAndCannotBeTakenOver) {
  TestBackend backend;
  Player first = Join(backend, "phone-1"), second = Join(backend, "phone-1"), stranger = Join(backend, "phone-9");
  json bound = Bind(first, "token-1", {first.guest.accountId, second.guest.accountId, stranger.guest.accountId, ""});
  EXPECT_EQ(bound["code"], 200);
  EXPECT_EQ(bound["bound"], json::array({first.guest.accountId, second.guest.accountId}))
      << "the device's other account shares the device; the stranger's does not";
  EXPECT_EQ(bound["refused"], json::array({stranger.guest.accountId}));

  EXPECT_EQ(Bind(stranger, "token-1", {stranger.guest.accountId})["error"], "PERMISSION_DENIED")
      << "another player cannot move the token to themselves";
  EXPECT_EQ(Call(stranger, "updateFcmToken", {{"fcm_token", "token-1"}, {"prefix", "aerorigracer"}})["error"], "PERMISSION_DENIED");
  EXPECT_EQ(Bind(second, "token-1", {second.guest.accountId})["code"], 200) << "an account of the same device may";

  Guest anonymous;
  anonymous.identity = backend.identity.NewIdentity();
  Player nobody{anonymous, nullptr};
  EXPECT_EQ(Bind(nobody, "token-2", {first.guest.accountId})["error"], "UNAUTHENTICATED") << "no ID token, no binding";
}

TEST(PushRegistrations, APushReachesEveryDeviceOfAFriendAndNoStranger) {
  auto delivered = std::make_shared<Delivered>();
  TestBackend backend(WithPushService(delivered));
  Player sender = Join(backend, "phone-1"), friendly = Join(backend, "phone-2"), stranger = Join(backend, "phone-3");
  backend.client->AddFriendsAsync(sender.session, {friendly.BackendId()}, {}).Result();
  backend.client->AddFriendsAsync(friendly.session, {sender.BackendId()}, {}).Result();

  EXPECT_EQ(Push(sender, friendly)["code"], 404) << "the friend has no device yet";
  EXPECT_EQ(Call(friendly, "updateFcmToken", {{"fcm_token", "tablet"}, {"prefix", "aerorigracer"}})["code"], 200);
  Bind(friendly, "phone", {friendly.guest.accountId});
  EXPECT_EQ(Push(sender, friendly), json({{"response", "ok"}, {"code", 200}}));
  {
    std::lock_guard lock(delivered->lock);
    ASSERT_EQ(delivered->pushes.size(), 2u);
    std::set<std::string> tokens{delivered->pushes[0].token, delivered->pushes[1].token};
    EXPECT_EQ(tokens, (std::set<std::string>{"tablet", "phone"}));
    EXPECT_EQ(delivered->pushes[0].title, "Race?");
    EXPECT_EQ(delivered->pushes[0].body, "Join me");
    EXPECT_EQ(delivered->pushes[0].data.at("subject"), "PARTY_REQUEST");
  }
  Bind(stranger, "stranger-phone", {stranger.guest.accountId});
  EXPECT_EQ(Push(sender, stranger)["error"], "PERMISSION_DENIED");
  std::lock_guard lock(delivered->lock);
  EXPECT_EQ(delivered->pushes.size(), 2u);
}

TEST(PushRegistrations, TheDevicesPushDataIsKeptForTheSessionsPlayer) {
  TestBackend backend;
  Player player = Join(backend, "phone-1");
  json data{{"pushData", {{"appVersion", "1.0"}, {"debug", false}, {"gameName", "aerorigracer"}, {"pushToken", "t"},
                          {"uuid", "someone-else"}, {"vendorId", "v"}, {"vendorIdScope", 2}}}};
  backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", data.dump()).Result();
  data["pushData"]["pushToken"] = "t2";
  backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", data.dump()).Result();
  auto& db = backend.server->Context().Db();
  EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM push_data WHERE user_id = ?", {player.BackendId()}).value_or(0), 1);
  auto stored = db.QueryText("SELECT data FROM push_data WHERE user_id = ? AND game_name = ?", {player.BackendId(), "aerorigracer"});
  ASSERT_TRUE(stored);
  EXPECT_EQ(json::parse(*stored)["pushToken"], "t2");
  EXPECT_ANY_THROW(backend.client->RpcAsync(player.session, "RPC_STORE_PUSH_DATA", R"({"pushData":{}})").Result());
}

}  // namespace Server::Testing
