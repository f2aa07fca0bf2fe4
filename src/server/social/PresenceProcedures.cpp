// Presence: each player's status, game, platform and sub-state as their heartbeats report
// them, snapshots by account id, and live subscriptions that belong to the socket that asked
// (gone when it closes). A player shows Offline once their last socket has closed or their
// heartbeats have stopped for the timeout; every visible change goes to the sockets that
// follow them as stream data of mode 100, labelled "presence:" and their account id. The
// heartbeat speaks for the session's player only, whatever the payload names. A presence
// (its sub-state names the player's party) is seen only by the player's friends and by the
// members of a party they are in: to anyone else the player is not found, and a follower
// hears of them only while it may see them. An invisible player shows Offline, just as they
// were last seen before they hid: no socket, heartbeat or sub-state of theirs shows meanwhile.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/net/JsonRead.hpp"
#include "server/accounts/Users.hpp"
#include "server/http/ApiError.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

constexpr int kOnline = 1, kOffline = 2, kInvisible = 5;
constexpr std::size_t kMaxSnapshotIds = 100, kMaxSubscribeIds = 500, kMaxIdLength = 128, kMaxTextLength = 64,
                      kMaxSubStateLength = 4096;

struct PresenceRow {
  int status = kOffline;
  std::string activeGame, activePlatform, subState;
  std::int64_t lastSeen = 0;
  bool serverOffline = true;  // set Offline by the server, not by the player

  bool SameSight(const PresenceRow& other) const {
    return status == other.status && activeGame == other.activeGame && activePlatform == other.activePlatform &&
           subState == other.subState;
  }
};

class PresenceBoard : public std::enable_shared_from_this<PresenceBoard> {
 public:
  void Start(ServerContext& server) {
    m_server = &server;
    std::weak_ptr<PresenceBoard> weak = weak_from_this();
    server.Realtime().SocketOpened().Add([weak](const SocketInfo& info) {
      if (auto self = weak.lock()) self->SocketOpened(info);
    });
    server.Realtime().SocketClosed().Add([weak](const SocketInfo& info) {
      if (auto self = weak.lock()) self->SocketClosed(info);
    });
  }

  std::string Heartbeat(ProcedureCall& call, const std::string& text) {
    json payload = Payload(text);
    Sweep();
    auto status = Json::CheckedInt(payload, "user_status").value_or(0);
    if (status < 0 || status > kInvisible) throw ApiError(Grpc::InvalidArgument, "user_status is out of range");
    const std::string& uid = call.session.userId;
    bool changed = Db().Transaction([&] {
      auto before = Read(uid);
      PresenceRow after = before.value_or(PresenceRow{});
      if (status != 0) {
        after.status = static_cast<int>(status);
        after.serverOffline = false;
      } else if (!before || before->serverOffline) {
        // A keep-alive brings back a player the server had marked away; a status they chose stays.
        after.status = kOnline;
        after.serverOffline = false;
      }
      Text(payload, "active_game", kMaxTextLength, after.activeGame);
      Text(payload, "active_platform", kMaxTextLength, after.activePlatform);
      Text(payload, "sub_state", kMaxSubStateLength, after.subState);
      after.lastSeen = NowSeconds();
      Write(uid, after);
      // Hidden, a player shows as they were last seen: no change of theirs is heard, and
      // going hidden reads as going offline.
      const bool wasHidden = before && before->status == kInvisible;
      if (after.status == kInvisible) {
        if (!wasHidden) WriteShown(uid, before.value_or(PresenceRow{}));
        return !wasHidden && before && before->status != kOffline;
      }
      return !before || !before->SameSight(after);
    });
    if (changed) Publish(uid);
    return json{{"ok", true}}.dump();
  }

  std::string Snapshot(ProcedureCall& call, const std::string& text) {
    json payload = Payload(text);
    Sweep();
    auto ids = Json::List<std::string>(payload, "user_ids");
    if (ids.size() > kMaxSnapshotIds) throw ApiError(Grpc::InvalidArgument, "Too many user ids");
    json presence = json::array(), notFound = json::array();
    for (const auto& accountId : ids) {
      auto user = accountId.empty() ? std::nullopt : Users::Find(Db(), "custom_id", accountId);
      if (!user || !MaySee(call.session.userId, user->id)) {
        notFound.push_back(accountId);
        continue;
      }
      presence.push_back(State(*user));
    }
    return json{{"presence", presence}, {"not_found", notFound}}.dump();
  }

