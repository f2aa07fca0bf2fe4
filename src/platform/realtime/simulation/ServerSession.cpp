/*
 * Keeps a session's members and objects in step over two paths. Spawns, despawns, authority
 * changes, properties and remote calls are built in the shared m_message and queued on the
 * members' reliable channels, while object state travels in the unreliable packets that
 * WriteUnreliable fills. Changed words carry a stamp from the cloud, and a member has a baseline
 * stamp per object, so a packet holds what changed after that baseline. State for an object starts
 * once ReliableAcknowledged sees that the message introducing it arrived; from then on
 * PacketAcknowledged raises the baseline.
 */
#include "platform/realtime/simulation/ServerSession.hpp"

#include <algorithm>

#include "platform/realtime/simulation/CloudServer.hpp"
#include "platform/realtime/runner/Protocol.hpp"
#include "platform/realtime/objects/RpcRules.hpp"
#include "platform/realtime/objects/StateDelta.hpp"
#include "platform/realtime/runner/SpawnValues.hpp"

namespace Platform::Realtime {

using Protocol::Message;

namespace {
void Kind(WireWriter& writer, Message kind) { writer.U8(static_cast<std::uint8_t>(kind)); }
}  // namespace

ServerSession::ServerSession(CloudServer& cloud, SessionKey key, std::string lobby, int capacity,
                             SessionProperties properties, std::uint64_t serial, double createdAt,
                             std::uint32_t createdTick)
    : m_cloud(cloud),
      m_key(std::move(key)),
      m_lobby(std::move(lobby)),
      m_capacity(capacity),
      m_properties(std::move(properties)),
      m_serial(serial),
      m_createdAt(createdAt),
      m_createdTick(createdTick) {}

SessionInfo ServerSession::Info() const {
  return SessionInfo{m_key.name, m_key.region, static_cast<int>(m_members.size()), m_capacity, m_properties};
}

ServerConnection* ServerSession::MemberOf(PlayerRef player) const {
  for (ServerConnection* member : m_members)
    if (member->player == player) return member;
  return nullptr;
}

bool ServerSession::IsMember(PlayerRef player) const { return MemberOf(player) != nullptr; }

// Queues whatever m_message holds, so a caller finishes building it first. A null except reaches
// the whole session.
void ServerSession::Broadcast(const ServerConnection* except) {
  for (ServerConnection* member : m_members)
    if (member != except) member->channel.QueueReliable(m_message);
}

void ServerSession::WriteSpawnRecord(WireWriter& writer, const Object& object) const {
  Protocol::WriteSpawn(writer, {object.id, object.templateName, object.position, object.rotation,
                                object.stateAuthority, object.inputAuthority, object.words, 0, object.flags});
}

// Starts the member's record of an object afresh. State is held back until the reliable message
// numbered reliableSeq is acknowledged, because a delta for an object the member has not heard of
// would have nothing to apply to.
void ServerSession::Introduce(ServerConnection& member, NetworkId id, std::uint32_t reliableSeq) {
  ObjectSync& sync = member.objects[id];
  sync = ObjectSync{};
  sync.introducedBy = reliableSeq;
  sync.baseline = m_cloud.Stamp();  // the message carries every change so far
}

// Player ids count up and are not reused: after 1, 2 and 3 have joined and 3 has left, the next is
// 4. Object ids carry the player id in their upper bits and objects stay when their player leaves,
// so a reused id could clash with them.
void ServerSession::Join(ServerConnection& connection) {
  connection.role = ServerConnection::Role::InSession;
  connection.session = this;
  connection.player = PlayerRef::FromId(++m_lastPlayerId);
  connection.objects.clear();
  // Added before the message is built, so the count in Info, the member list and the master id all
  // take in the newcomer. The first to join is sent its own id as master.
  m_members.push_back(&connection);

  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Joined);
  Protocol::WriteSessionInfo(writer, Info());
  writer.I32(connection.player.PlayerId());
  writer.U16(static_cast<std::uint16_t>(m_members.size()));
  for (const ServerConnection* member : m_members) {
    writer.I32(member->player.PlayerId());
    writer.Str(member->userId);
  }
  writer.I32(m_members.front()->player.PlayerId());
  writer.U16(static_cast<std::uint16_t>(m_objects.size()));
  for (const auto& [id, object] : m_objects) WriteSpawnRecord(writer, object);
  const std::uint32_t seq = connection.channel.QueueReliable(m_message);
  for (const auto& [id, object] : m_objects) Introduce(connection, id, seq);

