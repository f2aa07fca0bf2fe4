// The live-operations service's REST API (/v1): identities with their properties, flags and
// the inbox. The API key alone signs nobody in here: the caller also shows the game back-end
// session of that same id (a setting; a real deployment keeps the vendor's rule).

#include <map>
#include <regex>

#include "platform/net/JsonRead.hpp"
#include "platform/net/Jwt.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/http/Routes.hpp"
#include "server/LiveOpsDefaults.hpp"
#include "server/social/InboxPosts.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// The limits are a count of properties per group, then the byte lengths of a key and of a value.
constexpr std::size_t kMaxProperties = 100, kMaxKey = 128, kMaxValue = 4096;
// Where our live-operations client sends the game back-end session beside the API key.
constexpr const char* kBackendTokenHeader = "X-Backend-Authorization";

// The key travels as the user name of HTTP Basic credentials. It is compared in constant time, so
// that the time an answer takes does not tell how much of a guess was right.
void RequireApiKey(const ServerContext& server, const Request& request) {
  auto key = request.BasicUser();
  if (!key || !ConstantTimeEquals(*key, server.Options().liveOpsApiKey)) throw ApiError(Grpc::Unauthenticated, "API key invalid");
}

// Signs an access and a refresh token for one session. Each kind has its own signing key, so a
// refresh token does not pass where an access token is wanted, nor the reverse. Both carry the
// session id that Check looks up.
json Pair(ServerContext& server, const std::string& identity, const std::string& sessionId) {
  std::int64_t now = NowSeconds();
  json claims{{"iid", identity}, {"sid", sessionId}, {"api", "default"}, {"iat", now}};
  claims["exp"] = now + server.Options().tokenLifetime.count();
  std::string token = Platform::Net::JwtSignHs256(claims, server.Secret().Key("liveops"));
  // Only the expiry changes between the two tokens. The first is already signed by now, so reusing
  // the claims does not alter it.
  claims["exp"] = now + server.Options().refreshLifetime.count();
  std::string refresh = Platform::Net::JwtSignHs256(claims, server.Secret().Key("liveops-refresh"));
  return json{{"token", token}, {"refresh_token", refresh}};
}

// Accepts a token when its signature fits the named key, its expiry lies ahead and its session
// still stands. A token whose expiry equals the current second is already refused.
std::optional<json> Check(ServerContext& server, const std::string& token, const char* key) {
  auto claims = Platform::Net::JwtVerifyHs256(token, server.Secret().Key(key));
  if (!claims || Json::Int(*claims, "exp") <= NowSeconds()) return std::nullopt;
  // A session without a row is refused like a revoked one, so one change in lo_sessions ends both
  // of its tokens before they expire.
  auto revoked = server.Db().QueryInt("SELECT revoked FROM lo_sessions WHERE id = ?", {Json::String(*claims, "sid")});
  if (!revoked || *revoked != 0) return std::nullopt;
  return claims;
}

// The identity comes from the signed claims and not from the path or body. Handlers put it into
// their SQL conditions, which keeps a caller to its own rows.
std::string RequireIdentity(ServerContext& server, const Request& request) {
  auto token = request.Bearer();
  auto claims = token ? Check(server, *token, "liveops") : std::nullopt;
  if (!claims) throw ApiError(Grpc::Unauthenticated, "Auth token invalid");
  return Json::String(*claims, "iid");
}

// Parsing runs without exceptions: damaged text gives a discarded value, which is no object, so it
// reads as an empty object, as an array or a number does.
json PropertyObject(const std::string& text) {
  auto parsed = json::parse(text, nullptr, false);
  return parsed.is_object() ? parsed : json::object();
}

// Only short text properties are kept; others are dropped, as the client expects.
json Accepted(const json& given, json current) {
  // The given properties are merged into the current ones. A group that is absent or no object
  // therefore changes nothing, and no key is ever removed here.
  if (!given.is_object()) return current;
  for (const auto& [key, value] : given.items()) {
    if (key.empty() || key.size() > kMaxKey || !value.is_string() || value.get_ref<const std::string&>().size() > kMaxValue)
      continue;
    // A full group still takes new values for keys it holds: with 100 properties stored, a known
    // key is updated while a 101st is dropped.
    if (!current.contains(key) && current.size() >= kMaxProperties) continue;
    current[key] = value;
  }
  return current;
}

