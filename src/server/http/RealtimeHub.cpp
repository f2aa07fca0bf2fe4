#include "server/http/RealtimeHub.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/net/Base64.hpp"
#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

class SocketListener final : public Platform::Net::IWebSocketListener {
 public:
  SocketListener(RealtimeHub& hub, std::string sessionId) : m_hub(hub), m_sessionId(std::move(sessionId)) {}
  void OnText(std::string text) override { m_hub.Received(m_sessionId, text); }
  void OnClosed(int, std::string) override { m_hub.Closed(m_sessionId); }

 private:
  RealtimeHub& m_hub;
  std::string m_sessionId;
};

// The vendor's ids are "<uuid>.<node>"; ours name the one node there is.
constexpr const char* kNode = ".aerorig";

bool SamePresence(const json& a, const json& b) {
  return Json::String(a, "session_id") == Json::String(b, "session_id") &&
         Json::String(a, "user_id") == Json::String(b, "user_id");
}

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

RealtimeHub::Envelope RealtimeHub::Answer(const std::string& cid) { return json{{"cid", cid}}; }

RealtimeHub::Envelope RealtimeHub::Error(const std::string& cid, int code, const std::string& message) {
  json envelope{{"error", {{"code", code}, {"message", message}, {"context", json::object()}}}};
  if (!cid.empty()) envelope["cid"] = cid;
  return envelope;
}

std::shared_ptr<Platform::Net::IWebSocketListener> RealtimeHub::Open(std::shared_ptr<Platform::Net::IWebSocket> socket,
                                                                     const SessionClaims& session, bool appearOnline,
                                                                     std::string lang) {
  Connection connection;
  connection.info = SocketInfo{NewUuid(), session.userId, session.username, appearOnline};
  connection.session = session;
  connection.socket = std::move(socket);
  SocketInfo info = connection.info;
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    m_byUser.emplace(info.userId, info.sessionId);
    auto& stored = m_connections.emplace(info.sessionId, std::move(connection)).first->second;
    if (appearOnline) StatusChanged(stored, false, out);
  }
  Flush(out);
  m_opened.InvokeEach(LogHandlerFault, info);
  return std::make_shared<SocketListener>(*this, info.sessionId);
}

void RealtimeHub::Closed(const std::string& sessionId) {
  std::vector<Outgoing> out;
  SocketInfo info;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end()) return;
    Connection& connection = it->second;
    info = connection.info;
    for (const auto& partyId : std::set<std::string>(connection.parties))
      if (auto party = m_parties.find(partyId); party != m_parties.end()) LeaveParty(connection, party->second, out);
    if (connection.info.appearOnline) StatusChanged(connection, true, out);
    auto range = m_byUser.equal_range(info.userId);
    for (auto u = range.first; u != range.second; ++u)
      if (u->second == sessionId) {
        m_byUser.erase(u);
        break;
      }
    m_connections.erase(it);
  }
  Flush(out);
  m_closed.InvokeEach(LogHandlerFault, info);
}

bool RealtimeHub::Ended(const Connection& connection) const {
  return connection.session.expiresAt <= NowSeconds() || m_server.Sessions().IsRevoked(connection.session.sessionId);
}

bool RealtimeHub::CloseIfEnded(const std::string& sessionId) {
  std::shared_ptr<Platform::Net::IWebSocket> socket;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(sessionId);
    if (it == m_connections.end() || !Ended(it->second)) return false;
    socket = it->second.socket;
  }
  socket->Close(4001, "session ended");
  return true;
}

void RealtimeHub::Received(const std::string& sessionId, const std::string& text) {
  if (CloseIfEnded(sessionId)) return;
  auto envelope = json::parse(text, nullptr, false);
  std::vector<Outgoing> out;
  if (envelope.is_discarded() || !envelope.is_object()) {
    Platform::Console::LogWarning("[Server] Socket: a frame that is no JSON object was refused");
    out.push_back({sessionId, Error("", SocketError::UnrecognizedPayload, "Could not unmarshal message.")});
    Flush(out);
    return;
  }
  std::string cid = Json::String(envelope, "cid");
  if (const auto& rpc = Json::Member(envelope, "rpc"); rpc.is_object()) {
    // Procedures may push to other sockets: they run without the hub's lock.
    SessionClaims session;
    {
      std::lock_guard lock(m_mutex);
      auto it = m_connections.find(sessionId);
      if (it == m_connections.end()) return;
      session = it->second.session;
    }
    std::string id = Json::String(rpc, "id");
    std::string payload = Json::String(rpc, "payload");
    json answer;
    try {
      std::string result = m_server.CallProcedure(session, id, payload, sessionId);
      answer = json{{"rpc", {{"id", id}, {"payload", result}}}};
      if (!cid.empty()) answer["cid"] = cid;
    } catch (const ApiError& e) {
      int code = e.Code() == Grpc::NotFound && e.what() == std::string("RPC function not found")
                     ? SocketError::RuntimeFunctionNotFound
                     : SocketError::RuntimeFunctionException;
      answer = Error(cid, code, e.what());
    }
    out.push_back({sessionId, std::move(answer)});
    Flush(out);
    return;
  }
  {
    std::lock_guard lock(m_mutex);
    Handle(sessionId, envelope, out);
  }
  Flush(out);
}