  m_message.clear();
  Kind(writer, Message::PlayerJoined);
  writer.I32(connection.player.PlayerId());
  writer.Str(connection.userId);
  Broadcast(&connection);
  m_cloud.SessionChanged(*this);
}

// Removing the member first keeps the broadcasts below away from it and makes front() the new
// master: when 1 leaves a session of 1, 2 and 3, the message names 2. A connection that is not a
// member changes nothing.
void ServerSession::Leave(ServerConnection& connection) {
  auto it = std::find(m_members.begin(), m_members.end(), &connection);
  if (it == m_members.end()) return;
  m_members.erase(it);
  const PlayerRef left = connection.player;
  connection.session = nullptr;
  connection.role = ServerConnection::Role::Connected;
  connection.objects.clear();

  if (!m_members.empty()) {
    m_message.clear();
    WireWriter writer(m_message);
    Kind(writer, Message::PlayerLeft);
    writer.I32(left.PlayerId());
    writer.I32(m_members.front()->player.PlayerId());
    Broadcast(nullptr);
    // What the player held stays in the session without an authority, for another to claim.
    for (auto& [id, object] : m_objects)
      if (object.stateAuthority == left) {
        object.stateAuthority = PlayerRef::None();
        SendAuthorityChanged(object, left);
      }
    for (auto& [id, object] : m_objects)
      if (object.inputAuthority == left) object.inputAuthority = PlayerRef::None();
  }
  m_cloud.SessionChanged(*this);
}

// Changes are merged: {a: 1, b: 2} updated with {b: 3} becomes {a: 1, b: 3}. They are read in full
// before the first is stored, so a broken message alters nothing. The sender gets the update too.
void ServerSession::UpdateProperties(ServerConnection& from, WireReader& reader) {
  SessionProperties changes = Protocol::ReadProperties(reader);
  if (!reader.Ok()) return;
  for (auto& [key, value] : changes) m_properties[key] = value;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::SessionUpdated);
  Protocol::WriteSessionInfo(writer, Info());
  Broadcast(nullptr);
  m_cloud.SessionChanged(*this);
}

// The id must carry the sender's player id above its lower 16 bits: player 3 may use 0x00030005,
// since 0x00030005 >> 16 is 3, but not 0x00040005. All checks come before the entry is created, so
// a refused spawn leaves nothing in m_objects.
void ServerSession::Spawn(ServerConnection& from, WireReader& reader) {
  Protocol::SpawnRecord record = Protocol::ReadSpawnHead(reader);
  std::vector<std::uint32_t> words(reader.Ok() ? record.wordCount : 0);
  reader.Words(words);
  if (!reader.Ok()) return;
  // A device numbers its objects in its own player's range; anything else is refused.
  if (!record.id.IsValid() || static_cast<int>(record.id.raw >> 16) != from.player.PlayerId() ||
      m_objects.contains(record.id))
    return;
  // Nor is a spawn that no device could place: it would go to every member as sent.
  const std::optional<Vector3> position = SpawnValues::Place(record.position);
  const std::optional<Quaternion> rotation = SpawnValues::Turn(record.rotation);
  if (!position || !rotation) return;

  Object& object = m_objects[record.id];
  object.id = record.id;
  object.templateName = std::string(record.templateName);
  object.position = *position;
  object.rotation = *rotation;
  object.stateAuthority = from.player;
  // Input may go to another member, but a reference to someone who is not in the session becomes
  // none.
  object.inputAuthority = IsMember(record.inputAuthority) ? record.inputAuthority : PlayerRef::None();
  object.flags = record.flags;
  object.words = std::move(words);
  // All words and windows share one new stamp. Members introduced below start at the current
  // stamp, so they are sent no delta until the next change.
  object.newest = m_cloud.NewStamp();
  object.versions.assign(object.words.size(), object.newest);
  object.windows.assign(StateVersions::WindowCount(object.words.size()), object.newest);

  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Spawned);
  WriteSpawnRecord(writer, object);
  // The spawner needs no introduction: it holds the state authority, and WriteUnreliable skips
  // objects the member holds itself.
  for (ServerConnection* member : m_members)
    if (member != &from) Introduce(*member, object.id, member->channel.QueueReliable(m_message));
}

