// The analytics collector against hostile senders: it used to store any user id a body named,
// under a secret every client holds, as much as anyone sent, each batch's user properties
// unchecked and copied into every one of its events.

#include "TestBackend.hpp"

#include "platform/net/NetworkTransport.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/analytics/CollectedEvents.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

struct Collector {
  TestBackend& backend;

  int Post(const json& body, const std::optional<std::string>& idToken = std::nullopt) {
    const ServerOptions& options = backend.server->Context().Options();
    Platform::Net::HttpHeaders headers{{"Content-Type", "application/json"}};
    if (idToken) headers.Set("Authorization", "Bearer " + *idToken);
    return backend
        .Raw("POST", "/mp/collect?measurement_id=" + options.analyticsMeasurementId + "&api_secret=" + options.analyticsApiSecret,
             body.dump(), headers)
        .status;
  }
  std::vector<CollectedEvent> Stored() { return ReadCollectedEvents(backend.server->Context().Db()); }
};

json Batch(const std::string& clientId, int events = 1, json extra = json::object()) {
  json batch{{"client_id", clientId}, {"events", json::array()}};
  for (int i = 0; i < events; ++i) batch["events"].push_back({{"name", "RaceFinished"}, {"params", {{"Placement", i}}}});
  batch.update(extra);
  return batch;
}

}  // namespace

TEST(AnalyticsCollector, ABatchsPlayerIsItsSessionsNeverTheOneItNames) {
  TestBackend backend;
  Collector collector{backend};
  Guest victim = backend.SignInIdentity();
  Guest sender = backend.SignInIdentity();
  struct Case {
    const char* what;
    std::optional<std::string> idToken;
    std::optional<std::string> named;
    int status;
    std::optional<std::string> stored;
  };
  const std::vector<Case> cases = {
      {"another's id, no session", std::nullopt, victim.accountId, 204, std::nullopt},
      {"another's id under one's own session", sender.idToken, victim.accountId, 204, sender.accountId},
      {"one's own session", victim.idToken, victim.accountId, 204, victim.accountId},
      {"a session that does not hold", std::string("not-a-token"), victim.accountId, 401, std::nullopt},
  };
  std::size_t expected = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(collector.Post(Batch("installation-1", 1, {{"user_id", *c.named}}), c.idToken), c.status) << c.what;
    if (c.status != 204) continue;
    auto stored = collector.Stored();
    ASSERT_EQ(stored.size(), ++expected) << c.what;
    EXPECT_EQ(stored.back().userId, c.stored) << c.what;
  }
  EXPECT_EQ(collector.Stored().size(), expected) << "a refused batch stores nothing";
}

TEST(AnalyticsCollector, OneSenderStoresOnlyItsShare) {
  auto options = TestOptions(FreshDataDir());
  options.analyticsEventBurst = 50;
  options.analyticsEventsPerMinute = 50;
  TestBackend backend(options);
  Collector collector{backend};
  Guest greedy = backend.SignInIdentity();
  Guest other = backend.SignInIdentity();

  // A player, by their session, whatever installations they send from.
  EXPECT_EQ(collector.Post(Batch("phone", 25), greedy.idToken), 204);
  EXPECT_EQ(collector.Post(Batch("tablet", 25), greedy.idToken), 204);
  EXPECT_EQ(collector.Post(Batch("laptop", 1), greedy.idToken), 429);
  EXPECT_EQ(collector.Post(Batch("phone", 25), other.idToken), 204) << "another player has their own";

  // Without a session, an installation; new installations share ten times one's share.
  EXPECT_EQ(collector.Post(Batch("anonymous-0", 25)), 204);
  EXPECT_EQ(collector.Post(Batch("anonymous-0", 25)), 204);
  EXPECT_EQ(collector.Post(Batch("anonymous-0", 25)), 429);
  int stored = 2;
  for (int i = 1; i < 40; ++i) stored += collector.Post(Batch("anonymous-" + std::to_string(i), 25)) == 204 ? 1 : 0;
  EXPECT_EQ(stored, 20) << "500 events a minute from all installations without a session";
  EXPECT_EQ(collector.Post(Batch("phone", 1), other.idToken), 204) << "players with a session are not held up by them";
}