  std::string Subscribe(ProcedureCall& call, const std::string& text, bool subscribe) {
    if (call.socketSessionId.empty())
      throw ApiError(Grpc::InvalidArgument, "Presence subscriptions are made over the socket");
    json payload = Payload(text);
    Sweep();
    auto ids = Json::List<std::string>(payload, "user_ids");
    if (ids.size() > kMaxSubscribeIds) throw ApiError(Grpc::InvalidArgument, "Too many user ids");
    for (const auto& id : ids)
      if (id.empty() || id.size() > kMaxIdLength) throw ApiError(Grpc::InvalidArgument, "Invalid user id");
    std::set<std::string> added;
    {
      std::lock_guard lock(m_mutex);
      auto& mine = m_subscriptions[call.socketSessionId];
      m_viewers[call.socketSessionId] = call.session.userId;
      if (subscribe) {
        for (const auto& id : ids)
          if (!mine.contains(id)) added.insert(id);
        if (mine.size() + added.size() > m_server->Options().maxPresenceSubscriptionsPerSocket) {
          if (mine.empty()) m_subscriptions.erase(call.socketSessionId);
          throw ApiError(Grpc::InvalidArgument, "Too many presence subscriptions");
        }
        for (const auto& id : added) {
          mine.insert(id);
          m_watchers[id].insert(call.socketSessionId);
        }
      } else {
        for (const auto& id : ids) Drop(call.socketSessionId, id, mine);
      }
      if (mine.empty()) {
        m_subscriptions.erase(call.socketSessionId);
        m_viewers.erase(call.socketSessionId);
      }
    }
    // A new follower starts from the player's state now, whatever changed since its snapshot.
    for (const auto& id : added)
      if (auto user = Users::Find(Db(), "custom_id", id); user && MaySee(call.session.userId, user->id))
        m_server->Realtime().PushToSocket(call.socketSessionId, Envelope(*user));
    return json{{"ok", true}}.dump();
  }

  static void Forget(Database& db, const std::string& userId) {
    db.Execute("DELETE FROM presence WHERE user_id = ?", {userId});
    db.Execute("DELETE FROM presence_shown WHERE user_id = ?", {userId});
  }

 private:
  Database& Db() { return m_server->Db(); }

  static void Text(const json& payload, const char* key, std::size_t limit, std::string& field) {
    const json& value = Json::Member(payload, key);
    if (value.is_null()) return;
    if (!value.is_string() || value.get_ref<const std::string&>().size() > limit)
      throw ApiError(Grpc::InvalidArgument, std::string(key) + " is invalid");
    field = value.get<std::string>();
  }

  std::optional<PresenceRow> Read(const std::string& uid) {
    std::optional<PresenceRow> row;
    Db().Query(
        "SELECT status, active_game, active_platform, sub_state, last_seen, server_offline FROM presence WHERE user_id = ?",
        {uid}, [&](const Row& r) {
          row = PresenceRow{static_cast<int>(r.Int(0)), r.Text(1), r.Text(2), r.Text(3), r.Int(4), r.Int(5) != 0};
        });
    return row;
  }

  // What others saw of a player when they went hidden.
  void WriteShown(const std::string& uid, const PresenceRow& row) {
    Db().Execute(
        "INSERT INTO presence_shown (user_id, active_game, active_platform, sub_state, last_seen) VALUES (?, ?, ?, ?, ?)"
        " ON CONFLICT(user_id) DO UPDATE SET active_game = excluded.active_game, active_platform = excluded.active_platform,"
        " sub_state = excluded.sub_state, last_seen = excluded.last_seen",
        {uid, row.activeGame, row.activePlatform, row.subState, row.lastSeen});
  }