void ServerSession::Forget(NetworkId id) {
  m_objects.erase(id);
  for (ServerConnection* member : m_members) member->objects.erase(id);
}

void ServerSession::Despawn(ServerConnection& from, WireReader& reader) {
  const NetworkId id{reader.U32()};
  auto it = m_objects.find(id);
  if (!reader.Ok() || it == m_objects.end() || it->second.stateAuthority != from.player) return;
  Forget(id);
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::Despawned);
  writer.U32(id.raw);
  Broadcast(&from);
}

// Expects the new holder to be in object.stateAuthority already. The message is rebuilt for each
// member because the new holder's copy also has the state block; the byte before the block tells
// the two forms apart.
void ServerSession::SendAuthorityChanged(Object& object, PlayerRef previous) {
  // With no last sender on record, the next holder's first record is taken whatever its packet
  // number.
  object.lastFrom = 0;
  for (ServerConnection* member : m_members) {
    m_message.clear();
    WireWriter writer(m_message);
    Kind(writer, Message::AuthorityChanged);
    writer.U32(object.id.raw);
    writer.I32(object.stateAuthority.PlayerId());
    // The new authority gets the state as the cloud has it, since what was still on its way
    // to it from the old one will never come now.
    const bool isNew = member->player == object.stateAuthority;
    writer.U8(isNew ? 1 : 0);
    if (isNew) {
      writer.U32(static_cast<std::uint32_t>(object.words.size()));
      writer.Words(object.words);
    }
    const std::uint32_t seq = member->channel.QueueReliable(m_message);
    if (isNew) {
      member->objects.erase(object.id);  // it sends this object's state now, it is sent none
    } else if (member->player == previous) {
      // The old authority may have changed words the cloud never got: once it knows it lost
      // the object, it gets the whole block again.
      ObjectSync& sync = member->objects[object.id];
      sync = ObjectSync{};
      sync.introducedBy = seq;
      // The current stamp, as Introduce sets it, would hide the words this member changed on its
      // own, and they would stay different on its side.
      sync.baseline = 0;
    }
  }
}

void ServerSession::RequestAuthority(ServerConnection& from, WireReader& reader) {
  const NetworkId id{reader.U32()};
  auto it = m_objects.find(id);
  if (!reader.Ok() || it == m_objects.end() || it->second.stateAuthority == from.player) return;
  Object& object = it->second;
  // Another member's object changes hands only when it says it may, or when nobody holds
  // it any more. A refusal is not announced: a device asking again and again costs the
  // others nothing.
  const bool orphaned = !IsMember(object.stateAuthority);
  if (!orphaned && !(object.flags & Protocol::kAllowStateAuthorityOverride)) return;
  const PlayerRef previous = object.stateAuthority;
  object.stateAuthority = from.player;
  SendAuthorityChanged(object, previous);
}

void ServerSession::SetObjectFlags(ServerConnection& from, WireReader& reader) {
  const NetworkId id{reader.U32()};
  const std::uint8_t flags = reader.U8();
  auto it = m_objects.find(id);
  if (!reader.Ok() || it == m_objects.end() || it->second.stateAuthority != from.player ||
      it->second.flags == flags)
    return;
  it->second.flags = flags;
  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::FlagsChanged);
  writer.U32(id.raw);
  writer.U8(flags);
  Broadcast(&from);
}

// Relays a call and keeps nothing of it. One aimed at an authority or player who is no longer a
// member is dropped, as is a target value outside the three cases.
void ServerSession::Rpc(ServerConnection& from, WireReader& reader) {
  Protocol::RpcRecord record = Protocol::ReadRpc(reader);
  if (!reader.Ok() || kRpcHeaderBytes + record.arguments.size() > kMaxRpcBytes) return;
  auto it = m_objects.find(record.object);
  if (it == m_objects.end()) return;
  record.source = from.player;  // never what the sender wrote

  m_message.clear();
  WireWriter writer(m_message);
  Kind(writer, Message::RpcCall);
  Protocol::WriteRpc(writer, record);
  switch (static_cast<RpcTargets>(record.target)) {
    case RpcTargets::All:
      Broadcast(&from);
      break;
    case RpcTargets::StateAuthority:
      if (ServerConnection* owner = MemberOf(it->second.stateAuthority)) owner->channel.QueueReliable(m_message);
      break;
    case RpcTargets::Player:
      if (ServerConnection* target = MemberOf(record.targetPlayer)) target->channel.QueueReliable(m_message);
      break;
  }
}