// The loopback server starts a batch on its I/O thread and, as it must write, again on the
// pool: what the first start took of the sender's budget is given back.
TEST(AnalyticsCollector, ABatchStartedTwiceOnTheLoopbackServerIsChargedOnce) {
  auto options = TestOptions(FreshDataDir());
  options.analyticsEventBurst = 50;
  EmbeddedBackend backend(options);
  auto network = Platform::Net::NetworkTransport::Create();
  auto post = [&](int events) {
    Platform::Net::HttpRequest request;
    request.method = "POST";
    request.url = backend.BaseUrl() + "/mp/collect?measurement_id=" + options.analyticsMeasurementId +
                  "&api_secret=" + options.analyticsApiSecret;
    request.body = Batch("installation", events).dump();
    return network->SendAsync(request).Result().status;
  };
  EXPECT_EQ(post(25), 204);
  EXPECT_EQ(post(25), 204);
  EXPECT_EQ(post(1), 429);
  EXPECT_EQ(ReadCollectedEvents(backend.Backend().Context().Db()).size(), 50u);
}

// 37 MiB posted without a session grew a store by 1 GiB in 10 s: user properties of any size
// went into every event of their batch. They are checked now, and what the events take of the
// store stays within its bound, the oldest going first.
TEST(AnalyticsCollector, UserPropertiesAreCheckedAndTheStoreStaysWithinItsBound) {
  auto options = TestOptions(FreshDataDir());
  options.analyticsEventBurst = 1000000;
  options.analyticsStoreBytes = 64 * 1024;
  TestBackend backend(options);
  Collector collector{backend};
  Database& db = backend.server->Context().Db();

  json large = json::object();
  for (int i = 0; i < 25; ++i) large["property_" + std::to_string(i)] = {{"value", std::string(9000, 'x')}};
  const std::vector<std::pair<const char*, json>> refused = {
      {"values of 9,000 characters", large},
      {"a value that is no text", {{"vendor_id", {{"value", {{"nested", 1}}}}}}},
      {"a bare value", {{"vendor_id", "abc"}}},
      {"a bad name", {{"vendor id", {{"value", "abc"}}}}},
  };
  for (const auto& [what, properties] : refused)
    EXPECT_EQ(collector.Post(Batch("installation", 25, {{"user_properties", properties}})), 400) << what;
  EXPECT_TRUE(collector.Stored().empty());
  EXPECT_EQ(collector.Post(Batch("installation", 1, {{"user_properties", {{"vendor_id", {{"value", "v-1"}}}}}})), 204);

  json batch = Batch("installation", 25);
  for (auto& event : batch["events"]) event["params"]["Rewards"] = std::string(400, 'r');
  for (int i = 0; i < 200; ++i) {
    batch["events"][0]["params"]["Placement"] = i;
    ASSERT_EQ(collector.Post(batch), 204);
  }
  const auto stored = collector.Stored();
  EXPECT_LE(CollectedBytes(db), options.analyticsStoreBytes);
  EXPECT_GT(CollectedBytes(db), options.analyticsStoreBytes / 2) << "only the excess went";
  // The count the bound keeps is what the rows hold.
  EXPECT_EQ(db.QueryInt("SELECT SUM(length(client_id) + length(name) + length(params) + length(user_properties) + 64)"
                        " FROM analytics_events"),
            CollectedBytes(db));
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front().userProperties, json::object()) << "the first batch went first";
  EXPECT_EQ(stored[stored.size() - 25].params["Placement"], 199) << "the last batch is kept";
}

}  // namespace Server::Testing