  PresenceRow Shown(const std::string& uid) {
    PresenceRow shown;
    Db().Query("SELECT active_game, active_platform, sub_state, last_seen FROM presence_shown WHERE user_id = ?", {uid},
               [&](const Row& r) {
                 shown.activeGame = r.Text(0);
                 shown.activePlatform = r.Text(1);
                 shown.subState = r.Text(2);
                 shown.lastSeen = r.Int(3);
               });
    return shown;
  }

  bool Hidden(const std::string& uid) {
    auto row = Read(uid);
    return row && row->status == kInvisible;
  }

  void Write(const std::string& uid, const PresenceRow& row) {
    Db().Execute(
        "INSERT INTO presence (user_id, status, active_game, active_platform, sub_state, last_seen, server_offline)"
        " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET status = excluded.status,"
        " active_game = excluded.active_game, active_platform = excluded.active_platform,"
        " sub_state = excluded.sub_state, last_seen = excluded.last_seen, server_offline = excluded.server_offline",
        {uid, static_cast<std::int64_t>(row.status), row.activeGame, row.activePlatform, row.subState, row.lastSeen,
         static_cast<std::int64_t>(row.serverOffline ? 1 : 0)});
  }

  // What others see of a player; Invisible shows as Offline.
  json State(const UserRecord& user) {
    PresenceRow row = Read(user.id).value_or(PresenceRow{});
    const bool hidden = row.status == kInvisible;
    if (hidden) row = Shown(user.id);
    int shown = hidden ? kOffline : row.status;
    return json{{"user_id", user.customId.value_or("")},
                {"nakama_user_id", user.id},
                {"status", shown},
                {"active_game", row.activeGame},
                {"active_platform", row.activePlatform},
                {"sessions", hidden ? std::int64_t{0} : static_cast<std::int64_t>(m_server->Realtime().SocketsOf(user.id).size())},
                {"last_seen", std::to_string(row.lastSeen)},
                {"sub_state", row.subState},
                {"last_profile_update", std::to_string(user.updateTime)}};
  }

  // The player themselves, their friends (both ways: a block ends it) and whoever shares a
  // party with them, unless the player blocked them.
  bool MaySee(const std::string& viewer, const std::string& uid) {
    if (viewer == uid) return true;
    if (Db().QueryInt("SELECT 1 FROM friends WHERE user_id = ? AND other_id = ? AND state = 3", {uid, viewer})) return false;
    if (m_server->Realtime().ShareAParty(viewer, uid)) return true;
    return Db().QueryInt("SELECT COUNT(*) FROM friends WHERE state = 0 AND ((user_id = ? AND other_id = ?) OR"
                         " (user_id = ? AND other_id = ?))",
                         {viewer, uid, uid, viewer})
               .value_or(0) == 2;
  }

  // Sends the player's presence to every socket that follows them and may see it.
  void Publish(const std::string& uid) {
    auto user = Users::Find(Db(), "id", uid);
    if (!user || !user->customId) return;
    std::vector<std::pair<std::string, std::string>> sockets;  // socket, its player
    {
      std::lock_guard lock(m_mutex);
      if (auto it = m_watchers.find(*user->customId); it != m_watchers.end())
        for (const auto& socket : it->second)
          if (auto viewer = m_viewers.find(socket); viewer != m_viewers.end()) sockets.emplace_back(socket, viewer->second);
    }
    if (sockets.empty()) return;
    json envelope = Envelope(*user);
    for (const auto& [socket, viewer] : sockets)
      if (MaySee(viewer, uid)) m_server->Realtime().PushToSocket(socket, envelope);
  }

  json Envelope(const UserRecord& user) {
    json stream{{"mode", 100}, {"subject", ""}, {"subcontext", ""}, {"label", "presence:" + user.customId.value_or("")}};
    return json{{"stream_data", {{"stream", stream}, {"data", State(user).dump()}, {"reliable", true}}}};
  }

