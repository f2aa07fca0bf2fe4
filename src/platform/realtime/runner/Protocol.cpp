/*
 * Turns the compound records of the protocol into bytes and back, one write and one read function
 * per record. The fields carry no tags, so both functions of a pair must handle the same fields in
 * the same order and width. The message kind is not part of these records and is left to the
 * caller. Readers signal malformed input only through the reader's failed state, so a caller
 * checks Ok() before it uses a result.
 */
#include "platform/realtime/runner/Protocol.hpp"

#include <algorithm>

namespace Platform::Realtime::Protocol {

void WriteSpawn(WireWriter& writer, const SpawnRecord& record) {
  writer.U32(record.id.raw);
  writer.Str(record.templateName);
  writer.Vec3(record.position);
  writer.Quat(record.rotation);
  writer.I32(record.stateAuthority.PlayerId());
  writer.I32(record.inputAuthority.PlayerId());
  writer.U8(record.flags);
  writer.U32(static_cast<std::uint32_t>(record.words.size()));
  writer.Words(record.words);
}

// The template name is a view into the reader's bytes, so the record must not outlive them.
SpawnRecord ReadSpawnHead(WireReader& reader) {
  SpawnRecord record;
  record.id = NetworkId{reader.U32()};
  record.templateName = reader.Str();
  record.position = reader.Vec3();
  record.rotation = reader.Quat();
  record.stateAuthority = PlayerRef::FromId(reader.I32());
  record.inputAuthority = PlayerRef::FromId(reader.I32());
  record.flags = reader.U8();
  record.wordCount = reader.U32();
  // The count comes from the sender and sizes what the caller reads next: 65535 words pass, 65536
  // turn the reader failed.
  if (record.wordCount > 0xFFFF) reader.Fail();
  return record;
}

void WriteRpc(WireWriter& writer, const RpcRecord& record) {
  writer.U32(record.object.raw);
  writer.U16(record.behaviour);
  writer.U16(record.number);
  writer.U8(record.target);
  writer.I32(record.targetPlayer.PlayerId());
  writer.I32(record.source.PlayerId());
  writer.U32(static_cast<std::uint32_t>(record.arguments.size()));
  writer.Raw(record.arguments);
}

RpcRecord ReadRpc(WireReader& reader) {
  RpcRecord record;
  record.object = NetworkId{reader.U32()};
  record.behaviour = reader.U16();
  record.number = reader.U16();
  record.target = reader.U8();
  record.targetPlayer = PlayerRef::FromId(reader.I32());
  record.source = PlayerRef::FromId(reader.I32());
  // A length beyond the remaining bytes fails the reader and leaves the arguments empty.
  record.arguments = reader.Raw(reader.U32());
  return record;
}

void WriteProperties(WireWriter& writer, const SessionProperties& properties) {
  // The count field has 16 bits: of 70000 properties, the first 65535 in key order are written.
  const std::size_t count = std::min<std::size_t>(properties.size(), 0xFFFF);
  writer.U16(static_cast<std::uint16_t>(count));
  std::size_t written = 0;
  for (const auto& [key, value] : properties) {
    if (written++ == count) break;
    writer.Str(key);
    writer.I32(value);
  }
}

SessionProperties ReadProperties(WireReader& reader) {
  SessionProperties properties;
  const std::uint16_t count = reader.U16();
  for (std::uint16_t i = 0; i < count && reader.Ok(); ++i) {
    std::string_view key = reader.Str();
    const int value = reader.I32();
    // A pair cut short is not stored, but the pairs read before it stay in the map.
    if (reader.Ok()) properties[std::string(key)] = value;
  }
  return properties;
}

void WriteSessionInfo(WireWriter& writer, const SessionInfo& info) {
  writer.Str(info.name);
  writer.Str(info.region);
  writer.I32(info.playerCount);
  writer.I32(info.maxPlayers);
  WriteProperties(writer, info.properties);
}

SessionInfo ReadSessionInfo(WireReader& reader) {
  SessionInfo info;
  info.name = std::string(reader.Str());
  info.region = std::string(reader.Str());
  info.playerCount = reader.I32();
  info.maxPlayers = reader.I32();
  info.properties = ReadProperties(reader);
  return info;
}

}  // namespace Platform::Realtime::Protocol
