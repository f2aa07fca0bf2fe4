/*
 * Keeps device tokens and their account bindings in SQL tables and turns a composed push into one
 * service call per bound token. UpdateToken and UpdateBindings both settle ownership through
 * OwnerOf before writing, inside one transaction, and both end up binding the caller. Deliver
 * later reads those bindings by game and account, and drops tokens the service turns down.
 * StorePushData stands apart: it files a JSON blob under the session's user in its own table.
 * RegisterPushProcedures supplies the schema all of them rely on.
 */
#include "server/social/PushRegistrations.hpp"

#include <algorithm>

#include "server/social/PushTemplates.hpp"

#include "platform/net/JsonRead.hpp"
#include "server/accounts/Users.hpp"
#include "server/http/ApiError.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/procedures/ProcedureTable.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace Push {

namespace {

// Text lengths are in bytes and inclusive: a 256-byte value passes and 257 is refused.
// kMaxBindings counts the ids a request names, before the caller is added to them.
constexpr std::size_t kMaxToken = 4096, kMaxText = 256, kMaxBindings = 16;

// Refuses an overlong value instead of cutting it, since a shortened token would name a different
// device. Emptiness is left to the callers, as some fields are optional.
std::string Text(const json& data, const char* key, std::size_t most = kMaxText) {
  std::string value = Json::String(data, key);
  if (value.size() > most) throw PushRefusal{"INVALID_ARGUMENT", std::string(key) + " is too long"};
  return value;
}

// The back-end user of a game account; empty when there is none.
std::string BackendUserOf(Database& db, const std::string& accountId) {
  auto user = Users::Find(db, "custom_id", accountId);
  return user ? user->id : std::string();
}

// Takes the "en" entry, else the first one in the object's key order: with "fr" and "de" present,
// "de" is used. Templates that are no object, or an empty one, give empty text.
std::string LanguageText(const json& templates, const char* key) {
  const json* chosen = nullptr;
  if (templates.is_object() && templates.contains("en")) chosen = &templates["en"];
  else if (templates.is_object() && !templates.empty()) chosen = &templates.begin().value();
  return chosen ? Json::String(*chosen, key) : std::string();
}

}  // namespace

// The same non-empty account passes without a lookup, so it needs no back-end user. Two different
// accounts each need one, because devices are listed by user id.
bool SharesDevice(ServerContext& server, const std::string& accountA, const std::string& accountB) {
  if (accountA.empty() || accountB.empty()) return false;
  if (accountA == accountB) return true;
  Database& db = server.Db();
  const std::string a = BackendUserOf(db, accountA), b = BackendUserOf(db, accountB);
  if (a.empty() || b.empty()) return false;
  return db.QueryInt("SELECT 1 FROM devices x JOIN devices y ON x.vendor_id = y.vendor_id WHERE x.user_id = ? AND y.user_id = ?",
                     {a, b})
      .has_value();
}

namespace {

// The account a token belongs to: the one that registered it first. Another account on the
// same device may use it too, but only for its own pushes.
std::optional<std::string> OwnerOf(ServerContext& server, const std::string& token, const std::string& caller) {
  auto owner = server.Db().QueryText("SELECT account_id FROM fcm_tokens WHERE token = ?", {token});
  if (owner && !SharesDevice(server, *owner, caller))
    throw PushRefusal{"PERMISSION_DENIED", "The token is registered to another player."};
  // Empty means nobody has registered the token yet. A caller who merely shares the device gets
  // the owner's id back, so callers must still compare it with their own before changing the
  // token's row.
  return owner;
}

// The primary key covers all three columns, so binding again changes nothing and raises no
// conflict.
void Bind(Database& db, const std::string& game, const std::string& token, const std::string& account) {
  db.Execute("INSERT OR IGNORE INTO fcm_bindings (game, token, account_id) VALUES (?, ?, ?)", {game, token, account});
}

}  // namespace

json UpdateToken(ServerContext& server, const std::string& caller, const json& data) {
  const std::string token = Text(data, "fcm_token", kMaxToken);
  const std::string game = Text(data, "prefix");
  if (token.empty() || game.empty()) throw PushRefusal{"INVALID_ARGUMENT", "fcm_token and prefix are required"};
  Database& db = server.Db();
  db.Transaction([&] {
    auto owner = OwnerOf(server, token, caller);
    // The update leaves account_id alone, so a refresh never moves ownership. For an account that
    // only shares the device the row stays untouched and just the binding below is added.
    if (!owner || *owner == caller)
      db.Execute(
          "INSERT INTO fcm_tokens (token, account_id, game, vendor_id, app_version, language, update_time)"
          " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(token) DO UPDATE SET game = excluded.game,"
          " vendor_id = excluded.vendor_id, app_version = excluded.app_version, language = excluded.language,"
          " update_time = excluded.update_time",
          {token, caller, game, Text(data, "vendor_id"), Text(data, "app_version"), Text(data, "language"), NowSeconds()});
    Bind(db, game, token, caller);
  });
  return json{{"response", "ok"}, {"code", 200}};
}

