// The analytics collector: batches of events in the measurement protocol's JSON form
// ({"client_id", "user_id", "user_properties", "events": [{"name", "params"}]}), posted to
// /mp/collect with the stream's id and secret in the query, are checked and stored in order.
//
// The stream's secret is in every client, so it says nothing of who sends: the user is the one
// of the identity session a batch comes with ("Authorization: Bearer <ID token>"), never the
// body's "user_id", and a batch without a session is kept under no user. What one sender may
// store is bounded (a burst, then so many events a minute: a player by their session, an
// installation by its client id, and all senders without a session together), and so is what
// the events take of the store: past analyticsStoreBytes the oldest go.

#include <chrono>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "platform/net/JsonRead.hpp"
#include "server/analytics/CollectedEvents.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/Routes.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

using nlohmann::json;
using Platform::Net::HttpResponse;

namespace {

// The protocol's own limits: a batch of at most 25 events, 25 parameters each, names of at
// most 40 letters, digits and underscores starting with a letter, and at most 25 user
// properties. Values are longer than the protocol's 100 characters, so that a rewards list
// fits; a user property's, a text or a number, is short.
constexpr std::size_t kMaxEvents = 25;
constexpr std::size_t kMaxParams = 25;
constexpr std::size_t kMaxValueLength = 500;
constexpr std::size_t kMaxUserPropertyLength = 100;
constexpr std::size_t kMaxIdLength = 256;
// Senders without a session share a budget of this many times one sender's: new client ids
// buy no more room.
constexpr double kSessionlessShare = 10;
// What a stored event counts beside its texts, and how many of the oldest one batch may
// remove: a store far over its bound comes down over several batches, none holding the
// writer long.
constexpr std::int64_t kRowBytes = 64;
constexpr int kTrimRowsPerBatch = 2048;
// The stored size of an event, as EventBytes counts it.
constexpr const char* kStoredBytes =
    "length(CAST(client_id AS BLOB)) + COALESCE(length(CAST(user_id AS BLOB)), 0) + length(CAST(name AS BLOB))"
    " + length(CAST(params AS BLOB)) + length(CAST(user_properties AS BLOB))";

bool ValidName(const std::string& name) {
  static const std::regex pattern("^[A-Za-z][A-Za-z0-9_]{0,39}$");
  return std::regex_match(name, pattern);
}

void CheckParams(const json& params) {
  if (!params.is_object()) throw ApiError(Grpc::InvalidArgument, "params must be an object");
  if (params.size() > kMaxParams) throw ApiError(Grpc::InvalidArgument, "too many params");
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (!ValidName(it.key())) throw ApiError(Grpc::InvalidArgument, "invalid param name");
    const json& value = it.value();
    if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxValueLength)
      throw ApiError(Grpc::InvalidArgument, "param value too long");
    if (!value.is_string() && !value.is_number() && !value.is_null())
      throw ApiError(Grpc::InvalidArgument, "param values are strings or numbers");
  }
}

// {"name": {"value": text or number}}, as the protocol sends them.
void CheckUserProperties(const json& properties) {
  if (!properties.is_object() || properties.size() > kMaxParams)
    throw ApiError(Grpc::InvalidArgument, "user_properties must be an object of at most 25");
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (!ValidName(it.key())) throw ApiError(Grpc::InvalidArgument, "invalid user property name");
    const json& property = it.value();
    if (!property.is_object() || property.size() != 1 || !property.contains("value"))
      throw ApiError(Grpc::InvalidArgument, "a user property is {\"value\": ...}");
    const json& value = property["value"];
    if (value.is_string() ? value.get_ref<const std::string&>().size() > kMaxUserPropertyLength : !value.is_number())
      throw ApiError(Grpc::InvalidArgument, "a user property's value is a short text or a number");
  }
}

std::int64_t EventBytes(const std::string& clientId, const std::optional<std::string>& userId, const std::string& name,
                        const std::string& params, const std::string& userProperties) {
  return static_cast<std::int64_t>(clientId.size() + (userId ? userId->size() : 0) + name.size() + params.size() +
                                   userProperties.size()) +
         kRowBytes;
}

// Each sender's events: a burst at once, then so many a minute.
class SenderBudgets {
 public:
  SenderBudgets(double burst, double perMinute) : m_burst(std::max(1.0, burst)), m_perMinute(std::max(1.0, perMinute)) {}

