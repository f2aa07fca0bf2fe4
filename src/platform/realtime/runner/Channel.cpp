/*
 * Keeps the send queue of reliable messages, the packet numbering and the acknowledgement
 * bookkeeping behind it. WritePacket repeats queued messages until Acknowledge sees them confirmed
 * and drops them; their buffers then go to a spare list that QueueReliable and Buffer draw from.
 * Numbers start at 1, so 0 stands for nothing received or acknowledged yet.
 */
#include "platform/realtime/runner/Channel.hpp"

#include <algorithm>

namespace Platform::Realtime {

std::uint32_t Channel::QueueReliable(std::span<const std::byte> message) {
  Outgoing out;
  out.seq = m_nextReliableSeq++;
  out.bytes = TakeBuffer();
  out.bytes.assign(message.begin(), message.end());
  m_unacked.push_back(std::move(out));
  return m_unacked.back().seq;
}

std::uint32_t Channel::WritePacket(double now, double resendAfter, std::uint32_t tag, PacketHeader& header,
                                   Bytes& body) {
  const std::uint32_t seq = m_nextPacketSeq++;
  header.seq = seq;
  header.ack = m_highestReceived;
  header.reliableAck = m_deliveredUpTo;
  // The slot is shared by packets 1024 apart: packet 1025 overwrites the tag of packet 1, which is
  // why Acknowledge compares the stored number before it uses a tag.
  m_tags[seq % m_tags.size()] = {seq, tag};

  body.clear();
  WireWriter writer(body);
  writer.U16(0);
  std::uint16_t count = 0;
  for (Outgoing& out : m_unacked) {
    // First sends always pass; a resend waits until `resendAfter` has gone by since the last one.
    if (out.sent && now - out.sentAt < resendAfter) continue;
    if (count == 0xFFFF) break;
    writer.U32(out.seq);
    writer.U32(static_cast<std::uint32_t>(out.bytes.size()));
    writer.Raw(out.bytes);
    out.sent = true;
    out.sentAt = now;
    ++count;
  }
  // The count is known only now, so it replaces the two placeholder bytes, low byte first: 258
  // becomes 2, 1.
  body[0] = static_cast<std::byte>(count);
  body[1] = static_cast<std::byte>(count >> 8);
  return seq;
}

std::optional<Channel::Acked> Channel::Acknowledge(const PacketHeader& header) {
  if (header.seq > m_highestReceived) m_highestReceived = header.seq;

  // Old or repeated acknowledgements change nothing, and neither does one for a number not yet
  // given out.
  if (header.reliableAck > m_peerReliableAck && header.reliableAck < m_nextReliableSeq) {
    m_peerReliableAck = header.reliableAck;
    auto done = std::find_if(m_unacked.begin(), m_unacked.end(),
                             [&](const Outgoing& out) { return out.seq > m_peerReliableAck; });
    for (auto it = m_unacked.begin(); it != done; ++it) GiveBack(std::move(it->bytes));
    m_unacked.erase(m_unacked.begin(), done);
  }

  if (header.ack > m_peerPacketAck && header.ack < m_nextPacketSeq) {
    m_peerPacketAck = header.ack;
    const SentTag& sent = m_tags[header.ack % m_tags.size()];
    if (sent.seq == header.ack) return Acked{sent.seq, sent.tag};
  }
  return std::nullopt;
}

Bytes Channel::TakeBuffer() {
  if (m_spare.empty()) return {};
  Bytes bytes = std::move(m_spare.back());
  m_spare.pop_back();
  bytes.clear();
  return bytes;
}

void Channel::GiveBack(Bytes&& bytes) {
  if (m_spare.size() < 64) m_spare.push_back(std::move(bytes));
}

void Channel::Buffer(std::uint32_t seq, std::span<const std::byte> message) {
  // Inserting here keeps the numbers ascending, which ReadReliable relies on when it takes from
  // the front.
  auto at = std::lower_bound(m_outOfOrder.begin(), m_outOfOrder.end(), seq,
                             [](const Buffered& b, std::uint32_t s) { return b.seq < s; });
  if (at != m_outOfOrder.end() && at->seq == seq) return;  // already waiting
  Buffered buffered;
  buffered.seq = seq;
  buffered.bytes = TakeBuffer();
  buffered.bytes.assign(message.begin(), message.end());
  m_outOfOrder.insert(at, std::move(buffered));
}

}  // namespace Platform::Realtime
