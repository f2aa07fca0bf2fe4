/*
 * Runs the cloud's end of the connections: it takes in packets, routes their messages to lobbies
 * and sessions, and sends every connection a packet each tick. Receive passes on acknowledgements
 * first, then the reliable messages through Handle, then the state records. Replies are built in
 * the shared m_message and queued on the connection's channel, and SendPacket later packs them.
 * Sessions refer to connections owned by m_connections, so Drop and the Leave message detach a
 * connection from its session before it is erased.
 */
#include "platform/realtime/simulation/CloudServer.hpp"

#include <algorithm>

#include "platform/realtime/simulation/Network.hpp"
#include "platform/realtime/runner/Protocol.hpp"

namespace Platform::Realtime {

using Protocol::Message;

namespace {
void Kind(WireWriter& writer, Message kind) { writer.U8(static_cast<std::uint8_t>(kind)); }

constexpr int kRttEveryTicks = 10;
}  // namespace

CloudServer::CloudServer(Network& network) : m_network(network) {}

CloudServer::~CloudServer() {
  // Sessions point at connections: let them go first.
  m_sessions.clear();
}

double CloudServer::Now() const { return m_network.Now(); }

void CloudServer::Open(ConnectionId id, DeviceId device, const std::string& region) {
  auto connection = std::make_unique<ServerConnection>();
  connection->id = id;
  connection->device = device;
  connection->region = region;
  // Opening counts as being heard, so a device that stays silent from the start still gets the
  // full timeout.
  connection->lastHeard = Now();
  m_connections[id] = std::move(connection);
}

void CloudServer::Receive(ConnectionId id, const Packet& packet) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  ServerConnection& connection = *it->second;
  const PacketHeader& header = packet.header;
  // Any packet for a known connection counts as a sign of life, whatever its body holds.
  connection.lastHeard = Now();
  // Packets may arrive out of order; only a newer time replaces the echo, so a late packet cannot
  // turn it back. echoAt marks the arrival, from which SendPacket works out the hold.
  if (header.time > connection.echoTime) {
    connection.echoTime = header.time;
    connection.echoAt = Now();
  }
  // A negative round trip leaves the last value in place.
  if (header.rtt >= 0.0f) connection.rtt = header.rtt;

  // Taken before Acknowledge so that the session is told only when the acknowledged position has
  // moved.
  const std::uint32_t reliableBefore = connection.channel.ReliableAckedByPeer();
  const std::optional<Channel::Acked> acked = connection.channel.Acknowledge(header);
  if (connection.session) {
    if (connection.channel.ReliableAckedByPeer() != reliableBefore) connection.session->ReliableAcknowledged(connection);
    if (acked) connection.session->PacketAcknowledged(connection, acked->seq, acked->tag);
  }

  WireReader reader(packet.body);
  // One packet can carry several reliable messages; once one of them closes the connection, the
  // rest are skipped.
  if (!connection.channel.ReadReliable(reader, [&](std::span<const std::byte> message) {
        if (!connection.closed) Handle(connection, message);
      }))
    return;
  // No record length is read here, so the session must consume each state record exactly for the
  // next kind byte to be found. For the same reason an unexpected kind ends the loop instead of
  // being skipped.
  while (!connection.closed && reader.Ok() && !reader.AtEnd()) {
    const auto kind = static_cast<Message>(reader.U8());
    if (kind != Message::State || !connection.session) break;  // nothing else travels unreliably
    connection.session->State(connection, reader, header.seq);
  }
  // This comes last because Forget destroys the object that `connection` refers to.
  if (connection.closed) Forget(id);
}

void CloudServer::Handle(ServerConnection& connection, std::span<const std::byte> message) {
  WireReader reader(message);
  const auto kind = static_cast<Message>(reader.U8());
  ServerSession* session = connection.session;
  switch (kind) {
    case Message::JoinLobby:
      // A connection already in a lobby has another role, so its further JoinLobby and StartGame
      // messages are ignored.
      if (connection.role == ServerConnection::Role::Connected) JoinLobby(connection, reader);
      break;
    case Message::StartGame:
      if (connection.role == ServerConnection::Role::Connected) StartGame(connection, reader);
      break;
    case Message::UpdateProperties:
      if (session) session->UpdateProperties(connection, reader);
      break;
    case Message::Spawn:
      if (session) session->Spawn(connection, reader);
      break;
    case Message::Despawn:
      if (session) session->Despawn(connection, reader);
      break;
    case Message::RequestAuthority:
      if (session) session->RequestAuthority(connection, reader);
      break;
    case Message::SetObjectFlags:
      if (session) session->SetObjectFlags(connection, reader);
      break;
    case Message::Rpc:
      if (session) session->Rpc(connection, reader);
      break;
    case Message::Leave:
      Leave(connection);
      connection.closed = true;
      break;
    default:
      break;  // not a message a device sends: ignored
  }
}

