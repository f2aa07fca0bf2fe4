/*
 * Turns packet headers into smoothed estimates of the round trip and the cloud's clock, and fills
 * our outgoing header from them. BeginPacket has to precede Send, which sends the header and body
 * it left behind.
 */
#include "platform/realtime/runner/ClientConnection.hpp"

#include <algorithm>

namespace Platform::Realtime {

namespace {
constexpr double kRttSmoothing = 0.125;
constexpr double kClockSmoothing = 0.1;
}  // namespace

void ClientConnection::TakeHeader(double now, const PacketHeader& header) {
  m_lastHeard = now;
  m_latestTick = std::max(m_latestTick, header.tick);
  // A repeated or older echo gives no new sample; the time the cloud held the echo is taken out of
  // the measurement.
  if (header.echoTime > m_lastEcho) {
    m_lastEcho = header.echoTime;
    const double sample = now - header.echoTime - header.echoHold;
    if (sample >= 0.0) {
      m_rtt = m_hasRtt ? m_rtt + kRttSmoothing * (sample - m_rtt) : sample;
      m_hasRtt = true;
    }
  }
  // The cloud's clock reached us half a round trip late.
  const double offset = header.time + m_rtt / 2.0 - now;
  m_offset = m_heard ? m_offset + kClockSmoothing * (offset - m_offset) : offset;
  m_heard = true;
}

Bytes& ClientConnection::BeginPacket(double now) {
  m_outHeader = PacketHeader{};
  m_outHeader.time = now;
  m_outHeader.rtt = static_cast<float>(m_rtt);
  // A round trip of 0.1 s gives 0.17 s; the floor is 0.05 s.
  const double resendAfter = std::max(0.05, 1.5 * m_rtt + 0.02);
  m_channel.WritePacket(now, resendAfter, 0, m_outHeader, m_out);
  return m_out;
}

void ClientConnection::Send() { m_transport.Send(m_id, m_outHeader, m_out); }

}  // namespace Platform::Realtime
