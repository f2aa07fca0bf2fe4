#pragma once
// One datagram between a device and the cloud. The header carries the connection's
// sequencing and clock echo; the body holds the reliable section (see Channel) followed by
// unreliable records. Either may be lost, duplicated or reordered on the way.

#include <cstdint>

#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

using ConnectionId = std::uint32_t;
using DeviceId = std::uint32_t;

struct PacketHeader {
  std::uint32_t seq = 0;          // this packet's number on its connection and direction, from 1
  std::uint32_t ack = 0;          // the newest packet number received from the other end
  std::uint32_t reliableAck = 0;  // every reliable message up to this number has arrived
  double time = 0.0;              // the sender's clock: a device's local time, or session time
  double echoTime = 0.0;          // the other end's newest `time` received, 0 for none...
  float echoHold = 0.0f;          // ...and how long it waited here before this packet left
  std::int32_t tick = 0;          // from the cloud: its tick of the session (or of the lobby)
  float rtt = 0.0f;               // from a device: its smoothed round-trip time, seconds
};

struct Packet {
  PacketHeader header;
  Bytes body;
};

}  // namespace Platform::Realtime
