// Storage objects (the /v2/storage surface): the caller writes only its own objects; it reads
// its own, and others' only where they are public (read permission 2).

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/accounts/Auth.hpp"
#include "server/store/Crypto.hpp"
#include "server/http/Routes.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

constexpr std::size_t kMaxObjects = 100;

// Runs one query per id and answers in the order asked. An object that is not found adds nothing
// and raises no error, so the answer can be shorter than the request; an empty list of ids gives
// an empty list of objects.
HttpResponse Read(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  json body = JsonBody(request);
  const auto& ids = Json::Member(body, "object_ids");
  if (!ids.is_array() || ids.size() > kMaxObjects) throw ApiError(Grpc::InvalidArgument, "Invalid object ids.");
  json objects = json::array();
  for (const auto& id : ids) {
    std::string owner = Json::String(id, "user_id");
    // An empty user_id means the caller's own object.
    if (owner.empty()) owner = session.userId;
    server.Db().Query(
        "SELECT value, version, perm_read, perm_write, create_time, update_time FROM storage"
        " WHERE collection = ? AND key = ? AND user_id = ?",
        {Json::String(id, "collection"), Json::String(id, "key"), owner}, [&](const Row& row) {
          // Column 2 is perm_read. The caller gets its own row whatever the value, even 0; another
          // user's row with 0 or 1 is left out silently, so it looks the same as an object that
          // does not exist.
          if (owner != session.userId && row.Int(2) != 2) return;
          objects.push_back(json{{"collection", Json::String(id, "collection")},
                                 {"key", Json::String(id, "key")},
                                 {"user_id", owner},
                                 {"value", row.Text(0)},
                                 {"version", row.Text(1)},
                                 {"permission_read", row.Int(2)},
                                 {"permission_write", row.Int(3)},
                                 {"create_time", Rfc3339(row.Int(4))},
                                 {"update_time", Rfc3339(row.Int(5))}});
        });
  }
  return JsonResponse(200, json{{"objects", objects}}.dump());
}

HttpResponse Write(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  json body = JsonBody(request);
  const auto& objects = Json::Member(body, "objects");
  if (!objects.is_array() || objects.empty() || objects.size() > kMaxObjects)
    throw ApiError(Grpc::InvalidArgument, "Invalid objects.");
  json acks = json::array();
  Database& db = server.Db();
  // One bad object refuses the whole request: if the third of three throws, the first two writes
  // are undone with it. The transaction also holds the writer from the version check to the
  // upsert, so no other write comes in between.
  db.Transaction([&] {
    for (const auto& object : objects) {
      std::string collection = Json::String(object, "collection");
      std::string key = Json::String(object, "key");
      std::string value = Json::String(object, "value");
      if (collection.empty() || key.empty() || collection.size() > 128 || key.size() > 128)
        throw ApiError(Grpc::InvalidArgument, "Invalid collection or key.");
      // With exceptions off, bad JSON comes back as a discarded value. The parsed form serves only
      // this check; the text is stored as it was sent.
      auto parsed = json::parse(value, nullptr, false);
      if (parsed.is_discarded() || !parsed.is_object())
        throw ApiError(Grpc::InvalidArgument, "Value must be a JSON object.");
      // A permission left out counts as 1. Reading takes 0 to 2, writing 0 or 1.
      auto read = object.contains("permission_read") ? Json::CheckedInt(object, "permission_read") : 1;
      auto write = object.contains("permission_write") ? Json::CheckedInt(object, "permission_write") : 1;
      if (!read || !write || *read < 0 || *read > 2 || *write < 0 || *write > 1)
        throw ApiError(Grpc::InvalidArgument, "Invalid permissions.");
      // Reads inside the transaction, so when a request names the same object twice, the second
      // entry meets the version the first one just wrote.
      auto current = db.QueryText("SELECT version FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
                                  {collection, key, session.userId});
      std::string expected = Json::String(object, "version");
      // An empty version skips the check, "*" demands that no row exists yet, and other text must
      // equal the stored version. With no row, current is empty and differs from any such text, so
      // an update of a missing object is refused too.
      if ((expected == "*" && current) || (!expected.empty() && expected != "*" && current != expected))
        throw ApiError(Grpc::InvalidArgument, "Storage write rejected - version check failed.");
      // The version is the first 32 hex characters of the value's hash: equal text gives an equal
      // version, and a mere change of spacing gives a new one.
      std::string version = Sha256Hex(value).substr(0, 32);
      std::int64_t now = NowSeconds();
      // An overwrite leaves create_time out of its update list, so the row keeps the time of its
      // first insert.
      db.Execute(
          "INSERT INTO storage (collection, key, user_id, value, version, perm_read, perm_write, create_time,"
          " update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(collection, key, user_id) DO UPDATE SET"
          " value = excluded.value, version = excluded.version, perm_read = excluded.perm_read,"
          " perm_write = excluded.perm_write, update_time = excluded.update_time",
          {collection, key, session.userId, value, version, *read, *write, now, now});
      acks.push_back(json{{"collection", collection},
                          {"key", key},
                          {"version", version},
                          {"user_id", session.userId},
                          {"create_time", Rfc3339(now)},
                          {"update_time", Rfc3339(now)}});
    }
  });
  // Reached only after the transaction has returned, so no ack goes out for a write that was
  // undone.
  return JsonResponse(200, json{{"acks", acks}}.dump());
}

}  // namespace

// Both handlers keep a reference to the server, which must outlive the routes.
void RegisterStorageRoutes(Router& router, ServerContext& server) {
  router.Add("POST", "/v2/storage", [&server](Request& r) { return Read(server, r); });
  router.Add("PUT", "/v2/storage", [&server](Request& r) { return Write(server, r); });
}

}  // namespace Server