  // Marks Offline whoever stopped sending heartbeats, and tells their followers.
  void Sweep() {
    const std::int64_t cutoff = NowSeconds() - m_server->Options().presenceTimeout.count();
    std::vector<std::string> gone;
    Db().Query("SELECT user_id FROM presence WHERE status != ? AND last_seen < ?", {std::int64_t{kOffline}, cutoff},
               [&](const Row& r) { gone.push_back(r.Text(0)); });
    for (const auto& uid : gone) MarkOffline(uid);
  }

  void MarkOffline(const std::string& uid) {
    bool changed = Db().Transaction([&] {
      auto row = Read(uid);
      if (!row || row->status == kOffline) return false;
      // A hidden player already showed Offline, as they were when they hid.
      const bool wasHidden = row->status == kInvisible;
      PresenceRow offline = wasHidden ? Shown(uid) : *row;
      offline.status = kOffline;
      offline.serverOffline = true;
      Write(uid, offline);
      return !wasHidden;
    });
    if (changed) Publish(uid);
  }

  void SocketOpened(const SocketInfo& info) {
    if (!Hidden(info.userId)) Publish(info.userId);
  }

  void SocketClosed(const SocketInfo& info) {
    {
      std::lock_guard lock(m_mutex);
      if (auto it = m_subscriptions.find(info.sessionId); it != m_subscriptions.end()) {
        for (const auto& id : std::set<std::string>(it->second)) Drop(info.sessionId, id, it->second);
        m_subscriptions.erase(it);
      }
      m_viewers.erase(info.sessionId);
    }
    try {
      if (m_server->Realtime().SocketsOf(info.userId).empty())
        MarkOffline(info.userId);
      else if (!Hidden(info.userId))
        Publish(info.userId);
      Sweep();
    } catch (const std::exception&) {
      // The store is closing with the server; nobody is left to tell.
    }
  }

  // Under the lock.
  void Drop(const std::string& socket, const std::string& id, std::set<std::string>& mine) {
    mine.erase(id);
    if (auto it = m_watchers.find(id); it != m_watchers.end()) {
      it->second.erase(socket);
      if (it->second.empty()) m_watchers.erase(it);
    }
  }

  ServerContext* m_server = nullptr;
  std::mutex m_mutex;
  std::unordered_map<std::string, std::set<std::string>> m_subscriptions;  // socket -> account ids it follows
  std::unordered_map<std::string, std::set<std::string>> m_watchers;       // account id -> sockets following
  std::unordered_map<std::string, std::string> m_viewers;                  // socket -> the back-end user it is
};

}  // namespace

void RegisterPresenceProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS presence (user_id TEXT PRIMARY KEY, status INTEGER NOT NULL,"
      " active_game TEXT NOT NULL DEFAULT '', active_platform TEXT NOT NULL DEFAULT '',"
      " sub_state TEXT NOT NULL DEFAULT '', last_seen INTEGER NOT NULL, server_offline INTEGER NOT NULL DEFAULT 0);"
      "CREATE INDEX IF NOT EXISTS presence_seen ON presence(status, last_seen);"
      "CREATE TABLE IF NOT EXISTS presence_shown (user_id TEXT PRIMARY KEY, active_game TEXT NOT NULL DEFAULT '',"
      " active_platform TEXT NOT NULL DEFAULT '', sub_state TEXT NOT NULL DEFAULT '', last_seen INTEGER NOT NULL);");
  table.OnAccountDeleted(PresenceBoard::Forget);
  auto board = std::make_shared<PresenceBoard>();
  table.OnStart([board](ServerContext& server) { board->Start(server); });
  table.Add("RPC_PRESENCE_HEARTBEAT",
            [board](ProcedureCall& call, const std::string& text) { return board->Heartbeat(call, text); });
  table.Add("RPC_PRESENCE_GET_SNAPSHOT",
            [board](ProcedureCall& call, const std::string& text) { return board->Snapshot(call, text); });
  table.Add("RPC_PRESENCE_SUBSCRIBE",
            [board](ProcedureCall& call, const std::string& text) { return board->Subscribe(call, text, true); });
  table.Add("RPC_PRESENCE_UNSUBSCRIBE",
            [board](ProcedureCall& call, const std::string& text) { return board->Subscribe(call, text, false); });
}

}  // namespace Server
