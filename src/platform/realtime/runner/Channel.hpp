#pragma once
// The reliability of one end of a connection. Packets are numbered; reliable messages are
// numbered too, put in every packet until the other end acknowledges them (again after
// `resendAfter` seconds), and handed over in order exactly once, however the packets that
// carried them were lost, duplicated or reordered. The body of a packet starts with its
// reliable section: u16 count, then per message u32 number, u32 length, bytes.
//
// Each end also remembers a tag (a tick) per packet it sent, so that when the other end
// acknowledges a packet it knows which state that packet carried.
//
// Buffers are recycled: after warming up, a steady exchange allocates nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/runner/Wire.hpp"

namespace Platform::Realtime {

class Channel {
 public:
  // --- sending ---------------------------------------------------------------------------
  // Queues a reliable message; returns its number.
  std::uint32_t QueueReliable(std::span<const std::byte> message);

  // Numbers the next packet, fills the header's acknowledgements, writes the reliable
  // section into `body` (cleared first) and remembers `tag` for the packet. Returns the
  // packet's number.
  std::uint32_t WritePacket(double now, double resendAfter, std::uint32_t tag, PacketHeader& header, Bytes& body);

  // The number the next packet will get.
  std::uint32_t NextPacketSeq() const noexcept { return m_nextPacketSeq; }
  // Messages up to this number have arrived at the other end.
  std::uint32_t ReliableAckedByPeer() const noexcept { return m_peerReliableAck; }
  std::uint32_t LastReliableQueued() const noexcept { return m_nextReliableSeq - 1; }
  std::size_t UnackedCount() const noexcept { return m_unacked.size(); }

  // --- receiving -------------------------------------------------------------------------
  struct Acked {
    std::uint32_t seq = 0;  // our packet
    std::uint32_t tag = 0;  // what WritePacket was given for it
  };
  // Takes in the header of an arriving packet: drops what the other end acknowledged.
  // Returns our packet that it newly acknowledges (the newest so far), if any.
  std::optional<Acked> Acknowledge(const PacketHeader& header);

  // Reads the reliable section of an arriving packet and calls `deliver(span)` for every
  // message that is next in order, including those it frees from the reorder buffer. Leaves
  // `reader` at the unreliable part. False when the section is malformed (the rest of the
  // packet is then ignored).
  template <typename Deliver>
  bool ReadReliable(WireReader& reader, Deliver&& deliver);

 private:
  struct Outgoing {
    std::uint32_t seq = 0;
    double sentAt = 0.0;
    bool sent = false;
    Bytes bytes;
  };
  struct Buffered {
    std::uint32_t seq = 0;
    Bytes bytes;
  };
  struct SentTag {
    std::uint32_t seq = 0;
    std::uint32_t tag = 0;
  };

  Bytes TakeBuffer();
  void GiveBack(Bytes&& bytes);
  void Buffer(std::uint32_t seq, std::span<const std::byte> message);

  std::uint32_t m_nextPacketSeq = 1;
  std::uint32_t m_nextReliableSeq = 1;
  std::uint32_t m_peerReliableAck = 0;
  std::uint32_t m_peerPacketAck = 0;
  std::uint32_t m_highestReceived = 0;
  std::uint32_t m_deliveredUpTo = 0;
  std::vector<Outgoing> m_unacked;      // by number
  std::vector<Buffered> m_outOfOrder;   // by number
  std::vector<Bytes> m_spare;
  std::array<SentTag, 1024> m_tags{};   // by packet number modulo the size
};

template <typename Deliver>
bool Channel::ReadReliable(WireReader& reader, Deliver&& deliver) {
  const std::uint16_t count = reader.U16();
  for (std::uint16_t i = 0; i < count && reader.Ok(); ++i) {
    const std::uint32_t seq = reader.U32();
    const std::uint32_t length = reader.U32();
    std::span<const std::byte> message = reader.Raw(length);
    if (!reader.Ok()) break;
    if (seq <= m_deliveredUpTo) continue;  // seen before
    if (seq == m_deliveredUpTo + 1) {
      m_deliveredUpTo = seq;
      deliver(message);
      // Messages that waited for this one.
      while (!m_outOfOrder.empty() && m_outOfOrder.front().seq <= m_deliveredUpTo + 1) {
        Buffered next = std::move(m_outOfOrder.front());
        m_outOfOrder.erase(m_outOfOrder.begin());
        if (next.seq == m_deliveredUpTo + 1) {
          m_deliveredUpTo = next.seq;
          deliver(std::span<const std::byte>(next.bytes));
        }
        GiveBack(std::move(next.bytes));
      }
    } else {
      Buffer(seq, message);
    }
  }
  return reader.Ok();
}

}  // namespace Platform::Realtime