void CloudServer::JoinLobby(ServerConnection& connection, WireReader& reader) {
  LobbyKey key;
  key.appId = std::string(reader.Str());
  key.appVersion = std::string(reader.Str());
  key.lobby = std::string(reader.Str());
  // The region is the one the connection was opened with; the message does not carry it.
  key.region = connection.region;
  // Checked before any state changes, so a truncated request leaves the role and the lobby lists
  // as they were.
  if (!reader.Ok()) return;
  connection.role = ServerConnection::Role::InLobby;
  connection.lobby = key;
  m_lobbies[key].push_back(connection.id);

  // All replies share this one buffer, so a message must be queued before the next is begun;
  // QueueSessionList below clears it again.
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::LobbyJoined);
  Queue(connection);
  QueueSessionList(connection);
}

void CloudServer::StartGame(ServerConnection& connection, WireReader& reader) {
  SessionKey key;
  key.appId = std::string(reader.Str());
  key.appVersion = std::string(reader.Str());
  key.name = std::string(reader.Str());
  key.region = connection.region;
  std::string lobby(reader.Str());
  const int capacity = reader.I32();
  SessionProperties properties = Protocol::ReadProperties(reader);
  const std::string sessionToken(reader.Str());
  if (!reader.Ok()) return;

  // A refusal leaves the role at Connected, so the device may send another StartGame on the same
  // connection.
  auto fail = [&](ShutdownReason reason, const std::string& text) {
    m_message.clear();
    WireWriter writer(m_message);
    Kind(writer, Message::StartFailed);
    writer.U8(static_cast<std::uint8_t>(reason));
    writer.Str(text);
    Queue(connection);
  };
  if (key.name.empty() || capacity <= 0) {
    fail(ShutdownReason::InvalidArguments, "a session needs a name and a capacity above 0");
    return;
  }
  // If the session exists, the lobby, capacity and properties of this request go unused; they only
  // shape a session created here.
  auto it = m_sessions.find(key);
  if (it == m_sessions.end()) {
    auto created = std::make_unique<ServerSession>(*this, key, lobby.empty() ? std::string("default") : lobby,
                                                   capacity, std::move(properties), m_nextSerial++, Now(),
                                                   m_network.TickCount());
    it = m_sessions.emplace(key, std::move(created)).first;
  } else if (it->second->IsFull()) {
    fail(ShutdownReason::GameIsFull, "the session \"" + key.name + "\" is full");
    return;
  }
  // The user id is the one the back-end vouches for, never one the device names.
  const auto& userOfSession = m_network.Settings().userOfSession;
  // The id stays empty when no lookup is configured or no token was sent. It is set before Join so
  // that the session finds it in place.
  connection.userId = userOfSession && !sessionToken.empty() ? userOfSession(sessionToken) : std::string();
  it->second->Join(connection);
}

// Takes the connection out of its session and lobby but does not erase it. A session or lobby
// entry left empty is removed at once, so a later start under the same name creates a new session.
void CloudServer::Leave(ServerConnection& connection) {
  if (ServerSession* session = connection.session) {
    session->Leave(connection);
    if (session->IsEmpty()) {
      const SessionKey key = session->Key();  // not a reference into what is erased
      // This destroys the session, so `session` must not be used afterwards.
      m_sessions.erase(key);
    }
  }
  if (connection.role == ServerConnection::Role::InLobby) {
    auto lobby = m_lobbies.find(connection.lobby);
    if (lobby != m_lobbies.end()) {
      std::erase(lobby->second, connection.id);
      if (lobby->second.empty()) m_lobbies.erase(lobby);
    }
  }
  connection.role = ServerConnection::Role::Connected;
}

void CloudServer::Drop(ServerConnection& connection, ShutdownReason reason) {
  Leave(connection);
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Disconnect);
  writer.U8(static_cast<std::uint8_t>(reason));
  Queue(connection);
  // Sent at once rather than on the next tick, because Forget erases the channel that holds the
  // notice. With the channel gone, the notice is not resent.
  SendPacket(connection, false);
  Forget(connection.id);
}

// The id is passed by value because Drop hands in the id of the very connection erased here.
void CloudServer::Forget(ConnectionId id) {
  m_connections.erase(id);
  m_network.CloudClosed(id);
}

void CloudServer::Kick(DeviceId device, ShutdownReason reason) {
  // The ids are collected first because Drop erases from m_connections, which must not happen
  // while iterating over it.
  std::vector<ConnectionId> ids;
  for (const auto& [id, connection] : m_connections)
    if (connection->device == device) ids.push_back(id);
  for (ConnectionId id : ids) {
    auto it = m_connections.find(id);
    if (it != m_connections.end()) Drop(*it->second, reason);
  }
}

