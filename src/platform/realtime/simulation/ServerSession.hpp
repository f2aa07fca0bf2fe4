#pragma once
// One session in the cloud: its players in join order (the first is the master client), its
// custom properties, and its network objects with their state blocks and authorities. It
// relays what the players send (spawns, state, authority requests, remote calls) to the
// others, taking the sender from the connection, never from the message.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkId.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/simulation/ServerConnection.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class CloudServer;

struct SessionKey {
  std::string appId, appVersion, region, name;
  friend auto operator<=>(const SessionKey&, const SessionKey&) = default;
};

class ServerSession {
 public:
  ServerSession(CloudServer& cloud, SessionKey key, std::string lobby, int capacity, SessionProperties properties,
                std::uint64_t serial, double createdAt, std::uint32_t createdTick);

  const SessionKey& Key() const noexcept { return m_key; }
  const std::string& LobbyName() const noexcept { return m_lobby; }
  std::uint64_t Serial() const noexcept { return m_serial; }
  SessionInfo Info() const;
  bool IsFull() const noexcept { return static_cast<int>(m_members.size()) >= m_capacity; }
  bool IsEmpty() const noexcept { return m_members.empty(); }
  double Time(double now) const noexcept { return now - m_createdAt; }
  std::int32_t Tick(std::uint32_t cloudTicks) const noexcept {
    return static_cast<std::int32_t>(cloudTicks - m_createdTick);
  }

  void Join(ServerConnection& connection);
  void Leave(ServerConnection& connection);

  // Reliable messages from a member, positioned after the message kind.
  void UpdateProperties(ServerConnection& from, WireReader& reader);
  void Spawn(ServerConnection& from, WireReader& reader);
  void Despawn(ServerConnection& from, WireReader& reader);
  void RequestAuthority(ServerConnection& from, WireReader& reader);
  void SetObjectFlags(ServerConnection& from, WireReader& reader);
  void Rpc(ServerConnection& from, WireReader& reader);
  // An unreliable state record from packet `seq`, positioned after the kind.
  void State(ServerConnection& from, WireReader& reader, std::uint32_t seq);

  // The member acknowledged reliable messages, or one of our packets carrying stamp `stamp`.
  void ReliableAcknowledged(ServerConnection& member);
  void PacketAcknowledged(ServerConnection& member, std::uint32_t seq, std::uint32_t stamp);

  // The unreliable part of the member's next packet: state it lacks, and now and then the
  // players' round-trip times.
  void WriteUnreliable(ServerConnection& member, WireWriter& writer, bool withRtts);

 private:
  struct Object {
    NetworkId id;
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    PlayerRef stateAuthority;
    PlayerRef inputAuthority;
    std::uint8_t flags = 0;  // Protocol::ObjectFlags
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> versions;  // stamp of each word's last change
    std::vector<std::uint32_t> windows;   // the newest stamp of each window of them
    std::uint32_t newest = 0;             // the highest of them
    ConnectionId lastFrom = 0;            // the authority's packets applied so far...
    std::uint32_t lastSeq = 0;            // ...up to this one
    // The last delta written of it and what it was written for: members that acknowledged
    // the same packet are owed the same bytes until the block changes again.
    Bytes delta;
    std::uint32_t deltaBaseline = 0;
    std::uint32_t deltaNewest = 0;  // 0: none kept
  };

  ServerConnection* MemberOf(PlayerRef player) const;
  bool IsMember(PlayerRef player) const;
  void WriteSpawnRecord(WireWriter& writer, const Object& object) const;
  // Queues `message` (in m_message) to every member but `except`.
  void Broadcast(const ServerConnection* except);
  void Introduce(ServerConnection& member, NetworkId id, std::uint32_t reliableSeq);
  void Forget(NetworkId id);
  void SendAuthorityChanged(Object& object, PlayerRef previous);

  CloudServer& m_cloud;
  SessionKey m_key;
  std::string m_lobby;
  int m_capacity;
  SessionProperties m_properties;
  std::uint64_t m_serial;
  double m_createdAt;
  std::uint32_t m_createdTick;
  int m_lastPlayerId = 0;
  std::vector<ServerConnection*> m_members;  // join order
  std::map<NetworkId, Object> m_objects;
  Bytes m_message;                  // the reliable message being built
  std::vector<std::uint32_t> m_scratch;  // a state block being received
};

}  // namespace Platform::Realtime
