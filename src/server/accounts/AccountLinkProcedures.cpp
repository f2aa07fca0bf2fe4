// Procedures that translate between a player's ids (the services account id, which is the
// back-end custom id; the back-end user id; external link ids), the cross-app account id, and
// per-game play time. The acting user is always the session's: ids in a payload that name
// another player are only ever looked up, never acted for.

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"
#include "server/accounts/Users.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// More link ids than a page holds are refused rather than worked through.
constexpr std::size_t kMaxLinkIds = 100;
constexpr std::size_t kMaxGames = 100;

json Payload(const std::string& text) {
  auto payload = json::parse(text.empty() ? "{}" : text, nullptr, false);
  if (payload.is_discarded() || !payload.is_object())
    throw ApiError(Grpc::InvalidArgument, "Invalid payload");
  return payload;
}

// A link type is one of four: anything else (1e300 included) is refused before it is narrowed.
int LinkType(const json& holder) {
  if (!holder.contains("type")) return 0;
  auto type = Json::CheckedInt(holder, "type");
  if (!type || *type < 0 || *type > 3) throw ApiError(Grpc::InvalidArgument, "Invalid link type");
  return static_cast<int>(*type);
}

// The back-end user a link id names: 0 custom id, 3 a device's vendor id (the account it was
// registered with first), 1 and 2 the platform ids the game never links.
std::optional<std::string> UserOfLinkId(Database& db, int type, const std::string& linkId) {
  if (linkId.empty()) return std::nullopt;
  switch (type) {
    case 0:
      if (auto user = Users::Find(db, "custom_id", linkId)) return user->id;
      return std::nullopt;
    case 3:
      return db.QueryText("SELECT user_id FROM devices WHERE vendor_id = ? ORDER BY added_time LIMIT 1",
                          {linkId});
    default:
      return db.QueryText("SELECT user_id FROM link_ids WHERE type = ? AND link_id = ?",
                          {static_cast<std::int64_t>(type), linkId});
  }
}

json NakamaIdAnswer(const std::optional<std::string>& userId) {
  return userId ? json{{"nakama_id", *userId}} : json::object();
}

// RPC_ID_GET_NAKAMA_IDS_FROM_LINK_IDS: the entries found, each with the link id it answers.
std::string NakamaIdsFromLinkIds(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const json& ids = Json::Member(payload, "link_ids");
  if (!ids.is_array()) throw ApiError(Grpc::InvalidArgument, "link_ids is required");
  if (ids.size() > kMaxLinkIds) throw ApiError(Grpc::InvalidArgument, "Too many link ids");
  json found = json::array();
  for (const json& id : ids) {
    std::string linkId = Json::String(id, "link_id");
    int type = LinkType(id);
    if (auto user = UserOfLinkId(call.server.Db(), type, linkId))
      found.push_back({{"linkId", {{"link_id", linkId}, {"type", type}}}, {"nakama_id", *user}});
  }
  return json{{"link_ids", found}, {"cursor", ""}}.dump();
}

std::string QueryNakamaId(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  return NakamaIdAnswer(UserOfLinkId(call.server.Db(), 0, Json::String(payload, "custom_id"))).dump();
}

std::string QueryNakamaIdFromLinkId(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  auto user = UserOfLinkId(call.server.Db(), LinkType(payload),
                           Json::String(payload, "query_id"));
  return NakamaIdAnswer(user).dump();
}

