/*
 * Runs the socket side of the back-end: connections, online status, parties and procedure calls. A
 * frame goes from its listener's queue through Received and Dispatch to a handler, which changes
 * the shared maps under m_mutex and only queues its replies in `out`. Once the lock is released,
 * RaiseDepartures tells the listeners who left a party, and then Flush sends what was queued.
 * Sockets are closed and written to outside the lock throughout. HubLife counts the work in
 * progress, so that the hub's destructor can wait for other threads.
 */
#include "server/http/RealtimeHub.hpp"

#include <deque>

#include "platform/engine/core/Console.hpp"
#include "platform/net/Base64.hpp"
#include "platform/net/JsonRead.hpp"
#include "platform/tasks/ThreadPool.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/MessageBounds.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

// Whether the hub still stands, and how much of its work runs. Work holds it, not the hub:
// the last piece of work may be what lets the server (and the hub) go, and must then neither
// wait for itself nor touch the hub after.
struct HubLife {
  // Null once End has run; Enter and Alive read it under the mutex to learn whether the hub still
  // stands.
  RealtimeHub* hub;
  std::mutex mutex;
  std::condition_variable done;
  // Counts entries, not threads: work nested inside other work on the same thread adds one more.
  int working = 0;

  // Runs `work` with the hub, here or on the pool; nothing once the hub is gone.
  bool Run(const std::function<void(RealtimeHub&)>& work) {
    // Filled by Enter when an owner is known. Holding it from here until Work has finished keeps
    // the server from ending halfway through.
    std::shared_ptr<void> server;
    if (!Enter(server)) return false;
    Work(work, std::move(server));
    return true;
  }
  // Work waiting in the pool when the hub ends is dropped, not waited for: the thread that
  // ends the hub may be the one the pool would have run it on.
  void Schedule(std::shared_ptr<HubLife> self, std::function<void(RealtimeHub&)> work) {
    if (!Alive()) return;
    auto run = [self = std::move(self), work = std::move(work)] { self->Run(work); };
    // A pool that has shut down (the process is ending) refuses work: it runs here then.
    if (!Quillarc::Framework::ThreadPool::QueueUserWorkItem(run)) run();
  }
  bool Alive() {
    std::lock_guard lock(mutex);
    return hub != nullptr;
  }
  // The server the hub is part of: work holds it while it runs, so the server's last
  // reference (a socket's, which holds its transport) goes after the work, not inside it.
  void Hold(std::weak_ptr<void> server) {
    std::lock_guard lock(mutex);
    // The first live server stays the owner, so calling this for each new socket changes nothing
    // after the first time.
    if (owned || server.expired()) return;
    owner = std::move(server);
    // Kept apart from `owner`, because an expired weak_ptr looks like one that was never set.
    // Enter must refuse work in the first case and allow it in the second.
    owned = true;
  }
  // For the hub's destructor: waits for the work of other threads, then takes the hub away.
  // The work this thread is in (the hub may end inside it, nested too) is not waited for.
  void End() {
    std::unique_lock lock(mutex);
    // If this thread is two levels deep and another thread is in one piece of work, `working` is 3
    // and the wait ends at 2. Waiting for 0 would block for ever, as this thread's own levels
    // cannot leave while it waits.
    const int own = t_inside == this ? t_depth : 0;
    done.wait(lock, [&] { return working == own; });
    hub = nullptr;
  }

 private:
  // A server already on its way out takes no more work: what the hub uses may be gone.
  bool Enter(std::shared_ptr<void>& server) {
    std::lock_guard lock(mutex);
    if (!hub) return false;
    // With no owner set, work runs without a server reference. With one set, failing to lock it
    // means that the server's destruction has begun.
    if (owned && !(server = owner.lock())) return false;
    ++working;
    return true;
  }
  // The server is let go (which may end it, and the hub) once the work has left.
  void Work(const std::function<void(RealtimeHub&)>& work, std::shared_ptr<void> server) {
    // Saved and put back afterwards, so that nested work, even of another hub, leaves the thread's
    // record as it found it.
    HubLife* outer = t_inside;
    const int outerDepth = t_depth;
    // Entering the same hub again goes one deeper; work for a different hub starts counting at 1.
    t_depth = outer == this ? t_depth + 1 : 1;
    t_inside = this;
    try {
      // Read without the lock: Enter has counted this work, and End does not clear the pointer
      // while another thread's work is still counted.
      work(*hub);
    } catch (const std::exception& e) {
      // The error stops here, so the count below is still taken back and a failing piece of work
      // does not stall End.
      Platform::Console::LogError(std::string("[Server] Socket work failed: ") + e.what());
    }
    t_inside = outer;
    t_depth = outerDepth;
    {
      std::lock_guard lock(mutex);
      --working;
      // Every leaving wakes the end: a hub ending inside its own work waits for the others to
      // leave, not for none to be left, and a wake-up only at none left never came.
      done.notify_all();
    }
    // Must come after the lock is released and the count lowered: dropping the last reference can
    // run the hub's destructor, whose End takes the same mutex and waits on the same count.
    server.reset();
  }
  static inline thread_local HubLife* t_inside = nullptr;
  static inline thread_local int t_depth = 0;  // how deep this thread is in t_inside's work
  std::weak_ptr<void> owner;
  bool owned = false;
};

