#pragma once
// The real-time socket's server side: the open socket sessions by user, their parties, status
// follows and pushes. Every envelope of a socket is handled in arrival order, on the thread
// pool as HTTP requests are (never on the I/O threads); a request gets its answer (same cid)
// before any push it causes. A message that cannot be read gets an error envelope and the
// socket goes on. State is kept under one lock; sends are queued on the sockets, never waited
// for.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Event.hpp"
#include "platform/net/IWebSocket.hpp"
#include "server/accounts/SessionTokens.hpp"

namespace Server {

class ServerContext;
struct HubLife;

// One open socket, as other features see it.
struct SocketInfo {
  std::string sessionId;  // also the presence's session_id
  std::string userId;
  std::string username;
  bool appearOnline = false;
};

class RealtimeHub {
 public:
  explicit RealtimeHub(ServerContext& server);
  // Waits for the frames being handled (they use the rest of the server); frames that come
  // later are dropped.
  ~RealtimeHub();
  // The server that owns the hub, when it is shared: the hub's work holds it while it runs.
  void HoldServer(std::weak_ptr<void> server);

  // A socket whose session was checked; returns who hears its frames.
  std::shared_ptr<Platform::Net::IWebSocketListener> Open(std::shared_ptr<Platform::Net::IWebSocket> socket,
                                                          const SessionClaims& session, bool appearOnline,
                                                          std::string lang);

  // Pushes an envelope to every socket of the user; answers how many got it.
  int PushToUser(const std::string& userId, const nlohmann::json& envelope);
  bool PushToSocket(const std::string& sessionId, const nlohmann::json& envelope);
  std::vector<SocketInfo> SocketsOf(const std::string& userId) const;
  // The user ids of a party's members; none when there is no such party.
  std::optional<std::vector<std::string>> PartyMembers(const std::string& partyId) const;
  // Whether the two users are members of one party now.
  bool ShareAParty(const std::string& userId, const std::string& otherUserId) const;
  // The other members of every party the user is in, each once.
  std::vector<std::string> PartyMatesOf(const std::string& userId) const;
  std::size_t SocketCount() const;
  // Closes every socket of the user (deleted account, revoked session).
  void CloseUser(const std::string& userId, const std::string& reason);
  // Closes the sockets opened with tokens of one session (its `tid`): a logout.
  void CloseSession(const std::string& tokenSessionId, const std::string& reason);
  // Stops reading the user's sockets, as a server too busy to take their frames would, until
  // released; their sends back up meanwhile.
  void HoldReading(const std::string& userId, bool hold);

  // Raised with the hub's lock released, on the socket's I/O thread.
  Platform::Event<const SocketInfo&>& SocketOpened() { return m_opened; }
  Platform::Event<const SocketInfo&>& SocketClosed() { return m_closed; }
  // A member left a party, was removed, or the party closed (party id, user id); raised on
  // the thread that handled it, with the hub's lock released.
  Platform::Event<const std::string&, const std::string&>& PartyMemberLeft() { return m_memberLeft; }

  // Handles one frame now, on the calling thread (the sockets' listeners call it on the pool).
  void Received(const std::string& sessionId, const std::string& text);
  void Closed(const std::string& sessionId);

 private:
  struct Connection {
    SocketInfo info;
    SessionClaims session;
    std::shared_ptr<Platform::Net::IWebSocket> socket;
    std::set<std::string> parties;
    std::set<std::string> requested;  // parties asked to join, not yet accepted
    std::set<std::string> following;  // user ids
    std::optional<std::string> status;
  };
  struct PartyState {
    std::string id;
    bool open = true;
    bool hidden = false;
    int maxSize = 0;
    std::string label;
    nlohmann::json leader;
    std::vector<nlohmann::json> members;  // presences, in join order
    std::vector<nlohmann::json> requests;
  };
  using Envelope = nlohmann::json;
  struct Outgoing {
    std::string sessionId;
    Envelope envelope;
  };

  // A socket whose token ran out or whose session was revoked is closed at its next frame
  // or push; true when this one was.
  bool CloseIfEnded(const std::string& sessionId);
  bool Ended(const Connection& connection) const;
  void Dispatch(const std::string& sessionId, const std::string& text, std::vector<Outgoing>& out);
  void CallProcedure(const std::string& sessionId, const std::string& cid, const nlohmann::json& rpc,
                     std::vector<Outgoing>& out);
  void Handle(const std::string& sessionId, const Envelope& envelope, std::vector<Outgoing>& out);
  void HandleParty(Connection& connection, const std::string& kind, const nlohmann::json& body,
                   const std::string& cid, std::vector<Outgoing>& out);
  void LeaveParty(Connection& connection, PartyState& party, std::vector<Outgoing>& out);
  void DropJoinRequests(Connection& connection);
  void ToMembers(const PartyState& party, const Envelope& envelope, std::vector<Outgoing>& out,
                 const std::string& exceptSession = {});
  void StatusChanged(const Connection& connection, bool leaving, std::vector<Outgoing>& out);
  void Flush(std::vector<Outgoing>& out);
  // Under the lock: a member is gone from the party; told once the lock is released.
  void Departed(const PartyState& party, const nlohmann::json& presence);
  void RaiseDepartures();
  static nlohmann::json Presence(const Connection& connection);
  static Envelope Answer(const std::string& cid);
  static Envelope Error(const std::string& cid, int code, const std::string& message);

  ServerContext& m_server;
  mutable std::mutex m_mutex;
  std::unordered_map<std::string, Connection> m_connections;
  std::unordered_multimap<std::string, std::string> m_byUser;  // user id -> session id
  std::unordered_map<std::string, PartyState> m_parties;
  Platform::Event<const SocketInfo&> m_opened;
  Platform::Event<const SocketInfo&> m_closed;
  Platform::Event<const std::string&, const std::string&> m_memberLeft;
  std::vector<std::pair<std::string, std::string>> m_departures;  // party id, user id
  // Shared with the sockets' listeners and their work on the pool, which may outlive the hub.
  std::shared_ptr<HubLife> m_life;
};

// Error codes of the socket's error envelope.
namespace SocketError {
inline constexpr int RuntimeException = 0, UnrecognizedPayload = 1, MissingPayload = 2, BadInput = 3,
                     RuntimeFunctionNotFound = 6, RuntimeFunctionException = 7;
}

}  // namespace Server