json UpdateBindings(ServerContext& server, const std::string& caller, const json& data) {
  const std::string token = Text(data, "fcm_token", kMaxToken);
  const std::string game = Text(data, "game");
  const json& ids = Json::Member(data, "canonical_ids");
  // An empty canonical_ids array is accepted; from the owner it drops every binding but their own
  // for this game.
  if (token.empty() || game.empty() || !ids.is_array() || ids.size() > kMaxBindings)
    throw PushRefusal{"INVALID_ARGUMENT", "fcm_token, game and canonical_ids are required"};
  std::vector<std::string> bound, refused;
  Database& db = server.Db();
  db.Transaction([&] {
    auto owner = OwnerOf(server, token, caller);
    // Columns not given here take the schema's empty defaults until UpdateToken fills them. A
    // token already registered keeps its row as it is.
    if (!owner)
      db.Execute("INSERT INTO fcm_tokens (token, account_id, game, update_time) VALUES (?, ?, ?, ?)",
                 {token, caller, game, NowSeconds()});
    // The caller comes first, so their own binding can't land in the list to remove, and the
    // answer loop can start at index 1. Say owner A names B and C while A, B and D are bound: D is
    // removed, B is reported bound and C refused.
    std::vector<std::string> named{caller};
    for (const json& id : ids)
      if (id.is_string() && !id.get<std::string>().empty()) named.push_back(id.get<std::string>());
    // Only the token's owner lets go of the accounts no longer on its device.
    if (!owner || *owner == caller) {
      // Collected first and deleted afterwards, so the table isn't changed while its rows are
      // being read.
      std::vector<std::string> gone;
      db.Query("SELECT account_id FROM fcm_bindings WHERE game = ? AND token = ?", {game, token}, [&](const Row& row) {
        if (std::find(named.begin(), named.end(), row.Text(0)) == named.end()) gone.push_back(row.Text(0));
      });
      for (const auto& account : gone)
        db.Execute("DELETE FROM fcm_bindings WHERE game = ? AND token = ? AND account_id = ?", {game, token, account});
    }
    Bind(db, game, token, caller);
    // Every account binds itself, from its own session; one named here keeps a binding it made.
    for (std::size_t i = 1; i < named.size(); ++i) {
      const std::string& account = named[i];
      // A caller who names themselves appears in neither list.
      if (account == caller) continue;
      const bool own = db.QueryInt("SELECT 1 FROM fcm_bindings WHERE game = ? AND token = ? AND account_id = ?",
                                   {game, token, account})
                           .has_value();
      (own ? bound : refused).push_back(account);
    }
  });
  return json{{"response", "ok"}, {"code", 200}, {"bound", bound}, {"refused", refused}};
}

int Deliver(ServerContext& server, const std::string& receiverAccountId, const std::string& game,
            const json& templates, const json& data) {
  // The list is complete before any sending, so deleting bindings in the loop below can't disturb
  // the query.
  std::vector<std::string> tokens;
  server.Db().Query("SELECT token FROM fcm_bindings WHERE game = ? AND account_id = ?", {game, receiverAccountId},
                    [&](const Row& row) { tokens.push_back(row.Text(0)); });
  if (!server.Options().pushService) return 0;
  PushDelivery push;
  push.title = LanguageText(templates, "title");
  push.body = LanguageText(templates, "body");
  // Data values go out as strings: text stays unquoted, anything else becomes its JSON form, so 7
  // turns into "7".
  if (data.is_object())
    for (const auto& [key, value] : data.items()) push.data[key] = value.is_string() ? value.get<std::string>() : value.dump();
  int delivered = 0;
  for (const std::string& token : tokens) {
    push.token = token;
    if (server.Options().pushService(push)) {
      ++delivered;
    } else {
      // The push service knows no such device any more: the token is forgotten.
      server.Db().Execute("DELETE FROM fcm_bindings WHERE token = ?", {token});
      // This also ends its ownership, so whichever account registers the token next becomes the
      // owner.
      server.Db().Execute("DELETE FROM fcm_tokens WHERE token = ?", {token});
    }
  }
  return delivered;
}

}  // namespace Push

namespace {

// A device's push registration for the session's player and the game it names.
std::string StorePushData(ProcedureCall& call, const std::string& text) {
  // Held in a named local because data below may refer into it.
  json payload = Payload(text);
  const json& data = Json::Member(payload, "pushData");
  if (!data.is_object() || data.dump().size() > 8192) throw ApiError(Grpc::InvalidArgument, "pushData is required");
  const std::string game = Json::String(data, "gameName");
  if (game.empty() || game.size() > 128) throw ApiError(Grpc::InvalidArgument, "gameName is required");
  // One row per user and game; a later call replaces the data.
  call.server.Db().Execute(
      "INSERT INTO push_data (user_id, game_name, data, update_time) VALUES (?, ?, ?, ?)"
      " ON CONFLICT(user_id, game_name) DO UPDATE SET data = excluded.data, update_time = excluded.update_time",
      {call.session.userId, game, data.dump(), NowSeconds()});
  return "{}";
}

}  // namespace

// The extra index serves Deliver, which looks up by game and account, while the primary key puts
// token between them. The catalogue added last is the default for the "push_templates" config that
// Compose reads.
void RegisterPushProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS push_data (user_id TEXT NOT NULL, game_name TEXT NOT NULL, data TEXT NOT NULL,"
      " update_time INTEGER NOT NULL, PRIMARY KEY (user_id, game_name));"
      "CREATE TABLE IF NOT EXISTS fcm_tokens (token TEXT PRIMARY KEY, account_id TEXT NOT NULL, game TEXT NOT NULL,"
      " vendor_id TEXT NOT NULL DEFAULT '', app_version TEXT NOT NULL DEFAULT '', language TEXT NOT NULL DEFAULT '',"
      " update_time INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS fcm_bindings (game TEXT NOT NULL, token TEXT NOT NULL, account_id TEXT NOT NULL,"
      " PRIMARY KEY (game, token, account_id));"
      "CREATE INDEX IF NOT EXISTS fcm_bindings_account ON fcm_bindings(game, account_id);");
  table.Add("RPC_STORE_PUSH_DATA", StorePushData);
  table.AddDefaultCatalogue("push_templates", Push::kDefaultPushTemplates);
}

}  // namespace Server