namespace {

// Takes a socket's frames off its I/O thread: they queue here in arrival order and one pool
// task at a time works through them. A client that sends faster than it is served is cut off
// once maxQueued frames wait, instead of queueing without end.
class SocketListener final : public Platform::Net::IWebSocketListener,
                             public std::enable_shared_from_this<SocketListener> {
 public:
  SocketListener(std::shared_ptr<HubLife> life, std::string sessionId, std::weak_ptr<Platform::Net::IWebSocket> socket,
                 std::size_t maxQueued)
      : m_life(std::move(life)), m_sessionId(std::move(sessionId)), m_socket(std::move(socket)), m_maxQueued(maxQueued) {}

  // Called for each incoming text frame; it only queues, so the calling thread is not held up by
  // the handling. The frame that finds the queue full is dropped and the socket closed.
  void OnText(std::string text) override {
    {
      std::lock_guard lock(m_mutex);
      if (m_queue.size() < m_maxQueued) {
        m_queue.push_back(std::move(text));
        // A drain is already under way and will reach this frame. A second one could handle frames
        // of the same socket side by side and out of order.
        if (m_draining) return;
        m_draining = true;
        m_life->Schedule(m_life, [self = shared_from_this()](RealtimeHub& hub) { self->Drain(hub); });
        return;
      }
    }
    Platform::Console::LogWarning("[Server] Socket: a client sent faster than it was served and was cut off");
    // Reached only after the queue's lock is released, so a close that calls back into this
    // listener does not meet a held mutex.
    if (auto socket = m_socket.lock()) socket->Close(1008, "too many messages waiting");
  }
  void OnClosed(int, std::string) override {
    // Runs at once on the calling thread, which is why capturing by reference is sound. Nothing
    // happens if the hub has already gone.
    m_life->Run([&](RealtimeHub& hub) { hub.Closed(m_sessionId); });
  }

 private:
  // A few frames per turn, so that a busy socket lets the others' work in between.
  void Drain(RealtimeHub& hub) {
    // With 40 frames waiting, three tasks handle 16, 16 and 8; the third then finds the queue
    // empty and clears m_draining.
    for (int turn = 0; turn < 16; ++turn) {
      std::string text;
      {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty()) {
          // Cleared under the same lock that saw the queue empty. Otherwise a frame arriving in
          // between could see a drain still running and be left with nobody to handle it.
          m_draining = false;
          return;
        }
        text = std::move(m_queue.front());
        m_queue.pop_front();
      }
      hub.Received(m_sessionId, text);
      // The frame's sends may have let the last of the server go, the hub with it.
      if (!m_life->Alive()) return;
    }
    // m_draining stays true across the hand-over, so frames arriving meanwhile queue up without
    // starting a second drain.
    m_life->Schedule(m_life, [self = shared_from_this()](RealtimeHub& next) { self->Drain(next); });
  }

  std::shared_ptr<HubLife> m_life;
  std::string m_sessionId;
  // Weak, so that the listener does not keep its own socket alive; the owning reference is the one
  // in the hub's m_connections.
  std::weak_ptr<Platform::Net::IWebSocket> m_socket;
  std::size_t m_maxQueued;
  std::mutex m_mutex;
  std::deque<std::string> m_queue;
  bool m_draining = false;
};

// The vendor's ids are "<uuid>.<node>"; ours name the one node there is.
constexpr const char* kNode = ".aerorig";

// The username is not compared, so a presence sent by a client matches on its two ids alone. Two
// sockets of one user are different presences.
bool SamePresence(const json& a, const json& b) {
  return Json::String(a, "session_id") == Json::String(b, "session_id") &&
         Json::String(a, "user_id") == Json::String(b, "user_id");
}

// Handed to the InvokeEach calls to report what a listener threw; rethrowing is how the message is
// got out of an exception_ptr.
void LogHandlerFault(std::exception_ptr fault) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[Server] A socket listener failed: ") + e.what());
  }
}

}  // namespace

json RealtimeHub::Presence(const Connection& connection) {
  return json{{"user_id", connection.info.userId},
              {"session_id", connection.info.sessionId},
              {"username", connection.info.username}};
}

// Acknowledges a request that has no result to return. The cid is written even when empty, whereas
// Error leaves an empty one out.
RealtimeHub::Envelope RealtimeHub::Answer(const std::string& cid) { return json{{"cid", cid}}; }

RealtimeHub::Envelope RealtimeHub::Error(const std::string& cid, int code, const std::string& message) {
  json envelope{{"error", {{"code", code}, {"message", message}, {"context", json::object()}}}};
  if (!cid.empty()) envelope["cid"] = cid;
  return envelope;
}

