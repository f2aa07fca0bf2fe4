// Direct messages between players: RPC_SEND_NOTIFICATION delivers one notification to the
// target's sockets (and keeps it when persistent). The sender is the session's player, never
// one the payload names, and the codes the back-end itself speaks with (friend notices at 0
// and below, challenges and tiers at 101 to 104) and its friend-removal subject cannot be sent
// by a player. A player who blocked the sender hears nothing from them; the sender is not told.

#include <algorithm>
#include <cctype>

#include "platform/net/JsonRead.hpp"
#include "server/accounts/Users.hpp"
#include "server/http/ApiError.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxSubject = 128, kMaxPairs = 32, kMaxContentBytes = 16 * 1024;

bool Reserved(std::int64_t code) { return code <= 0 || (code >= 101 && code <= 104); }

// The back-end's own friend-removal notice, which the game reads under any letter case.
bool ReservedSubject(const std::string& subject) {
  static const std::string kRemoval = "deletefriends";
  return subject.size() == kRemoval.size() &&
         std::equal(subject.begin(), subject.end(), kRemoval.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string SendNotification(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  const std::string target = Json::String(payload, "target_user_id");
  if (target.empty()) throw ApiError(Grpc::InvalidArgument, "target_user_id is required");
  auto code = Json::CheckedInt(payload, "code");
  if (!code || Reserved(*code) || *code > 100000) throw ApiError(Grpc::InvalidArgument, "code is not one a player may send");
  Notification notification;
  notification.subject = Json::String(payload, "subject");
  if (notification.subject.size() > kMaxSubject) throw ApiError(Grpc::InvalidArgument, "subject is too long");
  if (ReservedSubject(notification.subject)) throw ApiError(Grpc::InvalidArgument, "subject is not one a player may send");
  const json& pairs = Json::Member(payload, "content");
  if (!pairs.is_null() && !pairs.is_array()) throw ApiError(Grpc::InvalidArgument, "content is invalid");
  if (pairs.size() > kMaxPairs) throw ApiError(Grpc::InvalidArgument, "content is too long");
  for (const auto& pair : pairs) {
    if (!pair.is_object()) throw ApiError(Grpc::InvalidArgument, "content is invalid");
    std::string key = Json::String(pair, "key");
    if (key.empty()) throw ApiError(Grpc::InvalidArgument, "content is invalid");
    notification.content[key] = Json::String(pair, "value");
  }
  if (notification.content.dump().size() > kMaxContentBytes) throw ApiError(Grpc::InvalidArgument, "content is too long");
  if (!Users::Find(call.server.Db(), "id", target)) throw ApiError(Grpc::NotFound, "Target user does not exist.");
  if (call.server.Db().QueryInt("SELECT 1 FROM friends WHERE user_id = ? AND other_id = ? AND state = 3",
                                {target, call.session.userId}))
    return "{}";
  notification.code = static_cast<int>(*code);
  notification.senderId = call.session.userId;
  notification.persistent = Json::Bool(payload, "persistent");
  call.server.Notify(target, notification);
  return "{}";
}

}  // namespace

void RegisterNotificationProcedures(ProcedureTable& table) { table.Add("RPC_SEND_NOTIFICATION", SendNotification); }

}  // namespace Server