  // Takes `events` from the budget of `sender` (whose budget is `share` times the usual); false,
  // taking nothing, when it has not that many left.
  bool Take(const std::string& sender, double events, double share = 1) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_mutex);
    Forget(now);
    auto [it, added] = m_buckets.try_emplace(sender, Bucket{m_burst * share, now});
    Bucket& bucket = it->second;
    Refill(bucket, now, share);
    if (bucket.events < events) return false;
    bucket.events -= events;
    bucket.share = share;
    return true;
  }

  void GiveBack(const std::string& sender, double events) {
    std::lock_guard lock(m_mutex);
    if (auto it = m_buckets.find(sender); it != m_buckets.end())
      it->second.events = std::min(it->second.events + events, m_burst * it->second.share);
  }

 private:
  struct Bucket {
    double events;
    std::chrono::steady_clock::time_point at;
    double share = 1;
  };

  void Refill(Bucket& bucket, std::chrono::steady_clock::time_point now, double share) const {
    const double minutes = std::chrono::duration<double>(now - bucket.at).count() / 60.0;
    bucket.events = std::min(m_burst * share, bucket.events + minutes * m_perMinute * share);
    bucket.at = now;
  }

  // A full budget is the same as none: those go once there are many.
  void Forget(std::chrono::steady_clock::time_point now) {
    if (m_buckets.size() < kForgetAt) return;
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
      Refill(it->second, now, it->second.share);
      it = it->second.events >= m_burst * it->second.share ? m_buckets.erase(it) : std::next(it);
    }
  }

  static constexpr std::size_t kForgetAt = 4096;
  const double m_burst;
  const double m_perMinute;
  std::mutex m_mutex;
  std::unordered_map<std::string, Bucket> m_buckets;
};

// The senders a batch is charged to: its player, or its installation and all senders without
// a session; charged together or not at all, and given back when the batch is not stored.
class Charge {
 public:
  Charge(SenderBudgets& budgets, const std::optional<std::string>& user, const std::string& clientId, double events)
      : m_budgets(budgets), m_events(events) {
    if (user) {
      m_senders.push_back("user\n" + *user);
      if (!m_budgets.Take(m_senders.back(), events)) m_senders.clear();
      return;
    }
    if (!m_budgets.Take("sessionless", events, kSessionlessShare)) return;
    m_senders.push_back("sessionless");
    if (!m_budgets.Take("client\n" + clientId, events)) {
      GiveBack();
      return;
    }
    m_senders.push_back("client\n" + clientId);
  }
  bool Taken() const { return !m_senders.empty(); }
  void GiveBack() {
    for (const auto& sender : m_senders) m_budgets.GiveBack(sender, m_events);
    m_senders.clear();
  }

 private:
  SenderBudgets& m_budgets;
  double m_events;
  std::vector<std::string> m_senders;
};

// Removes the oldest events, a few at most, until `excess` bytes are gone; the bytes removed.
std::int64_t TrimOldest(Database& db, std::int64_t excess) {
  std::int64_t freed = 0, last = 0;
  int rows = 0;
  db.Query(std::string("SELECT seq, ") + kStoredBytes + " FROM analytics_events ORDER BY seq LIMIT ?",
           {static_cast<std::int64_t>(kTrimRowsPerBatch)}, [&](const Row& row) {
             if (freed >= excess) return;
             last = row.Int(0);
             freed += row.Int(1) + kRowBytes;
             ++rows;
           });
  if (rows > 0) db.Execute("DELETE FROM analytics_events WHERE seq <= ?", {last});
  return freed;
}

struct Collector {
  explicit Collector(ServerContext& context)
      : server(context),
        budgets(static_cast<double>(context.Options().analyticsEventBurst),
                static_cast<double>(context.Options().analyticsEventsPerMinute)) {}

  ServerContext& server;
  SenderBudgets budgets;

