#pragma once
// The cloud inside Network: connections from devices, the lobbies and their session lists,
// the sessions, the time-outs, and one packet per connection per tick.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/simulation/ServerConnection.hpp"
#include "platform/realtime/simulation/ServerSession.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/ShutdownReason.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class Network;

class CloudServer {
 public:
  explicit CloudServer(Network& network);
  ~CloudServer();

  void Open(ConnectionId id, DeviceId device, const std::string& region);
  void Receive(ConnectionId id, const Packet& packet);
  // One cloud tick: time-outs, session lists, then a packet to every connection.
  void Tick();
  void Kick(DeviceId device, ShutdownReason reason);
  std::vector<SessionInfo> ListSessions() const;

  // --- for sessions ----------------------------------------------------------------------
  double Now() const;
  // Stamps order every change of state the cloud takes in; a packet carries the stamp of
  // its moment, so acknowledging it vouches for every change up to that stamp.
  std::uint32_t Stamp() const noexcept { return m_stamp; }
  std::uint32_t NewStamp() noexcept { return ++m_stamp; }
  // The session's list entry changed: its lobby's members get the list again.
  void SessionChanged(const ServerSession& session);

 private:
  void Handle(ServerConnection& connection, std::span<const std::byte> message);
  void JoinLobby(ServerConnection& connection, WireReader& reader);
  void StartGame(ServerConnection& connection, WireReader& reader);
  void Leave(ServerConnection& connection);
  // Tells the device `reason` in one last packet and forgets the connection.
  void Drop(ServerConnection& connection, ShutdownReason reason);
  void Forget(ConnectionId id);
  void QueueSessionList(ServerConnection& connection);
  void SendPacket(ServerConnection& connection, bool withRtts);
  void Queue(ServerConnection& connection);  // queues m_message

  Network& m_network;
  std::map<ConnectionId, std::unique_ptr<ServerConnection>> m_connections;
  std::map<SessionKey, std::unique_ptr<ServerSession>> m_sessions;
  std::map<LobbyKey, std::vector<ConnectionId>> m_lobbies;
  std::set<LobbyKey> m_dirtyLobbies;
  std::uint64_t m_nextSerial = 1;
  std::uint32_t m_stamp = 0;
  Bytes m_message;
  Bytes m_body;
};

}  // namespace Platform::Realtime