// Registers the connection before returning its listener, so the first frame already finds its
// session in the maps. Followers hear of the newcomer only if it chose to appear online.
std::shared_ptr<Platform::Net::IWebSocketListener> RealtimeHub::Open(std::shared_ptr<Platform::Net::IWebSocket> socket,
                                                                     const SessionClaims& session, bool appearOnline,
                                                                     std::string lang) {
  Connection connection;
  connection.info = SocketInfo{NewUuid(), session.userId, session.username, appearOnline};
  connection.session = session;
  // Taken before the strong reference moves into the connection, since `socket` is empty after
  // that.
  std::weak_ptr<Platform::Net::IWebSocket> weakSocket = socket;
  connection.socket = std::move(socket);
  // A copy, because `connection` is moved into the map and the stored entry may be gone by the
  // time the listeners are called without the lock.
  SocketInfo info = connection.info;
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    // One user may have several sockets, each with an entry here. Each session id in m_byUser must
    // also be in m_connections: lookups use at(), which throws on a missing one.
    m_byUser.emplace(info.userId, info.sessionId);
    auto& stored = m_connections.emplace(info.sessionId, std::move(connection)).first->second;
    if (appearOnline) StatusChanged(stored, false, out);
  }
  Flush(out);
  m_opened.InvokeEach(LogHandlerFault, info);
  return std::make_shared<SocketListener>(m_life, info.sessionId, std::move(weakSocket),
                                          m_server.Options().maxQueuedSocketMessages);
}

RealtimeHub::RealtimeHub(ServerContext& server) : m_server(server), m_life(std::make_shared<HubLife>()) {
  m_life->hub = this;
}

// Runs before any member is destroyed, so other threads' work still finds the maps and the mutex
// intact while End waits for it.
RealtimeHub::~RealtimeHub() { m_life->End(); }

void RealtimeHub::HoldServer(std::weak_ptr<void> server) { m_life->Hold(std::move(server)); }

// Takes a socket out of its parties, its join requests and both maps, telling those who remain. A
// second call for the same session finds nothing and returns.
void RealtimeHub::Closed(const std::string& sessionId) {
  std::vector<Outgoing> out;
  SocketInfo info;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end()) return;
    Connection& connection = it->second;
    info = connection.info;
    // Walks a copy, as LeaveParty erases from connection.parties and would invalidate the
    // iterator.
    for (const auto& partyId : std::set<std::string>(connection.parties))
      if (auto party = m_parties.find(partyId); party != m_parties.end()) LeaveParty(connection, party->second, out);
    DropJoinRequests(connection);
    // Comes while the entry still exists: the event is built from the connection's user, session
    // and status.
    if (connection.info.appearOnline) StatusChanged(connection, true, out);
    auto range = m_byUser.equal_range(info.userId);
    for (auto u = range.first; u != range.second; ++u)
      if (u->second == sessionId) {
        // Only this socket's entry goes; the user's other sockets keep theirs.
        m_byUser.erase(u);
        break;
      }
    // Last of the map changes, since `connection` refers into this entry.
    m_connections.erase(it);
  }
  RaiseDepartures();
  Flush(out);
  // What hears of closes may wait for the store's writer (the presence board marks the player
  // offline): on the pool, not on the I/O thread that saw the close.
  m_life->Schedule(m_life, [info](RealtimeHub& hub) { hub.m_closed.InvokeEach(LogHandlerFault, info); });
}

// Both callers ask this with the hub's lock held. A token that expires at this very second already
// counts as ended.
bool RealtimeHub::Ended(const Connection& connection) const {
  return connection.session.expiresAt <= NowSeconds() || m_server.Sessions().IsRevoked(connection.session.sessionId);
}

// False also for a session that is not known. The connection stays in the maps here; Closed
// removes it once the close is reported.
bool RealtimeHub::CloseIfEnded(const std::string& sessionId) {
  std::shared_ptr<Platform::Net::IWebSocket> socket;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end() || !Ended(it->second)) return false;
    // The copied pointer keeps the socket alive after the lock is released, so Close can run
    // without it.
    socket = it->second.socket;
  }
  socket->Close(4001, "session ended");
  return true;
}

void RealtimeHub::Received(const std::string& sessionId, const std::string& text) {
  // Asked for every frame, because a token can expire or be revoked long after the socket was
  // opened with it.
  if (CloseIfEnded(sessionId)) return;
  std::vector<Outgoing> out;
  Dispatch(sessionId, text, out);
  // Before the sends: they may let the last of the server go, the hub with it.
  RaiseDepartures();
  Flush(out);
}