void RealtimeHub::Handle(const std::string& sessionId, const Envelope& envelope, std::vector<Outgoing>& out) {
  auto it = m_connections.find(sessionId);
  if (it == m_connections.end()) return;
  Connection& connection = it->second;
  std::string cid = Json::String(envelope, "cid");
  for (const auto& [kind, body] : envelope.items()) {
    if (kind == "cid") continue;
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
      if (body.contains("status") && body["status"].is_string()) {
        connection.status = body["status"].get<std::string>();
        connection.info.appearOnline = true;
        StatusChanged(connection, false, out);
      } else if (connection.info.appearOnline) {
        StatusChanged(connection, true, out);
        connection.status.reset();
        connection.info.appearOnline = false;
      }
      out.push_back({sessionId, Answer(cid)});
      return;
    }
    if (kind == "status_follow") {
      json presences = json::array();
      for (const auto& id : Json::List<std::string>(body, "user_ids")) {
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
    break;
  }
  Platform::Console::LogWarning("[Server] Socket: an envelope of no known kind was refused");
  out.push_back({sessionId, Error(cid, SocketError::UnrecognizedPayload, "Unrecognized message.")});
}

void RealtimeHub::ToMembers(const PartyState& party, const Envelope& envelope, std::vector<Outgoing>& out,
                            const std::string& exceptSession) {
  for (const auto& member : party.members) {
    std::string session = Json::String(member, "session_id");
    if (session != exceptSession) out.push_back({session, envelope});
  }
}

void RealtimeHub::HandleParty(Connection& connection, const std::string& kind, const json& body,
                              const std::string& cid, std::vector<Outgoing>& out) {
  const std::string& self = connection.info.sessionId;
  json me = Presence(connection);
  auto fail = [&](const std::string& message) { out.push_back({self, Error(cid, SocketError::BadInput, message)}); };

  if (kind == "party_create") {
    int maxSize = static_cast<int>(Json::Int(body, "max_size"));
    if (maxSize < 1 || maxSize > 256) return fail("Invalid max size, must be 1-256");
    PartyState party;
    party.id = NewUuid() + kNode;
    party.open = Json::Bool(body, "open");
    party.hidden = Json::Bool(body, "hidden");
    party.maxSize = maxSize;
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
    out.push_back({self, json{{"party_presence_event", {{"party_id", party.id}, {"joins", json::array({me})}}}}});
    m_parties.emplace(party.id, std::move(party));
    return;
  }

  std::string partyId = Json::String(body, "party_id");
  auto found = m_parties.find(partyId);
  if (kind == "party_data_send") {
    if (found == m_parties.end() || !connection.parties.contains(partyId)) return;  // no answer is awaited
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
  bool isLeader = SamePresence(party.leader, me);
  json target = Json::Member(body, "presence");
  auto memberIndex = [&](const json& presence) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < party.members.size(); ++i)
      if (SamePresence(party.members[i], presence)) return static_cast<std::ptrdiff_t>(i);
    return -1;
  };
  auto admit = [&](const json& presence) {
    party.members.push_back(presence);
    std::string session = Json::String(presence, "session_id");
    if (auto joiner = m_connections.find(session); joiner != m_connections.end()) joiner->second.parties.insert(party.id);
    json record{{"party_id", party.id}, {"open", party.open},     {"hidden", party.hidden},
                {"max_size", party.maxSize}, {"self", presence}, {"leader", party.leader},
                {"presences", party.members}};
    out.push_back({session, json{{"party", record}}});
    ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"joins", json::array({presence})}}}},
              out);
  };

  if (kind == "party_join") {
    if (memberIndex(me) >= 0) {
      out.push_back({self, Answer(cid)});
      return;
    }
    if (static_cast<int>(party.members.size()) >= party.maxSize) return fail("Error joining party: party full");
    out.push_back({self, Answer(cid)});
    if (party.open) {
      admit(me);
    } else {
      bool pending = false;
      for (const auto& request : party.requests) pending = pending || SamePresence(request, me);
      if (!pending) party.requests.push_back(me);
      out.push_back({Json::String(party.leader, "session_id"),
                     json{{"party_join_request", {{"party_id", party.id}, {"presences", json::array({me})}}}}});
    }
    return;
  }
  if (kind == "party_leave") {
    if (memberIndex(me) >= 0) LeaveParty(connection, party, out);
    out.push_back({self, Answer(cid)});
    return;
  }
  if (!isLeader) return fail("Only the party leader may do this");
  if (kind == "party_promote") {
    auto index = memberIndex(target);
    if (index < 0) return fail("Presence is not a party member");
    party.leader = party.members[static_cast<std::size_t>(index)];
    out.push_back({self, Answer(cid)});
    ToMembers(party, json{{"party_leader", {{"party_id", party.id}, {"presence", party.leader}}}}, out);
    return;
  }
  if (kind == "party_accept") {
    auto request = std::find_if(party.requests.begin(), party.requests.end(),
                                [&](const json& r) { return SamePresence(r, target); });
    if (request == party.requests.end()) return fail("Presence has not asked to join");
    if (static_cast<int>(party.members.size()) >= party.maxSize) return fail("Party is full");
    json presence = *request;
    party.requests.erase(request);
    out.push_back({self, Answer(cid)});
    admit(presence);
    return;
  }
  if (kind == "party_remove") {
    std::erase_if(party.requests, [&](const json& r) { return SamePresence(r, target); });
    auto index = memberIndex(target);
    out.push_back({self, Answer(cid)});
    if (index >= 0 && !SamePresence(target, me)) {
      std::string session = Json::String(party.members[static_cast<std::size_t>(index)], "session_id");
      ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"leaves", json::array({target})}}}}, out);
      party.members.erase(party.members.begin() + index);
      if (auto removed = m_connections.find(session); removed != m_connections.end())
        removed->second.parties.erase(party.id);
    }
    return;
  }
  if (kind == "party_close") {
    out.push_back({self, Answer(cid)});
    ToMembers(party, json{{"party_close", {{"party_id", party.id}}}}, out);
    for (const auto& member : party.members)
      if (auto c = m_connections.find(Json::String(member, "session_id")); c != m_connections.end())
        c->second.parties.erase(party.id);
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

void RealtimeHub::LeaveParty(Connection& connection, PartyState& party, std::vector<Outgoing>& out) {
  json me = Presence(connection);
  connection.parties.erase(party.id);
  std::erase_if(party.members, [&](const json& m) { return SamePresence(m, me); });
  std::erase_if(party.requests, [&](const json& r) { return SamePresence(r, me); });
  if (party.members.empty()) {
    m_parties.erase(party.id);
    return;
  }
  ToMembers(party, json{{"party_presence_event", {{"party_id", party.id}, {"leaves", json::array({me})}}}}, out);
  if (SamePresence(party.leader, me)) {
    party.leader = party.members.front();
    ToMembers(party, json{{"party_leader", {{"party_id", party.id}, {"presence", party.leader}}}}, out);
  }
}

void RealtimeHub::StatusChanged(const Connection& connection, bool leaving, std::vector<Outgoing>& out) {
  json presence = Presence(connection);
  if (connection.status) presence["status"] = *connection.status;
  json event{{"status_presence_event", {{leaving ? "leaves" : "joins", json::array({presence})}}}};
  for (const auto& [id, other] : m_connections)
    if (id != connection.info.sessionId && other.following.contains(connection.info.userId))
      out.push_back({id, event});
}

void RealtimeHub::Flush(std::vector<Outgoing>& out) {
  std::vector<std::pair<std::shared_ptr<Platform::Net::IWebSocket>, std::string>> sends;
  {
    std::lock_guard lock(m_mutex);
    for (auto& item : out)
      if (auto it = m_connections.find(item.sessionId); it != m_connections.end())
        sends.emplace_back(it->second.socket, item.envelope.dump());
  }
  for (auto& [socket, text] : sends) socket->SendText(std::move(text));
  out.clear();
}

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

std::size_t RealtimeHub::SocketCount() const {
  std::lock_guard lock(m_mutex);
  return m_connections.size();
}

void RealtimeHub::CloseUser(const std::string& userId, const std::string& reason) {
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> sockets;
  {
    std::lock_guard lock(m_mutex);
    auto range = m_byUser.equal_range(userId);
    for (auto u = range.first; u != range.second; ++u) sockets.push_back(m_connections.at(u->second).socket);
  }
  for (auto& socket : sockets) socket->Close(4001, reason);
}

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
