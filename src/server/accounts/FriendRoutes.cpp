// Friends (the /v2/friend surface): states 0 friends, 1 invitation sent, 2 invitation
// received, 3 blocked, always of the caller's own list. Every change tells the other side.

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/accounts/Auth.hpp"
#include "server/store/Crypto.hpp"
#include "server/http/Routes.hpp"
#include "server/accounts/Users.hpp"

namespace Server {

using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// These numbers are stored in the friends table, returned by List and accepted as its filter, so
// renumbering them would change the meaning of existing rows and answers.
constexpr int kFriend = 0, kInviteSent = 1, kInviteReceived = 2, kBlocked = 3;

// A pair of users has up to two rows, one for each direction. No row gives an empty optional,
// which equals none of the state constants, so callers can compare without testing for it first.
std::optional<int> State(Database& db, const std::string& user, const std::string& other) {
  auto state = db.QueryInt("SELECT state FROM friends WHERE user_id = ? AND other_id = ?", {user, other});
  if (!state) return std::nullopt;
  return static_cast<int>(*state);
}

// Writes one direction only, replacing any earlier state. A change that concerns both sides needs
// a second call with the ids swapped, in the same transaction.
void SetState(Database& db, const std::string& user, const std::string& other, int state) {
  db.Execute(
      "INSERT INTO friends (user_id, other_id, state, update_time) VALUES (?, ?, ?, ?)"
      " ON CONFLICT(user_id, other_id) DO UPDATE SET state = excluded.state, update_time = excluded.update_time",
      {user, other, static_cast<std::int64_t>(state), NowSeconds()});
}

void Remove(Database& db, const std::string& user, const std::string& other) {
  db.Execute("DELETE FROM friends WHERE user_id = ? AND other_id = ?", {user, other});
}

// The ids a request names, by id or user name; unknown ones and the caller are dropped.
std::vector<UserRecord> Targets(ServerContext& server, const Request& request, const std::string& self) {
  std::vector<UserRecord> out;
  auto add = [&](std::optional<UserRecord> user) {
    // Dropping the caller here keeps anyone from having a friend row with themselves.
    if (!user || user->id == self) return;
    // Someone named twice, or by both id and user name, is handled once.
    for (const auto& known : out)
      if (known.id == user->id) return;
    out.push_back(std::move(*user));
  };
  for (const auto& id : request.QueryAll("ids")) add(Users::Find(server.Db(), "id", id));
  for (const auto& name : request.QueryAll("usernames")) add(Users::Find(server.Db(), "username", name));
  // Only a request that names nobody is an error. One that names only unknown users gives an empty
  // list, and the calling route then answers 200 without changing anything.
  if (out.empty() && request.QueryAll("ids").empty() && request.QueryAll("usernames").empty())
    throw ApiError(Grpc::InvalidArgument, "Specify at least one ID or username.");
  return out;
}

HttpResponse List(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  int limit = 100;
  if (auto text = request.Query("limit")) {
    try {
      // std::stoi throws both for text that is no number and for a number too large for int;
      // either way the client gets the same answer as for a limit out of range.
      limit = std::stoi(*text);
    } catch (...) {
      throw ApiError(Grpc::InvalidArgument, "Invalid limit - limit must be between 1 and 1000.");
    }
  }
  if (limit < 1 || limit > 1000) throw ApiError(Grpc::InvalidArgument, "Invalid limit - limit must be between 1 and 1000.");
  std::optional<std::int64_t> state;
  // An empty state parameter counts as no filter. The exact comparison with four digits means the
  // conversion below cannot fail.
  if (auto text = request.Query("state"); text && !text->empty()) {
    if (*text != "0" && *text != "1" && *text != "2" && *text != "3")
      throw ApiError(Grpc::InvalidArgument, "Invalid state - state must be 0-3.");
    state = std::stoi(*text);
  }
  // The cursor is the offset into the list ordered by other user id.
  std::int64_t offset = 0;
  if (auto cursor = request.Query("cursor"); cursor && !cursor->empty()) {
    try {
      offset = std::stoll(*cursor);
    } catch (...) {
      throw ApiError(Grpc::InvalidArgument, "Malformed cursor was used.");
    }
    if (offset < 0) throw ApiError(Grpc::InvalidArgument, "Malformed cursor was used.");
  }
  // Rows are gathered first and the users looked up afterwards, so no lookup runs inside the
  // query's row callback.
  std::vector<std::pair<std::string, std::pair<int, std::int64_t>>> edges;
  // The state is bound twice: when it is NULL the first test holds for every row and nothing is
  // filtered. One row more than the limit is fetched to learn whether another page follows.
  server.Db().Query(
      "SELECT other_id, state, update_time FROM friends WHERE user_id = ? AND (? IS NULL OR state = ?)"
      " ORDER BY other_id LIMIT ? OFFSET ?",
      {session.userId, state ? SqlValue(*state) : SqlValue(nullptr), state ? SqlValue(*state) : SqlValue(nullptr),
       static_cast<std::int64_t>(limit + 1), offset},
      [&](const Row& row) { edges.push_back({row.Text(0), {static_cast<int>(row.Int(1)), row.Int(2)}}); });
  json friends = json::array();
  for (std::size_t i = 0; i < edges.size() && i < static_cast<std::size_t>(limit); ++i) {
    auto user = Users::Find(server.Db(), "id", edges[i].first);
    // A friend whose account is not found is left out, so a page may hold fewer entries than the
    // limit even when more follow.
    if (!user) continue;
    bool online = !server.Realtime().SocketsOf(user->id).empty();
    friends.push_back(json{{"user", Users::ApiUser(*user, online)},
                           {"state", edges[i].second.first},
                           {"update_time", Rfc3339(edges[i].second.second)}});
  }
  json answer{{"friends", friends}};
  // With limit 100 and offset 0, 101 rows fetched means the cursor is "100", and the next page
  // starts with the row held back here. The cursor counts rows, not entries shown, so skipped
  // users do not shift it.
  if (edges.size() > static_cast<std::size_t>(limit)) answer["cursor"] = std::to_string(offset + limit);
  return JsonResponse(200, answer.dump());
}

HttpResponse Add(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  Database& db = server.Db();
  for (const auto& other : Targets(server, request, session.userId)) {
    std::optional<int> notice;  // the code the other side is told
    // Both directions are read and written in one transaction so the two rows cannot disagree. The
    // notice is only chosen inside and is sent afterwards, once the change is stored.
    db.Transaction([&] {
      auto mine = State(db, session.userId, other.id);
      auto theirs = State(db, other.id, session.userId);
      if (theirs == kBlocked || mine == kBlocked) return;  // blocked either way: nothing changes
      // Repeating a request changes nothing and sends no second notice.
      if (mine == kFriend || mine == kInviteSent) return;
      // Adding someone who has already invited the caller accepts the invitation. If A adds B, A's
      // row becomes 1 and B's 2, and B is told -2; when B then adds A, both rows become 0 and A is
      // told -3.
      if (mine == kInviteReceived) {
        SetState(db, session.userId, other.id, kFriend);
        SetState(db, other.id, session.userId, kFriend);
        notice = -3;
      } else {
        // All four states have been dealt with above, so the caller has no row for the other user
        // at this point.
        SetState(db, session.userId, other.id, kInviteSent);
        SetState(db, other.id, session.userId, kInviteReceived);
        notice = -2;
      }
    });
    if (notice)
      server.Notify(other.id, Notification{*notice == -2 ? "Friend request received" : "Friend request accepted",
                                           json{{"username", session.username}}, *notice, session.userId, true});
  }
  return JsonResponse(200, "{}");
}

HttpResponse Delete(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  Database& db = server.Db();
  for (const auto& other : Targets(server, request, session.userId)) {
    bool wasFriendship = false;
    db.Transaction([&] {
      // Both states must be read before the rows go, as they decide whether a notice is due and
      // whether the other side's row stays.
      auto mine = State(db, session.userId, other.id);
      auto theirs = State(db, other.id, session.userId);
      // A request declined or withdrawn was no friendship: nobody is told of a removal.
      wasFriendship = mine == kFriend && theirs == kFriend;
      // This row goes whatever its state, so deleting is also how a caller lifts a block of their
      // own.
      Remove(db, session.userId, other.id);
      // A block the other side set stays theirs.
      if (theirs != kBlocked) Remove(db, other.id, session.userId);
    });
    if (wasFriendship)
      server.Notify(other.id, Notification{"DeleteFriends", json{{"user_id", session.userId}}, 1, session.userId, false});
  }
  return JsonResponse(200, "{}");
}

HttpResponse Block(ServerContext& server, Request& request) {
  SessionClaims session = Auth::RequireSession(server, request);
  Database& db = server.Db();
  for (const auto& other : Targets(server, request, session.userId)) {
    db.Transaction([&] {
      // Replaces whatever the caller's row held, friendship and invitation included, or creates it
      // if there was none.
      SetState(db, session.userId, other.id, kBlocked);
      // The other side's row is removed unless it is a block of their own. When both have blocked
      // each other, one lifting theirs leaves the other's in force. No notice is sent for a block.
      if (State(db, other.id, session.userId) != kBlocked) Remove(db, other.id, session.userId);
    });
  }
  return JsonResponse(200, "{}");
}

}  // namespace

void RegisterFriendRoutes(Router& router, ServerContext& server) {
  // The handlers keep a reference to the server, so it must live as long as the router can call
  // them.
  auto route = [&server](auto handler) { return [&server, handler](Request& request) { return handler(server, request); }; };
  router.Add("GET", "/v2/friend", route(List));
  router.Add("POST", "/v2/friend", route(Add));
  router.Add("DELETE", "/v2/friend", route(Delete));
  router.Add("POST", "/v2/friend/block", route(Block));
}

}  // namespace Server