// Refuses what is too big, too deep or no object, then sends procedure calls one way and
// everything else to Handle. Replies are only added to `out`; Received sends them.
void RealtimeHub::Dispatch(const std::string& sessionId, const std::string& text, std::vector<Outgoing>& out) {
  // Bounded before anything is built from it: values are copied and written recursively.
  if (text.size() > m_server.Options().maxSocketMessageBytes || !NestsWithin(text)) {
    Platform::Console::LogWarning("[Server] Socket: a frame too large or too deeply nested was refused");
    // Answered to its request when it names one, so the caller fails at once instead of timing out.
    out.push_back({sessionId, Error(TopLevelCid(text), SocketError::BadInput, "Message too large or too deeply nested.")});
    return;
  }
  // The false argument makes malformed text come back as a discarded value instead of an
  // exception.
  auto envelope = json::parse(text, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) {
    Platform::Console::LogWarning("[Server] Socket: a frame that is no JSON object was refused");
    out.push_back({sessionId, Error("", SocketError::UnrecognizedPayload, "Could not unmarshal message.")});
    return;
  }
  std::string cid = Json::String(envelope, "cid");
  // A message the handlers cannot read is answered; the socket goes on either way.
  try {
    // Returns before the lock below is taken. An "rpc" whose body is no object goes on to Handle,
    // which answers that the payload is missing.
    if (const auto& rpc = Json::Member(envelope, "rpc"); rpc.is_object()) return CallProcedure(sessionId, cid, rpc, out);
    std::lock_guard lock(m_mutex);
    Handle(sessionId, envelope, out);
  } catch (const json::exception& e) {
    Platform::Console::LogWarning(std::string("[Server] Socket: a malformed message was refused: ") + e.what());
    // Added after whatever the handler had queued before it failed; those messages are still sent.
    out.push_back({sessionId, Error(cid, SocketError::BadInput, "Invalid message payload.")});
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[Server] Socket: a message failed: ") + e.what());
    out.push_back({sessionId, Error(cid, SocketError::RuntimeException, "Internal error.")});
  }
}

// Only an ApiError is turned into an answer here. Other exceptions pass up to Dispatch, whose
// handlers answer them with a general message.
void RealtimeHub::CallProcedure(const std::string& sessionId, const std::string& cid, const json& rpc,
                                std::vector<Outgoing>& out) {
  // Procedures may push to other sockets: they run without the hub's lock.
  SessionClaims session;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end()) return;
    // A copy, as the connection may be closed while the procedure runs.
    session = it->second.session;
  }
  std::string id = Json::String(rpc, "id");
  std::string payload = Json::String(rpc, "payload");
  json answer;
  try {
    // Taken before the call, so that the wait below covers what the procedure writes.
    const Database::Ticket ticket = m_server.Db().Start();
    std::string result = m_server.CallProcedure(session, id, payload, sessionId);
    // Answered once what it wrote is on disk, as an HTTP call is.
    m_server.Db().WaitDurable(ticket);
    answer = json{{"rpc", {{"id", id}, {"payload", result}}}};
    if (!cid.empty()) answer["cid"] = cid;
  } catch (const ApiError& e) {
    // Tells a missing procedure from one that itself reports NotFound, for instance for a missing
    // record. Only the exact message text separates them, so it must stay the same as where it is
    // thrown.
    int code = e.Code() == Grpc::NotFound && e.what() == std::string("RPC function not found")
                   ? SocketError::RuntimeFunctionNotFound
                   : SocketError::RuntimeFunctionException;
    answer = Error(cid, code, e.what());
  }
  out.push_back({sessionId, std::move(answer)});
}

// Needs m_mutex held, as Dispatch does. The first key other than "cid" decides what the message
// is, and nothing after it is looked at.
void RealtimeHub::Handle(const std::string& sessionId, const Envelope& envelope, std::vector<Outgoing>& out) {
  auto it = m_connections.find(sessionId);
  if (it == m_connections.end()) return;
  Connection& connection = it->second;
  std::string cid = Json::String(envelope, "cid");
  // The JSON library keeps object keys sorted, so with two kinds in one envelope the
  // alphabetically first is handled, whatever order the client wrote them in.
  for (const auto& [kind, body] : envelope.items()) {
    if (kind == "cid") continue;
    // Tested before the body check below, so a ping is answered whatever its body holds.
    if (kind == "ping") {
      json pong{{"pong", json::object()}};
      if (!cid.empty()) pong["cid"] = cid;
      out.push_back({sessionId, std::move(pong)});
      return;
    }
    if (kind == "pong") return;
    if (!body.is_object()) {
      out.push_back({sessionId, Error(cid, SocketError::MissingPayload, "Missing message payload.")});
      return;
    }
    if (kind.rfind("party_", 0) == 0) {
      HandleParty(connection, kind, body, cid, out);
      return;
    }
    if (kind == "status_update") {
      // Any string, even an empty one, makes the socket appear online, including one that was
      // opened hidden. A missing or non-string status takes it offline.
      if (body.contains("status") && body["status"].is_string()) {
        connection.status = body["status"].get<std::string>();
        connection.info.appearOnline = true;
        StatusChanged(connection, false, out);
      } else if (connection.info.appearOnline) {
        // Sent before the status is cleared, so the "leaves" event still carries the last one.
        StatusChanged(connection, true, out);
        connection.status.reset();
        connection.info.appearOnline = false;
      }
      out.push_back({sessionId, Answer(cid)});
      return;
    }
    if (kind == "status_follow") {
      auto ids = Json::List<std::string>(body, "user_ids");
      // Counts only users not followed yet, each once. With 3 followed, a among them, the ids [a,
      // a, b] add one and the total checked is 4.
      std::set<std::string> added;
      for (const auto& id : ids)
        if (!connection.following.contains(id)) added.insert(id);
      // Checked before anything is inserted, so a refused request leaves the followed set as it
      // was.
      if (connection.following.size() + added.size() > m_server.Options().maxFollowsPerSocket) {
        out.push_back({sessionId, Error(cid, SocketError::BadInput, "Too many followed users.")});
        return;
      }
      json presences = json::array();
      // Goes through all the ids, not just the new ones, so following someone again returns their
      // current presence. Users who are not online are left out of the answer.
      for (const auto& id : ids) {
        connection.following.insert(id);
        auto range = m_byUser.equal_range(id);
        for (auto u = range.first; u != range.second; ++u) {
          const Connection& other = m_connections.at(u->second);
          if (!other.info.appearOnline) continue;
          json presence = Presence(other);
          if (other.status) presence["status"] = *other.status;
          presences.push_back(std::move(presence));
        }
      }
      json answer{{"status", {{"presences", presences}}}};
      if (!cid.empty()) answer["cid"] = cid;
      out.push_back({sessionId, std::move(answer)});
      return;
    }
    if (kind == "status_unfollow") {
      for (const auto& id : Json::List<std::string>(body, "user_ids")) connection.following.erase(id);
      out.push_back({sessionId, Answer(cid)});
      return;
    }
    // An unknown kind ends the search and is refused below, as is an envelope that holds nothing
    // but a cid.
    break;
  }
  Platform::Console::LogWarning("[Server] Socket: an envelope of no known kind was refused");
  out.push_back({sessionId, Error(cid, SocketError::UnrecognizedPayload, "Unrecognized message.")});
}

