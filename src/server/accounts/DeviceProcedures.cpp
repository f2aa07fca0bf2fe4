// Procedures of sign-in: whose custom id a back-end user has, and the devices an account is
// used on (limited in number by a setting).

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/accounts/Users.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

std::string DeviceId(const json& payload) {
  std::string id = Json::String(payload, "deviceId");
  if (id.empty() || id.size() > 128) throw ApiError(Grpc::InvalidArgument, "deviceId is required");
  return id;
}

// RPC_ID_QUERY_CUSTOM_ID: the payload's user_id is ignored; the caller asks about query_user_id.
// Another user's account id is answered only to someone on that user's friend lists (friends,
// requests either way, blocked): the lists and their notices need it, strangers do not.
std::string QueryCustomId(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string& caller = call.session.userId;
  std::string target = Json::String(payload, "query_user_id");
  if (target.empty()) target = caller;
  if (target != caller &&
      !call.server.Db().QueryInt("SELECT 1 FROM friends WHERE user_id = ? AND other_id = ?", {caller, target}))
    return "{}";
  auto user = Users::Find(call.server.Db(), "id", target);
  if (!user || !user->customId) return "{}";
  return json{{"custom_id", *user->customId}}.dump();
}

std::string AddDevice(ProcedureCall& call, const std::string& text) {
  std::string device = DeviceId(Payload(text));
  Database& db = call.server.Db();
  bool accepted = db.Transaction([&] {
    if (db.QueryInt("SELECT 1 FROM devices WHERE user_id = ? AND vendor_id = ?", {call.session.userId, device}))
      return true;
    auto count = db.QueryInt("SELECT COUNT(*) FROM devices WHERE user_id = ?", {call.session.userId}).value_or(0);
    if (count >= call.server.Options().deviceLimit) return false;
    db.Execute("INSERT INTO devices (user_id, vendor_id, added_time) VALUES (?, ?, ?)",
               {call.session.userId, device, NowSeconds()});
    return true;
  });
  return json{{"canAddDeviceToAccount", accepted}}.dump();
}

std::string RemoveDevice(ProcedureCall& call, const std::string& text) {
  std::string device = DeviceId(Payload(text));
  int removed = call.server.Db().Execute("DELETE FROM devices WHERE user_id = ? AND vendor_id = ?",
                                         {call.session.userId, device});
  return json{{"removed", removed > 0}}.dump();
}

}  // namespace

void RegisterDeviceProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS devices (user_id TEXT NOT NULL, vendor_id TEXT NOT NULL, added_time INTEGER NOT NULL,"
      " PRIMARY KEY (user_id, vendor_id));");
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM devices WHERE user_id = ?", {userId});
  });
  table.Add("RPC_ID_QUERY_CUSTOM_ID", QueryCustomId);
  table.Add("RPC_ID_ADD_DEVICE_TO_ACCOUNT", AddDevice);
  table.Add("RPC_ID_REMOVE_DEVICE_TO_ACCOUNT", RemoveDevice);
}

}  // namespace Server
