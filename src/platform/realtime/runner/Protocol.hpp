#pragma once
// The messages between a runner and the cloud. Each starts with its kind; the fields follow
// in the order given here. Reliable messages travel in a packet's reliable section (in order,
// exactly once); state and round-trip tables are unreliable records after it, and a newer
// record makes an older one useless.

#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkId.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime::Protocol {

enum class Message : std::uint8_t {
  // device -> cloud, reliable
  JoinLobby = 1,         // str appId, str appVersion, str lobby
  StartGame = 2,         // str appId, str appVersion, str session, str lobby, i32 capacity, properties,
                         // str user id
  UpdateProperties = 3,  // properties (merged into the session's)
  Spawn = 4,             // spawn record (authority fields: the sender / the given input authority)
  Despawn = 5,           // u32 object
  RequestAuthority = 6,  // u32 object
  Rpc = 7,               // rpc record
  Leave = 8,             // -
  SetObjectFlags = 9,    // u32 object, u8 flags (from the state authority only)
  // device -> cloud, unreliable
  State = 20,            // u32 object, delta
  // cloud -> device, reliable
  LobbyJoined = 40,      // -
  SessionList = 41,      // u16 count, session infos
  Joined = 42,           // session info, i32 local player, u16 count + (i32 player, str user id)
                         // in join order, i32 master, u16 count + spawn records
  StartFailed = 43,      // u8 reason, str message
  PlayerJoined = 44,     // i32 player, str user id
  PlayerLeft = 45,       // i32 player, i32 master afterwards
  Spawned = 46,          // spawn record
  Despawned = 47,        // u32 object
  AuthorityChanged = 48, // u32 object, i32 player, u8 has state, [u32 count, words]
  RpcCall = 49,          // rpc record (source: the sender)
  SessionUpdated = 50,   // session info
  Disconnect = 51,       // u8 reason
  FlagsChanged = 52,     // u32 object, u8 flags
  // cloud -> device, unreliable
  ObjectState = 60,      // u32 object, delta
  Rtts = 61,             // u16 count, (i32 player, f32 seconds)
};

// Flags of an object, kept by the cloud.
enum ObjectFlags : std::uint8_t {
  kAllowStateAuthorityOverride = 1,  // any member may take the state authority
};

// spawn record: u32 object, str template, vec3 position, quat rotation, i32 state authority,
//               i32 input authority, u8 flags, u32 word count, words
struct SpawnRecord {
  NetworkId id;
  std::string_view templateName;
  Vector3 position;
  Quaternion rotation;
  PlayerRef stateAuthority;
  PlayerRef inputAuthority;
  std::span<const std::uint32_t> words;  // when read: empty, the words follow in the reader
  std::uint32_t wordCount = 0;
  std::uint8_t flags = 0;  // ObjectFlags
};
void WriteSpawn(WireWriter& writer, const SpawnRecord& record);
// Reads up to the words; the caller reads `wordCount` words next.
SpawnRecord ReadSpawnHead(WireReader& reader);

// rpc record: u32 object, u16 behaviour, u16 number, u8 target kind, i32 target player,
//             i32 source player, u32 length, arguments
struct RpcRecord {
  NetworkId object;
  std::uint16_t behaviour = 0;
  std::uint16_t number = 0;
  std::uint8_t target = 0;  // RpcTargets
  PlayerRef targetPlayer;
  PlayerRef source;
  std::span<const std::byte> arguments;
};
void WriteRpc(WireWriter& writer, const RpcRecord& record);
RpcRecord ReadRpc(WireReader& reader);

// properties: u16 count, (str key, i32 value)
void WriteProperties(WireWriter& writer, const SessionProperties& properties);
SessionProperties ReadProperties(WireReader& reader);

// session info: str name, str region, i32 players, i32 capacity, properties
void WriteSessionInfo(WireWriter& writer, const SessionInfo& info);
SessionInfo ReadSessionInfo(WireReader& reader);

}  // namespace Platform::Realtime::Protocol