// Queues one copy per member and leaves out exceptSession. It reads the member list as it stands,
// so whether a leaving member hears the event depends on calling this before or after the erase.
void RealtimeHub::ToMembers(const PartyState& party, const Envelope& envelope, std::vector<Outgoing>& out,
                            const std::string& exceptSession) {
  for (const auto& member : party.members) {
    std::string session = Json::String(member, "session_id");
    if (session != exceptSession) out.push_back({session, envelope});
  }
}

// Handles all "party_" messages with m_mutex held by the caller. The order of the checks matters:
// creating needs no party, data is relayed without an acknowledgement, joining and leaving are
// open to anyone, and the rest is for the leader.
void RealtimeHub::HandleParty(Connection& connection, const std::string& kind, const json& body,
                              const std::string& cid, std::vector<Outgoing>& out) {
  const std::string& self = connection.info.sessionId;
  json me = Presence(connection);
  auto fail = [&](const std::string& message) { out.push_back({self, Error(cid, SocketError::BadInput, message)}); };

  // Pending requests count along with joined parties, so asking to join many closed parties is
  // bounded too.
  bool roomForAnother = connection.parties.size() + connection.requested.size() < m_server.Options().maxPartiesPerSocket;
  if (kind == "party_create") {
    // Checked before it is narrowed: 4294967300 is no party of 4.
    auto maxSize = Json::CheckedInt(body, "max_size");
    if (!maxSize || *maxSize < 1 || *maxSize > 256) return fail("Invalid max size, must be 1-256");
    if (!roomForAnother) return fail("Too many parties");
    // The creator is both leader and first member, so a party is never stored empty.
    PartyState party;
    party.id = NewUuid() + kNode;
    party.open = Json::Bool(body, "open");
    party.hidden = Json::Bool(body, "hidden");
    party.maxSize = static_cast<int>(*maxSize);
    party.label = Json::String(body, "label");
    party.leader = me;
    party.members.push_back(me);
    connection.parties.insert(party.id);
    json record{{"party_id", party.id}, {"open", party.open}, {"hidden", party.hidden}, {"max_size", party.maxSize},
                {"self", me},           {"leader", me},       {"presences", party.members}};
    if (!party.label.empty()) record["label"] = party.label;
    json answer{{"party", record}};
    if (!cid.empty()) answer["cid"] = cid;
    out.push_back({self, std::move(answer)});
    // Queued after the answer, so the client knows the party before it hears of its own arrival in
    // it.
    out.push_back({self, json{{"party_presence_event", {{"party_id", party.id}, {"joins", json::array({me})}}}}});
    // Last, because it moves `party` away; the record and events above have already copied what
    // they need.
    m_parties.emplace(party.id, std::move(party));
    return;
  }

  std::string partyId = Json::String(body, "party_id");
  auto found = m_parties.find(partyId);
  if (kind == "party_data_send") {
    // Only a member may send data to a party.
    if (found == m_parties.end() || !connection.parties.contains(partyId)) return;  // no answer is awaited
    // Decoded only to check it: members receive the sender's original text.
    auto data = Platform::Net::Base64Decode(Json::String(body, "data"));
    if (!data) return fail("Invalid party data");
    json relay{{"party_id", partyId}, {"presence", me}, {"op_code", std::to_string(Json::Int(body, "op_code"))},
               {"data", Json::String(body, "data")}};
    ToMembers(found->second, json{{"party_data", relay}}, out, self);
    return;
  }
  if (found == m_parties.end()) {
    if (kind == "party_join") return fail("Error joining party: party not found");
    return fail("Party not found");
  }
  PartyState& party = found->second;
  // Leadership belongs to one socket. Another socket of the same user does not count as leader.
  bool isLeader = SamePresence(party.leader, me);
  json target = Json::Member(body, "presence");
  auto memberIndex = [&](const json& presence) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < party.members.size(); ++i)
      if (SamePresence(party.members[i], presence)) return static_cast<std::ptrdiff_t>(i);
    return -1;
  };
  // Adds the member on both sides, the party's list and the joiner's own sets, which must agree
  // for a later close to clean up. The joiner gets the full party first, then everyone, the joiner
  // included, gets the "joins" event.
  auto admit = [&](const json& presence) {
    party.members.push_back(presence);
    std::string session = Json::String(presence, "session_id");
    if (auto joiner = m_connections.find(session); joiner != m_connections.end()) {
      joiner->second.parties.insert(party.id);
      joiner->second.requested.erase(party.id);
    }
    json record{{"party_id", party.id}, {"open", party.open},     {"hidden", party.hidden},
                {"max_size", party.maxSize}, {"self", presence}, {"leader", party.leader},
                {"presences", party.members}};
    out.push_back({session, json{{"party", record}}});
    ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"joins", json::array({presence})}}}},
              out);
  };

  if (kind == "party_join") {
    // Joining again is acknowledged without a second entry or event.
    if (memberIndex(me) >= 0) {
      out.push_back({self, Answer(cid)});
      return;
    }
    if (static_cast<int>(party.members.size()) >= party.maxSize) return fail("Error joining party: party full");
    // A request already pending for this party has been counted, so repeating it is allowed even
    // at the limit.
    if (!roomForAnother && !connection.requested.contains(party.id)) return fail("Error joining party: too many parties");
    out.push_back({self, Answer(cid)});
    if (party.open) {
      admit(me);
    } else {
      bool pending = false;
      for (const auto& request : party.requests) pending = pending || SamePresence(request, me);
      // A repeated request is kept once, though the leader is notified again each time.
      if (!pending) party.requests.push_back(me);
      connection.requested.insert(party.id);
      out.push_back({Json::String(party.leader, "session_id"),
                     json{{"party_join_request", {{"party_id", party.id}, {"presences", json::array({me})}}}}});
    }
    return;
  }
  if (kind == "party_leave") {
    if (memberIndex(me) >= 0) {
      // May erase the party when its last member goes, so nothing below uses `party` after this
      // call.
      LeaveParty(connection, party, out);
    } else {
      // For someone who is no member, leaving withdraws a pending request. With none pending it
      // does nothing and is still acknowledged.
      std::erase_if(party.requests, [&](const json& r) { return SamePresence(r, me); });
      connection.requested.erase(party.id);
    }
    out.push_back({self, Answer(cid)});
    return;
  }
  // Everything below is for the leader. Another member who sends an unknown kind gets this
  // refusal, not the one at the end.
  if (!isLeader) return fail("Only the party leader may do this");
  if (kind == "party_promote") {
    auto index = memberIndex(target);
    if (index < 0) return fail("Presence is not a party member");
    // Uses the stored member, not the presence the client sent, so the username comes from the
    // server's own record.
    party.leader = party.members[static_cast<std::size_t>(index)];
    out.push_back({self, Answer(cid)});
    ToMembers(party, json{{"party_leader", {{"party_id", party.id}, {"presence", party.leader}}}}, out);
    return;
  }
  if (kind == "party_accept") {
    auto request = std::find_if(party.requests.begin(), party.requests.end(),
                                [&](const json& r) { return SamePresence(r, target); });
    if (request == party.requests.end()) return fail("Presence has not asked to join");
    // The request stays pending, so the leader can accept it once a place is free.
    if (static_cast<int>(party.members.size()) >= party.maxSize) return fail("Party is full");
    // A request outlives no socket (its close drops it); this guards the party all the same.
    if (!m_connections.contains(Json::String(*request, "session_id"))) {
      party.requests.erase(request);
      return fail("Presence has not asked to join");
    }
    // Copied first, as the erase below invalidates `request` and admit still needs the presence.
    json presence = *request;
    party.requests.erase(request);
    out.push_back({self, Answer(cid)});
    admit(presence);
    return;
  }
  // Does two jobs: it turns down a pending request and removes a member. The acknowledgement is
  // sent even when the target is neither.
  if (kind == "party_remove") {
    const auto before = party.requests.size();
    std::erase_if(party.requests, [&](const json& r) { return SamePresence(r, target); });
    const bool declined = party.requests.size() != before;
    const std::string targetSession = Json::String(target, "session_id");
    if (auto asked = m_connections.find(targetSession); asked != m_connections.end())
      asked->second.requested.erase(party.id);
    auto index = memberIndex(target);
    out.push_back({self, Answer(cid)});
    // A declined request hears that the party is closed to it, rather than waiting for ever.
    if (declined) out.push_back({targetSession, json{{"party_close", {{"party_id", party.id}}}}});
    // A leader who names himself stays in the party; party_leave and party_close are the ways out.
    if (index >= 0 && !SamePresence(target, me)) {
      // A copy, since the erase below would leave a reference pointing at another member or past
      // the end.
      const json removedPresence = party.members[static_cast<std::size_t>(index)];
      std::string session = Json::String(removedPresence, "session_id");
      // Queued before the erase, so the removed member also hears that it is out.
      ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"leaves", json::array({target})}}}}, out);
      party.members.erase(party.members.begin() + index);
      if (auto removed = m_connections.find(session); removed != m_connections.end())
        removed->second.parties.erase(party.id);
      Departed(party, removedPresence);
    }
    return;
  }
  if (kind == "party_close") {
    out.push_back({self, Answer(cid)});
    ToMembers(party, json{{"party_close", {{"party_id", party.id}}}}, out);
    // Each member's connection must forget the party, or its id would keep counting towards that
    // socket's limit.
    for (const auto& member : party.members) {
      if (auto c = m_connections.find(Json::String(member, "session_id")); c != m_connections.end())
        c->second.parties.erase(party.id);
      Departed(party, member);
    }
    for (const auto& request : party.requests)
      if (auto c = m_connections.find(Json::String(request, "session_id")); c != m_connections.end())
        c->second.requested.erase(party.id);
    // Last, as `party` refers into this entry and the loops above still read it.
    m_parties.erase(found);
    return;
  }
  if (kind == "party_join_request_list") {
    json answer{{"party_join_request", {{"party_id", party.id}, {"presences", party.requests}}}};
    if (!cid.empty()) answer["cid"] = cid;
    out.push_back({self, std::move(answer)});
    return;
  }
  Platform::Console::LogWarning("[Server] Socket: a party envelope of no known kind was refused");
  out.push_back({self, Error(cid, SocketError::UnrecognizedPayload, "Unrecognized message.")});
}