// All three groups are present even when the identity has no row yet, so Authenticate can merge
// into them on a first sign-in.
json Properties(ServerContext& server, const std::string& identity) {
  json out{{"default", json::object()}, {"computed", json::object()}, {"custom", json::object()}};
  server.Db().Query("SELECT default_props, computed_props, custom_props FROM lo_identities WHERE id = ?", {identity},
                    [&](const Row& row) {
                      out["default"] = PropertyObject(row.Text(0));
                      out["computed"] = PropertyObject(row.Text(1));
                      out["custom"] = PropertyObject(row.Text(2));
                    });
  return out;
}

// Signs an identity in and creates it on first use: checks the key, the id and the game session,
// merges the sent properties, then opens a session and answers with tokens and the stored
// properties.
HttpResponse Authenticate(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  json body = JsonBody(request);
  std::string id = Json::String(body, "id");
  // Eight to 128 characters: "abc-1234" passes, while "abc-123" is one too short.
  static const std::regex pattern("^[A-Za-z0-9_-]{8,128}$");
  if (!std::regex_match(id, pattern)) throw ApiError(Grpc::InvalidArgument, "Invalid identity ID.");
  if (server.Options().liveOpsRequiresBackendSession) {
    auto header = request.headers.Get(kBackendTokenHeader);
    std::optional<SessionClaims> session;
    // 7 is the length of "Bearer ". Without that prefix the session stays empty and the sign-in is
    // refused below.
    if (header && header->rfind("Bearer ", 0) == 0) session = server.Sessions().Verify(header->substr(7));
    if (!session || session->userId != id) throw ApiError(Grpc::Unauthenticated, "Identity not authorised");
  }
  // The merge reads the stored properties and writes them back, so both steps share a transaction;
  // otherwise an update between them could be overwritten. For a known identity the conflict
  // clause leaves create_time and the computed properties as they were.
  server.Db().Transaction([&] {
    json current = Properties(server, id);
    server.Db().Execute(
        "INSERT INTO lo_identities (id, default_props, custom_props, create_time) VALUES (?, ?, ?, ?)"
        " ON CONFLICT(id) DO UPDATE SET default_props = excluded.default_props, custom_props = excluded.custom_props",
        {id, Accepted(Json::Member(body, "default"), current["default"]).dump(),
         Accepted(Json::Member(body, "custom"), current["custom"]).dump(), NowSeconds()});
  });
  // Each sign-in opens its own session. The row must exist before the tokens are used, since Check
  // refuses a session id it cannot find.
  std::string sessionId = NewUuid();
  server.Db().Execute("INSERT INTO lo_sessions (id, identity) VALUES (?, ?)", {sessionId, id});
  json answer = Pair(server, id, sessionId);
  // Read again after the merge, so the answer shows what was kept and not what was sent.
  answer["properties"] = Properties(server, id);
  return JsonResponse(200, answer.dump());
}

HttpResponse Refresh(ServerContext& server, Request& request) {
  RequireApiKey(server, request);
  json body = JsonBody(request);
  auto claims = Check(server, Json::String(body, "refresh_token"), "liveops-refresh");
  if (!claims) throw ApiError(Grpc::Unauthenticated, "Refresh token invalid or expired.");
  std::string id = Json::String(*claims, "iid");
  // The new pair keeps the old session id. No row is added, and revoking that session also ends
  // the tokens refreshed from it.
  json answer = Pair(server, id, Json::String(*claims, "sid"));
  answer["properties"] = Properties(server, id);
  return JsonResponse(200, answer.dump());
}

HttpResponse GetProperties(ServerContext& server, Request& request) {
  return JsonResponse(200, Properties(server, RequireIdentity(server, request)).dump());
}

// A PUT here merges instead of replacing: with {"a":"1","b":"2"} stored, a "default" group of
// {"b":"3"} leaves {"a":"1","b":"3"}. Computed properties cannot be set by the caller.
HttpResponse UpdateProperties(ServerContext& server, Request& request) {
  std::string id = RequireIdentity(server, request);
  json body = JsonBody(request);
  server.Db().Transaction([&] {
    json current = Properties(server, id);
    json defaults = body.contains("default") ? Accepted(body["default"], current["default"]) : current["default"];
    json custom = Accepted(Json::Member(body, "custom"), current["custom"]);
    server.Db().Execute("UPDATE lo_identities SET default_props = ?, custom_props = ? WHERE id = ?",
                        {defaults.dump(), custom.dump(), id});
  });
  return JsonResponse(200, "{}");
}