  HttpResponse Collect(Request& request) {
    const ServerOptions& options = server.Options();
    const std::string stream = request.Query("measurement_id").value_or("");
    const std::string secret = request.Query("api_secret").value_or("");
    if (stream != options.analyticsMeasurementId || !ConstantTimeEquals(secret, options.analyticsApiSecret))
      throw ApiError(Grpc::PermissionDenied, "unknown stream or secret");
    // The player is the session's; a session that does not hold is refused rather than
    // taken for none.
    std::optional<std::string> userId;
    if (auto bearer = request.Bearer()) {
      auto claims = server.VerifyIdToken(*bearer);
      if (!claims) throw ApiError(Grpc::Unauthenticated, "Auth token invalid");
      userId = Platform::Net::Json::String(*claims, "user_id");
    }
    const json body = JsonBody(request);
    const json* clientId = body.contains("client_id") ? &body["client_id"] : nullptr;
    if (!clientId || !clientId->is_string() || clientId->get_ref<const std::string&>().empty() ||
        clientId->get_ref<const std::string&>().size() > kMaxIdLength)
      throw ApiError(Grpc::InvalidArgument, "client_id is required");
    // The body's user is only checked for its form: who it is comes from the session.
    if (body.contains("user_id") && !body["user_id"].is_null() &&
        (!body["user_id"].is_string() || body["user_id"].get_ref<const std::string&>().size() > kMaxIdLength))
      throw ApiError(Grpc::InvalidArgument, "user_id must be a string");
    json userProperties = json::object();
    if (body.contains("user_properties")) {
      userProperties = body["user_properties"];
      CheckUserProperties(userProperties);
    }
    const json* events = body.contains("events") ? &body["events"] : nullptr;
    if (!events || !events->is_array() || events->empty() || events->size() > kMaxEvents)
      throw ApiError(Grpc::InvalidArgument, "events must hold 1 to 25 events");
    for (const auto& event : *events) {
      if (!event.is_object() || !event.contains("name") || !event["name"].is_string() ||
          !ValidName(event["name"].get<std::string>()))
        throw ApiError(Grpc::InvalidArgument, "invalid event name");
      CheckParams(event.value("params", json::object()));
    }

    const std::string client = clientId->get<std::string>();
    Charge charge(budgets, userId, client, static_cast<double>(events->size()));
    if (!charge.Taken()) throw ApiError(Grpc::ResourceExhausted, "Too many events; try again later");
    try {
      Store(request.body, client, userId, userProperties.dump());
    } catch (...) {
      // Not stored (or to be tried again where the store may be waited for): not spent.
      charge.GiveBack();
      throw;
    }
    return HttpResponse{204, {}, {}};
  }

  // One batch lands whole, after the batches before it, with its parameters in the order sent.
  void Store(const std::string& text, const std::string& clientId, const std::optional<std::string>& userId,
             const std::string& userProperties) {
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(text, nullptr, false);
    Database& db = server.Db();
    db.Transaction([&] {
      const std::int64_t now = NowSeconds();
      std::int64_t added = 0;
      for (const auto& event : ordered["events"]) {
        const std::string name = event["name"].get<std::string>();
        const std::string params = event.value("params", nlohmann::ordered_json::object()).dump();
        db.Execute(
            "INSERT INTO analytics_events (client_id, user_id, name, params, user_properties, received_at)"
            " VALUES (?, ?, ?, ?, ?, ?)",
            {clientId, userId ? SqlValue(*userId) : SqlValue(nullptr), name, params, userProperties, now});
        added += EventBytes(clientId, userId, name, params, userProperties);
      }
      db.Execute("UPDATE analytics_usage SET bytes = bytes + ? WHERE id = 1", {added});
      const std::int64_t bound = server.Options().analyticsStoreBytes;
      const std::int64_t held = db.QueryInt("SELECT bytes FROM analytics_usage WHERE id = 1").value_or(0);
      // Down to a little under the bound, so that the next batches do not each remove some.
      if (held > bound) {
        const std::int64_t freed = TrimOldest(db, held - bound + bound / 20);
        db.Execute("UPDATE analytics_usage SET bytes = bytes - ? WHERE id = 1", {freed});
      }
    });
  }
};

}  // namespace

std::vector<CollectedEvent> ReadCollectedEvents(Database& db) {
  std::vector<CollectedEvent> events;
  db.Query("SELECT seq, client_id, user_id, name, params, user_properties FROM analytics_events ORDER BY seq", {},
           [&](const Row& row) {
             CollectedEvent event;
             event.seq = row.Int(0);
             event.clientId = row.Text(1);
             event.userId = row.OptionalText(2);
             event.name = row.Text(3);
             event.params = nlohmann::ordered_json::parse(row.Text(4), nullptr, false);
             event.userProperties = json::parse(row.Text(5), nullptr, false);
             events.push_back(std::move(event));
           });
  return events;
}

std::int64_t CollectedBytes(Database& db) {
  return db.QueryInt("SELECT bytes FROM analytics_usage WHERE id = 1").value_or(0);
}

void RegisterAnalyticsRoutes(Router& router, ServerContext& server) {
  // What the stored events take, kept beside them; counted once, for a store that had no
  // count (the events are read only then: the sum of none is still a row, which is ignored).
  server.Db().Script(std::string("CREATE TABLE IF NOT EXISTS analytics_usage (id INTEGER PRIMARY KEY CHECK (id = 1),"
                                 " bytes INTEGER NOT NULL);"
                                 "INSERT OR IGNORE INTO analytics_usage (id, bytes) SELECT 1, COALESCE(SUM(") +
                     kStoredBytes + " + " + std::to_string(kRowBytes) +
                     "), 0) FROM analytics_events WHERE NOT EXISTS (SELECT 1 FROM analytics_usage);");
  auto collector = std::make_shared<Collector>(server);
  router.Add("POST", "/mp/collect", [collector](Request& request) { return collector->Collect(request); });
}

}  // namespace Server