// Used both for a leave message and for a closing socket, with the lock held. The party may be
// gone on return.
void RealtimeHub::LeaveParty(Connection& connection, PartyState& party, std::vector<Outgoing>& out) {
  json me = Presence(connection);
  connection.parties.erase(party.id);
  const auto before = party.members.size();
  std::erase_if(party.members, [&](const json& m) { return SamePresence(m, me); });
  // Recorded only when an entry was really removed, so listeners do not hear of someone leaving
  // who was no member.
  if (party.members.size() != before) Departed(party, me);
  std::erase_if(party.requests, [&](const json& r) { return SamePresence(r, me); });
  // The last member takes the party along. Pending requests are first struck from their senders'
  // sets, which frees their places under the limit.
  if (party.members.empty()) {
    for (const auto& request : party.requests)
      if (auto c = m_connections.find(Json::String(request, "session_id")); c != m_connections.end())
        c->second.requested.erase(party.id);
    m_parties.erase(party.id);
    return;
  }
  ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"leaves", json::array({me})}}}}, out);
  if (SamePresence(party.leader, me)) {
    // Members are kept in order of joining: when A leads A, B and C and leaves, B becomes the
    // leader.
    party.leader = party.members.front();
    ToMembers(party, json{{"party_leader", {{"party_id", party.id}, {"presence", party.leader}}}}, out);
  }
}

