#pragma once
// A runner's end of its connection to the cloud: reliability, the round-trip time measured
// from the cloud's echo of our clock, the cloud's clock and tick as they reach us, and the
// silence since the cloud was last heard.

#include <cstdint>
#include <span>

#include "platform/realtime/runner/Channel.hpp"
#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/runner/RealtimeTransport.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class ClientConnection {
 public:
  ClientConnection(RealtimeTransport& transport, ConnectionId id, double now) noexcept
      : m_transport(transport), m_id(id), m_lastHeard(now) {}
  ~ClientConnection() { m_transport.Close(m_id); }
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  void Queue(std::span<const std::byte> message) { m_channel.QueueReliable(message); }
  Channel& channel() noexcept { return m_channel; }
  ConnectionId Id() const noexcept { return m_id; }

  // Takes in every packet that has arrived. Per packet: `onAck(seq)` when the cloud newly
  // acknowledged our packet `seq`, `onMessage(reader)` for each reliable message in order
  // (return false to stop: the connection is going away), then `onRecords(header, reader)`
  // for its unreliable part.
  template <typename OnAck, typename OnMessage, typename OnRecords>
  void Poll(double now, OnAck&& onAck, OnMessage&& onMessage, OnRecords&& onRecords);

  // Numbers our next packet, writes its header and reliable part into the returned body;
  // the caller appends its unreliable records and calls Send.
  Bytes& BeginPacket(double now);
  void Send();
  std::uint32_t NextPacketSeq() const noexcept { return m_channel.NextPacketSeq(); }

  double LastHeard() const noexcept { return m_lastHeard; }
  bool HasHeard() const noexcept { return m_heard; }
  double Rtt() const noexcept { return m_rtt; }
  // The cloud's clock (session time) as estimated here at `now`; 0 before it was heard.
  double ServerTime(double now) const noexcept { return m_heard ? now + m_offset : 0.0; }
  std::int32_t LatestServerTick() const noexcept { return m_latestTick; }

 private:
  void TakeHeader(double now, const PacketHeader& header);

  RealtimeTransport& m_transport;
  ConnectionId m_id;
  Channel m_channel;
  Packet m_in;
  Bytes m_out;
  PacketHeader m_outHeader;
  double m_lastHeard;
  bool m_heard = false;
  double m_rtt = 0.0;
  bool m_hasRtt = false;
  double m_lastEcho = 0.0;
  double m_offset = 0.0;
  std::int32_t m_latestTick = 0;
};

template <typename OnAck, typename OnMessage, typename OnRecords>
void ClientConnection::Poll(double now, OnAck&& onAck, OnMessage&& onMessage, OnRecords&& onRecords) {
  while (m_transport.Receive(m_id, m_in)) {
    TakeHeader(now, m_in.header);
    if (std::optional<Channel::Acked> acked = m_channel.Acknowledge(m_in.header)) onAck(acked->seq);
    WireReader reader(m_in.body);
    bool go = true;
    if (!m_channel.ReadReliable(reader, [&](std::span<const std::byte> message) {
          if (!go) return;
          WireReader one(message);
          go = onMessage(one);
        }))
      continue;
    if (!go) return;
    onRecords(m_in.header, reader);
  }
}

}  // namespace Platform::Realtime
