// The analytics collector: batches of events in the measurement protocol's JSON form
// ({"client_id", "user_id", "user_properties", "events": [{"name", "params"}]}), posted to
// /mp/collect with the stream's id and secret in the query, are checked and stored in order.

#include <regex>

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
// most 40 letters, digits and underscores starting with a letter, values of at most 100
// characters (the game name and a rewards list fit).
constexpr std::size_t kMaxEvents = 25;
constexpr std::size_t kMaxParams = 25;
constexpr std::size_t kMaxValueLength = 500;
constexpr std::size_t kMaxIdLength = 256;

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

HttpResponse Collect(ServerContext& server, Request& request) {
  const ServerOptions& options = server.Options();
  const std::string stream = request.Query("measurement_id").value_or("");
  const std::string secret = request.Query("api_secret").value_or("");
  if (stream != options.analyticsMeasurementId || !ConstantTimeEquals(secret, options.analyticsApiSecret))
    throw ApiError(Grpc::PermissionDenied, "unknown stream or secret");
  const json body = JsonBody(request);
  const json* clientId = body.contains("client_id") ? &body["client_id"] : nullptr;
  if (!clientId || !clientId->is_string() || clientId->get_ref<const std::string&>().empty() ||
      clientId->get_ref<const std::string&>().size() > kMaxIdLength)
    throw ApiError(Grpc::InvalidArgument, "client_id is required");
  std::optional<std::string> userId;
  if (body.contains("user_id") && !body["user_id"].is_null()) {
    if (!body["user_id"].is_string() || body["user_id"].get_ref<const std::string&>().size() > kMaxIdLength)
      throw ApiError(Grpc::InvalidArgument, "user_id must be a string");
    userId = body["user_id"].get<std::string>();
  }
  json userProperties = json::object();
  if (body.contains("user_properties")) {
    userProperties = body["user_properties"];
    if (!userProperties.is_object() || userProperties.size() > kMaxParams)
      throw ApiError(Grpc::InvalidArgument, "user_properties must be an object");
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
  // The parameters are stored in the order they were sent.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(request.body, nullptr, false);
  // One batch lands whole, after the batches before it.
  server.Db().Transaction([&] {
    const std::int64_t now = NowSeconds();
    for (const auto& event : ordered["events"])
      server.Db().Execute(
          "INSERT INTO analytics_events (client_id, user_id, name, params, user_properties, received_at)"
          " VALUES (?, ?, ?, ?, ?, ?)",
          {clientId->get<std::string>(), userId ? SqlValue(*userId) : SqlValue(nullptr), event["name"].get<std::string>(),
           event.value("params", nlohmann::ordered_json::object()).dump(), userProperties.dump(), now});
  });
  return HttpResponse{204, {}, {}};
}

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

void RegisterAnalyticsRoutes(Router& router, ServerContext& server) {
  router.Add("POST", "/mp/collect", [&server](Request& request) { return Collect(server, request); });
}

}  // namespace Server