// Only notes the departure, because the callers hold the hub's lock and the listeners must run
// without it.
void RealtimeHub::Departed(const PartyState& party, const json& presence) {
  m_departures.emplace_back(party.id, Json::String(presence, "user_id"));
}

void RealtimeHub::RaiseDepartures() {
  std::vector<std::pair<std::string, std::string>> departures;
  {
    std::lock_guard lock(m_mutex);
    // Swapping under the lock gives each departure to exactly one caller, which may be another
    // thread than the one that recorded it.
    departures.swap(m_departures);
  }
  for (const auto& [partyId, userId] : departures) m_memberLeft.InvokeEach(LogHandlerFault, partyId, userId);
}

void RealtimeHub::DropJoinRequests(Connection& connection) {
  json me = Presence(connection);
  for (const auto& partyId : connection.requested)
    if (auto party = m_parties.find(partyId); party != m_parties.end())
      std::erase_if(party->second.requests, [&](const json& r) { return SamePresence(r, me); });
  connection.requested.clear();
}

// Tells each connection that follows this user, except the socket that changed. The user's other
// sockets hear of it if they follow their own user.
void RealtimeHub::StatusChanged(const Connection& connection, bool leaving, std::vector<Outgoing>& out) {
  json presence = Presence(connection);
  if (connection.status) presence["status"] = *connection.status;
  json event{{"status_presence_event", {{leaving ? "leaves" : "joins", json::array({presence})}}}};
  for (const auto& [id, other] : m_connections)
    if (id != connection.info.sessionId && other.following.contains(connection.info.userId))
      out.push_back({id, event});
}

// Must be called without m_mutex, which it takes itself. Messages for sessions that have closed
// since are dropped; the others go out in the order they were queued.
void RealtimeHub::Flush(std::vector<Outgoing>& out) {
  std::vector<std::pair<std::shared_ptr<Platform::Net::IWebSocket>, std::string>> sends;
  {
    std::lock_guard lock(m_mutex);
    for (auto& item : out)
      if (auto it = m_connections.find(item.sessionId); it != m_connections.end())
        sends.emplace_back(it->second.socket, item.envelope.dump());
  }
  // From here on no member of the hub is used: a send, or letting go of the sockets on return, may
  // end the hub.
  for (auto& [socket, text] : sends) socket->SendText(std::move(text));
  out.clear();
}