// Only marks the lobby; Tick sends the lists, so changes from several messages between two ticks
// go out together.
void CloudServer::SessionChanged(const ServerSession& session) {
  m_dirtyLobbies.insert(LobbyKey{session.Key().appId, session.Key().appVersion, session.Key().region,
                                 session.LobbyName()});
}

void CloudServer::QueueSessionList(ServerConnection& connection) {
  std::vector<const ServerSession*> listed;
  for (const auto& [key, session] : m_sessions)
    if (key.appId == connection.lobby.appId && key.appVersion == connection.lobby.appVersion &&
        key.region == connection.lobby.region && session->LobbyName() == connection.lobby.lobby)
      listed.push_back(session.get());
  // Serials rise with each session created, so the list runs from oldest to newest whatever the
  // map's order.
  std::sort(listed.begin(), listed.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });

  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::SessionList);
  // The count and the loop below share the same limit, so the reader finds as many entries as
  // announced.
  writer.U16(static_cast<std::uint16_t>(std::min<std::size_t>(listed.size(), 0xFFFF)));
  for (std::size_t i = 0; i < listed.size() && i < 0xFFFF; ++i) Protocol::WriteSessionInfo(writer, listed[i]->Info());
  Queue(connection);
}

void CloudServer::Queue(ServerConnection& connection) { connection.channel.QueueReliable(m_message); }

// Covers the sessions of every application, region and lobby, in order of creation.
std::vector<SessionInfo> CloudServer::ListSessions() const {
  std::vector<const ServerSession*> all;
  for (const auto& [key, session] : m_sessions) all.push_back(session.get());
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
  std::vector<SessionInfo> infos;
  for (const ServerSession* session : all) infos.push_back(session->Info());
  return infos;
}

void CloudServer::Tick() {
  const double now = Now();
  const double timeout = m_network.Settings().clientTimeout;

  std::vector<ConnectionId> silent;
  // The comparison is strict: with a timeout of 10 s, a silence of exactly 10 s is still
  // tolerated.
  for (const auto& [id, connection] : m_connections)
    if (now - connection->lastHeard > timeout) silent.push_back(id);
  for (ConnectionId id : silent) {
    auto it = m_connections.find(id);
    if (it != m_connections.end()) Drop(*it->second, ShutdownReason::CloudTimeout);
  }

  // Runs after the drops, to include lobbies marked by those departures, and before the sends, so
  // that the new lists can travel in this tick's packets.
  for (const LobbyKey& key : m_dirtyLobbies) {
    auto lobby = m_lobbies.find(key);
    if (lobby == m_lobbies.end()) continue;
    for (ConnectionId id : lobby->second)
      if (auto it = m_connections.find(id); it != m_connections.end()) QueueSessionList(*it->second);
  }
  m_dirtyLobbies.clear();

  // At 60 ticks per second the round-trip tables go out six times a second.
  const bool withRtts = m_network.TickCount() % kRttEveryTicks == 0;
  // A packet goes out even when nothing is queued, since its header carries the clock, the tick
  // and the echo.
  for (auto& [id, connection] : m_connections) SendPacket(*connection, withRtts);
}

void CloudServer::SendPacket(ServerConnection& connection, bool withRtts) {
  const double now = Now();
  PacketHeader header;
  const ServerSession* session = connection.session;
  // Members of a session get its own time and tick; other connections get the cloud's.
  header.time = session ? session->Time(now) : now;
  header.tick = session ? session->Tick(m_network.TickCount()) : static_cast<std::int32_t>(m_network.TickCount());
  header.echoTime = connection.echoTime;
  // Lets the device take the waiting time out of its measurement: a time of 5.00 s echoed with a
  // hold of 0.02 s and received at 5.12 s means a round trip of 0.10 s.
  header.echoHold = static_cast<float>(now - connection.echoAt);
  // Resend what is still unacknowledged after about a round trip and a tick.
  const double resendAfter = std::max(0.05, 1.5 * connection.rtt + 1.0 / m_network.Settings().tickRate);
  // With a round trip of 0.1 s and 20 ticks per second, resendAfter is 0.15 + 0.05 = 0.2 s. With
  // 0.01 s and 60 ticks the sum is about 0.032 s, so the floor of 0.05 s applies.
  connection.channel.WritePacket(now, resendAfter, m_stamp, header, m_body);
  // The writer appends behind the reliable section that WritePacket has put into m_body, so this
  // must come after it.
  if (connection.session) {
    WireWriter writer(m_body);
    connection.session->WriteUnreliable(connection, writer, withRtts);
  }
  m_network.SendToDevice(connection.id, header, m_body);
}

}  // namespace Platform::Realtime