// The catalogue's flags (or the defaults when it names none), then the database's, which win.
std::map<std::string, json> AllFlags(ServerContext& server) {
  std::map<std::string, json> all;
  const json& configured = Json::Member(server.Config("liveops"), "flags");
  // The choice is all or nothing: a catalogue with a "flags" object, even an empty one, replaces
  // the whole default set instead of adding to it.
  const json& flags = configured.is_object() ? configured : DefaultLiveOpsConfig()["flags"];
  for (const auto& [name, flag] : flags.items()) {
    json labels = Json::Member(flag, "labels").is_array() ? flag["labels"] : json::array();
    const json& value = Json::Member(flag, "value");
    // Clients get each value as text, so a catalogue may write plain JSON: true becomes "true",
    // and an object becomes its JSON text.
    all[name] = json{{"value", value.is_string() ? value.get<std::string>() : value.dump()}, {"labels", labels}};
  }
  // A row replaces the whole entry of the same name, labels included. Labels that do not parse to
  // an array become an empty list.
  server.Db().Query("SELECT name, value, labels FROM lo_flags", {}, [&](const Row& row) {
    json labels = json::parse(row.Text(2), nullptr, false);
    all[row.Text(0)] = json{{"value", row.Text(1)}, {"labels", labels.is_array() ? labels : json::array()}};
  });
  return all;
}

// Both filters are optional, and a flag must pass each one given. Names match exactly; for labels
// one in common is enough, so asking for "global" and "beta" finds a flag labelled only "global".
// A flag without labels drops out as soon as labels are asked for.
HttpResponse Flags(ServerContext& server, Request& request) {
  RequireIdentity(server, request);
  auto names = request.QueryAll("names");
  auto labels = request.QueryAll("labels");
  json flags = json::array();
  for (const auto& [name, flag] : AllFlags(server)) {
    if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
    const json& flagLabels = flag["labels"];
    if (!labels.empty()) {
      bool any = false;
      for (const auto& label : flagLabels) any = any || std::find(labels.begin(), labels.end(), label) != labels.end();
      if (!any) continue;
    }
    flags.push_back(json{{"name", name}, {"value", flag["value"]}, {"condition_changed", false}, {"labels", flagLabels}});
  }
  return JsonResponse(200, json{{"flags", flags}}.dump());
}

// Lists the caller's inbox in pages. The cursor is simply the number of messages to skip, written
// as text.
HttpResponse Messages(ServerContext& server, Request& request) {
  std::string id = RequireIdentity(server, request);
  // Runs before the query so that posts it adds to the inbox are already in this answer.
  DeliverWelcomePosts(server, id);
  int limit = 100;
  std::int64_t offset = 0;
  // The conversions throw both for text that is no number and for one too large; either becomes an
  // invalid-argument answer.
  try {
    if (auto text = request.Query("limit")) limit = std::stoi(*text);
    if (auto text = request.Query("cursor"); text && !text->empty()) offset = std::stoll(*text);
  } catch (...) {
    throw ApiError(Grpc::InvalidArgument, "Invalid limit or cursor.");
  }
  if (limit < 1 || limit > 1000 || offset < 0) throw ApiError(Grpc::InvalidArgument, "Invalid limit or cursor.");
  bool forward = request.Query("forward").value_or("true") != "false";
  json messages = json::array();
  // A sort direction cannot be bound as a parameter, so it is joined into the SQL; it is one of
  // these two constants and never the caller's text. The rowid settles equal send times, which
  // keeps the order steady from page to page.
  std::string order = forward ? "ASC" : "DESC";
  server.Db().Query(
      "SELECT id, title, text, image_url, metadata, schedule_id, send_time, create_time, update_time, read_time,"
      " consume_time FROM lo_messages WHERE identity = ? ORDER BY send_time " + order + ", rowid " + order + " LIMIT ? OFFSET ?",
      {id, static_cast<std::int64_t>(limit + 1), offset}, [&](const Row& row) {
        messages.push_back(json{{"id", row.Text(0)},
                                {"title", row.Text(1)},
                                {"text", row.Text(2)},
                                {"image_url", row.Text(3)},
                                {"metadata", PropertyObject(row.Text(4))},
                                {"schedule_id", row.Text(5)},
                                {"send_time", std::to_string(row.Int(6))},
                                {"create_time", std::to_string(row.Int(7))},
                                {"update_time", std::to_string(row.Int(8))}});
        // An unread post has no read time: zero values are left out of the message.
        if (row.Int(9) > 0) messages.back()["read_time"] = std::to_string(row.Int(9));
        if (row.Int(10) > 0) messages.back()["consume_time"] = std::to_string(row.Int(10));
      });
  json answer = json::object();
  // The query asked for one row above the limit to learn whether more follow. With limit 100 and
  // offset 0, a 101st row is dropped and next_cursor becomes "100".
  if (messages.size() > static_cast<std::size_t>(limit)) {
    messages.erase(messages.end() - 1);
    answer["next_cursor"] = std::to_string(offset + limit);
  }
  // Clamped at the start: offset 50 with limit 100 gives "0", not a negative cursor.
  if (offset > 0) answer["prev_cursor"] = std::to_string(std::max<std::int64_t>(0, offset - limit));
  answer["messages"] = messages;
  return JsonResponse(200, answer.dump());
}