// Returns how many sockets were handed the message, not how many received it. With three sockets
// of which one has an expired session, that one is closed and the result is 2.
int RealtimeHub::PushToUser(const std::string& userId, const json& envelope) {
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> sockets, ended;
  {
    std::lock_guard lock(m_mutex);
    auto range = m_byUser.equal_range(userId);
    for (auto u = range.first; u != range.second; ++u) {
      const Connection& connection = m_connections.at(u->second);
      (Ended(connection) ? ended : sockets).push_back(connection.socket);
    }
  }
  for (auto& socket : ended) socket->Close(4001, "session ended");
  std::string text = envelope.dump();
  for (auto& socket : sockets) socket->SendText(text);
  return static_cast<int>(sockets.size());
}

// False when the session is unknown or has just been closed as ended; true means only that the
// text was passed to the socket.
bool RealtimeHub::PushToSocket(const std::string& sessionId, const json& envelope) {
  if (CloseIfEnded(sessionId)) return false;
  std::shared_ptr<Platform::Net::IWebSocket> socket;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end()) return false;
    socket = it->second.socket;
  }
  socket->SendText(envelope.dump());
  return true;
}

std::vector<SocketInfo> RealtimeHub::SocketsOf(const std::string& userId) const {
  std::vector<SocketInfo> out;
  std::lock_guard lock(m_mutex);
  auto range = m_byUser.equal_range(userId);
  for (auto u = range.first; u != range.second; ++u) out.push_back(m_connections.at(u->second).info);
  return out;
}

// An unknown party gives nullopt. Members are listed per socket, so a user who joined from two
// appears twice.
std::optional<std::vector<std::string>> RealtimeHub::PartyMembers(const std::string& partyId) const {
  std::lock_guard lock(m_mutex);
  auto party = m_parties.find(partyId);
  if (party == m_parties.end()) return std::nullopt;
  std::vector<std::string> users;
  for (const auto& member : party->second.members) users.push_back(Json::String(member, "user_id"));
  return users;
}

// Looks through the parties of all the user's sockets. Asked about the same user twice, it is true
// as soon as that user is in any party.
bool RealtimeHub::ShareAParty(const std::string& userId, const std::string& otherUserId) const {
  std::lock_guard lock(m_mutex);
  auto range = m_byUser.equal_range(userId);
  for (auto u = range.first; u != range.second; ++u)
    for (const auto& partyId : m_connections.at(u->second).parties)
      if (auto party = m_parties.find(partyId); party != m_parties.end())
        for (const auto& member : party->second.members)
          if (Json::String(member, "user_id") == otherUserId) return true;
  return false;
}

std::vector<std::string> RealtimeHub::PartyMatesOf(const std::string& userId) const {
  std::lock_guard lock(m_mutex);
  // A set, so someone met in two parties, or there with two sockets, is returned once.
  std::set<std::string> mates;
  auto range = m_byUser.equal_range(userId);
  for (auto u = range.first; u != range.second; ++u)
    for (const std::string& partyId : m_connections.at(u->second).parties)
      if (auto party = m_parties.find(partyId); party != m_parties.end())
        for (const auto& member : party->second.members)
          if (Json::String(member, "user_id") != userId) mates.insert(Json::String(member, "user_id"));
  return {mates.begin(), mates.end()};
}

std::size_t RealtimeHub::SocketCount() const {
  std::lock_guard lock(m_mutex);
  return m_connections.size();
}

// Only asks the sockets to close; the maps are cleaned up by Closed as each close is reported.
void RealtimeHub::CloseUser(const std::string& userId, const std::string& reason) {
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> sockets;
  {
    std::lock_guard lock(m_mutex);
    auto range = m_byUser.equal_range(userId);
    for (auto u = range.first; u != range.second; ++u) sockets.push_back(m_connections.at(u->second).socket);
  }
  for (auto& socket : sockets) socket->Close(4001, reason);
}

void RealtimeHub::HoldReading(const std::string& userId, bool hold) {
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> sockets;
  {
    std::lock_guard lock(m_mutex);
    auto range = m_byUser.equal_range(userId);
    for (auto u = range.first; u != range.second; ++u) sockets.push_back(m_connections.at(u->second).socket);
  }
  for (auto& socket : sockets) socket->HoldReading(hold);
}

// Takes the token's session id, not the socket's id that keys m_connections, hence the walk over
// all connections. Several sockets opened with one token are all closed.
void RealtimeHub::CloseSession(const std::string& tokenSessionId, const std::string& reason) {
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> sockets;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, connection] : m_connections)
      if (connection.session.sessionId == tokenSessionId) sockets.push_back(connection.socket);
  }
  for (auto& socket : sockets) socket->Close(4001, reason);
}

}  // namespace Server