// For one sender, a record counts only when its packet is later than the last one applied to the
// object: after packet 9, a record from 8 or 9 is skipped, so a late packet cannot undo newer
// words.
void ServerSession::State(ServerConnection& from, WireReader& reader, std::uint32_t seq) {
  const NetworkId id{reader.U32()};
  auto it = m_objects.find(id);
  const bool accepted = it != m_objects.end() && it->second.stateAuthority == from.player &&
                        !(it->second.lastFrom == from.id && seq <= it->second.lastSeq);
  if (!accepted) {
    StateVersions::SkipDelta(reader);  // to reach the records behind it
    return;
  }
  Object& object = it->second;
  // The changed words take the next stamp, drawn only when there are any.
  const std::uint32_t stamp = m_cloud.Stamp() + 1;
  const StateVersions::Applied applied =
      StateVersions::ApplyTracked(reader, object.words, object.versions, stamp, object.windows, m_scratch);
  if (applied == StateVersions::Applied::Malformed) return;
  // Noted even when no word changed, so that an older packet arriving later is still refused.
  object.lastFrom = from.id;
  object.lastSeq = seq;
  if (applied == StateVersions::Applied::Unchanged) return;
  // Has to yield the very value predicted above, as the changed words already carry it; nothing
  // may draw a stamp in between.
  m_cloud.NewStamp();
  object.newest = stamp;
}

// Opens objects for state once their introducing message has arrived. sinceSeq keeps the number of
// the next packet, since packets before it were written while the object was still held back.
void ServerSession::ReliableAcknowledged(ServerConnection& member) {
  const std::uint32_t acked = member.channel.ReliableAckedByPeer();
  for (auto& [id, sync] : member.objects)
    if (!sync.replicated && sync.introducedBy != 0 && sync.introducedBy <= acked) {
      sync.replicated = true;
      sync.sinceSeq = member.channel.NextPacketSeq();
    }
}

// An acknowledged packet vouches only for objects it could contain. With sinceSeq 40 and baseline
// 100, packet 39 with stamp 120 changes nothing, while packet 41 with stamp 120 raises the
// baseline to 120. A late acknowledgement with a lower stamp does not lower it.
void ServerSession::PacketAcknowledged(ServerConnection& member, std::uint32_t seq, std::uint32_t stamp) {
  for (auto& [id, sync] : member.objects)
    if (sync.replicated && sync.sinceSeq <= seq && stamp > sync.baseline) sync.baseline = stamp;
}

// Writing does not move the baseline, so changes in a lost packet are written again into later
// ones until one is acknowledged.
void ServerSession::WriteUnreliable(ServerConnection& member, WireWriter& writer, bool withRtts) {
  for (auto& [id, object] : m_objects) {
    if (object.stateAuthority == member.player) continue;
    auto sync = member.objects.find(id);
    if (sync == member.objects.end() || !sync->second.replicated || object.newest <= sync->second.baseline) continue;
    Kind(writer, Message::ObjectState);
    writer.U32(id.raw);
    // A delta depends only on the baseline and on the block and versions, which change only
    // with a new stamp (`newest`).
    const std::uint32_t baseline = sync->second.baseline;
    // With newest at 53, a first member at baseline 50 has the delta encoded, a second at 50 gets
    // the kept bytes, and a third at 48 has it encoded anew, which replaces them.
    if (object.deltaNewest == object.newest && object.deltaBaseline == baseline) {
      writer.Raw(object.delta);
      continue;
    }
    // Marks where the delta starts, so the kept bytes leave out the kind and id before it.
    const std::size_t at = writer.Size();
    StateVersions::WriteDelta(writer, object.words, object.versions, baseline, object.windows);
    const Bytes& written = writer.Buffer();
    object.delta.assign(written.begin() + static_cast<std::ptrdiff_t>(at), written.end());
    object.deltaBaseline = baseline;
    object.deltaNewest = object.newest;
  }
  if (withRtts) {
    Kind(writer, Message::Rtts);
    writer.U16(static_cast<std::uint16_t>(m_members.size()));
    for (const ServerConnection* m : m_members) {
      writer.I32(m->player.PlayerId());
      writer.F32(m->rtt);
    }
  }
}

}  // namespace Platform::Realtime