std::string IsExistingEmailAccount(ProcedureCall& call, const std::string& text) {
  std::string email = Json::String(Payload(text), "email");
  for (auto& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool existing = !email.empty() && Users::Find(call.server.Db(), "email", email).has_value();
  return json{{"isExisting", existing}}.dump();
}

// The cross-app account id is the caller's own: set for the caller, answered for the caller.
// Other players' accounts are never listed, whatever id is named.
json AccountData(Database& db, const std::string& userId) {
  json data{{"nakamaIds", json::array({userId})}};
  if (auto id = db.QueryText("SELECT tessarine_id FROM ql_ids WHERE user_id = ?", {userId}))
    data["tessarineId"] = *id;
  return data;
}

std::string GetQlId(ProcedureCall& call, const std::string&) {
  return AccountData(call.server.Db(), call.session.userId).dump();
}

std::string SetQlId(ProcedureCall& call, const std::string& text) {
  std::string id = Json::String(Json::Member(Payload(text), "data"), "tessarineId");
  if (id.empty() || id.size() > 128) throw ApiError(Grpc::InvalidArgument, "tessarineId is required");
  call.server.Db().Execute(
      "INSERT INTO ql_ids (user_id, tessarine_id) VALUES (?, ?)"
      " ON CONFLICT(user_id) DO UPDATE SET tessarine_id = excluded.tessarine_id",
      {call.session.userId, id});
  return AccountData(call.server.Db(), call.session.userId).dump();
}

// Searching every account by its keys is for the maker's support tools, not for players.
std::string FindAccount(ProcedureCall&, const std::string&) {
  throw ApiError(Grpc::PermissionDenied, "Not allowed");
}

// RPC_ID_SET_METADATA replaces the caller's play time per game; RPC_ID_ADD_METADATA adds to it.
std::string WriteGames(ProcedureCall& call, const std::string& text, bool accumulate) {
  json payload = Payload(text);
  const json& games = Json::Member(payload, "games");
  if (!games.is_array() || games.size() > kMaxGames)
    throw ApiError(Grpc::InvalidArgument, "games is required");
  Database& db = call.server.Db();
  db.Transaction([&] {
    for (const json& game : games) {
      std::string name = Json::String(game, "game_name");
      if (name.empty() || name.size() > 64) throw ApiError(Grpc::InvalidArgument, "game_name is required");
      const json& played = Json::Member(game, "time_played");
      double time = played.is_number() ? played.get<double>() : 0.0;
      if (!(time >= 0.0 && time < 1e12)) throw ApiError(Grpc::InvalidArgument, "Invalid time_played");
      db.Execute(accumulate
                     ? "INSERT INTO game_metadata (user_id, game_name, time_played) VALUES (?, ?, ?)"
                       " ON CONFLICT(user_id, game_name) DO UPDATE SET time_played = time_played + "
                       "excluded.time_played"
                     : "INSERT INTO game_metadata (user_id, game_name, time_played) VALUES (?, ?, ?)"
                       " ON CONFLICT(user_id, game_name) DO UPDATE SET time_played = excluded.time_played",
                 {call.session.userId, name, time});
    }
  });
  return "{}";
}

}  // namespace

void RegisterAccountLinkProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS link_ids (type INTEGER NOT NULL, link_id TEXT NOT NULL, user_id TEXT NOT "
      "NULL,"
      " PRIMARY KEY (type, link_id));"
      "CREATE TABLE IF NOT EXISTS ql_ids (user_id TEXT PRIMARY KEY, tessarine_id TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS game_metadata (user_id TEXT NOT NULL, game_name TEXT NOT NULL,"
      " time_played REAL NOT NULL, PRIMARY KEY (user_id, game_name));");
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM link_ids WHERE user_id = ?", {userId});
    db.Execute("DELETE FROM ql_ids WHERE user_id = ?", {userId});
    db.Execute("DELETE FROM game_metadata WHERE user_id = ?", {userId});
  });
  table.Add("RPC_ID_GET_NAKAMA_IDS_FROM_LINK_IDS", NakamaIdsFromLinkIds);
  table.Add("RPC_QUERY_NAKAMA_ID", QueryNakamaId);
  table.Add("RPC_QUERY_NAKAMA_ID_FROM_LINK_ID", QueryNakamaIdFromLinkId);
  table.Add("RPC_ID_IS_EXISTING_EMAIL_ACCOUNT", IsExistingEmailAccount);
  table.Add("RPC_FIND_ACCOUNT", FindAccount);
  table.Add("RPC_GET_QL_ID", GetQlId);
  table.Add("RPC_SET_QL_ID", SetQlId);
  table.Add("RPC_ID_SET_METADATA",
            [](ProcedureCall& call, const std::string& text) { return WriteGames(call, text, false); });
  table.Add("RPC_ID_ADD_METADATA",
            [](ProcedureCall& call, const std::string& text) { return WriteGames(call, text, true); });
}

}  // namespace Server