std::int64_t TimeField(const json& body, const char* key) {
  // A number out of range is refused, not converted; other forms keep the lenient reading.
  if (Json::Member(body, key).is_number() && !Json::CheckedInt(body, key))
    throw ApiError(Grpc::InvalidArgument, "Invalid time.");
  std::int64_t value = Json::Int(body, key);
  if (value < 0) throw ApiError(Grpc::InvalidArgument, "Invalid time.");
  return value;
}

// Marks a message read or consumed. A time of 0 keeps the stored one, so either can be set alone;
// update_time moves in both cases.
HttpResponse UpdateMessage(ServerContext& server, Request& request) {
  std::string id = RequireIdentity(server, request);
  json body = JsonBody(request);
  std::int64_t consume = TimeField(body, "consume_time"), read = TimeField(body, "read_time");
  // Each time is bound twice, once for the test and once for the value, so the parameter list must
  // follow the order of the question marks.
  int changed = server.Db().Execute(
      "UPDATE lo_messages SET consume_time = CASE WHEN ? > 0 THEN ? ELSE consume_time END,"
      " read_time = CASE WHEN ? > 0 THEN ? ELSE read_time END, update_time = ? WHERE id = ? AND identity = ?",
      {consume, consume, read, read, NowSeconds(), request.params.at("id"), id});
  // A message of another identity matches no row, so it is answered just like an unknown id.
  if (changed == 0) throw ApiError(Grpc::NotFound, "Message not found.");
  return JsonResponse(200, "{}");
}

// Removes the row for good. Deleting the same message a second time answers not found.
HttpResponse DeleteMessage(ServerContext& server, Request& request) {
  std::string id = RequireIdentity(server, request);
  int changed = server.Db().Execute("DELETE FROM lo_messages WHERE id = ? AND identity = ?", {request.params.at("id"), id});
  if (changed == 0) throw ApiError(Grpc::NotFound, "Message not found.");
  return JsonResponse(200, "{}");
}

// Events are not stored: the caller's token is checked, the body is read, and the answer is an
// empty object.
HttpResponse Events(ServerContext& server, Request& request) {
  RequireIdentity(server, request);
  JsonBody(request);
  return JsonResponse(200, "{}");
}

}  // namespace

// Each handler is wrapped to fit the router's one-argument form. The wrapper holds the context by
// reference, so the context must outlive the router. The {id} in a path is what the message
// handlers read from the request's params.
void RegisterLiveOpsRoutes(Router& router, ServerContext& server) {
  auto route = [&server](auto handler) { return [&server, handler](Request& request) { return handler(server, request); }; };
  router.Add("POST", "/v1/authenticate", route(Authenticate));
  router.Add("POST", "/v1/authenticate/refresh", route(Refresh));
  router.Add("GET", "/v1/properties", route(GetProperties));
  router.Add("PUT", "/v1/properties", route(UpdateProperties));
  router.Add("GET", "/v1/flag", route(Flags));
  router.Add("GET", "/v1/message", route(Messages));
  router.Add("PUT", "/v1/message/{id}", route(UpdateMessage));
  router.Add("DELETE", "/v1/message/{id}", route(DeleteMessage));
  router.Add("POST", "/v1/event", route(Events));
}

}  // namespace Server
