#include "platform/vendors/chatvoice/audio/RemoteVoice.hpp"

#include <algorithm>

namespace Platform::ChatVoice::Audio {

void RemoteVoice::Push(const VoicePacket& packet) noexcept {
  if (m_count == kQueueFrames) {
    m_head = (m_head + 1) % kQueueFrames;
    --m_count;
    ++m_lost;
  }
  m_queue[(m_head + m_count) % kQueueFrames] = packet;
  ++m_count;
}

std::span<const float, kFrameSamples> RemoteVoice::Play(float gain) {
  if (m_count > 0) {
    const VoicePacket& packet = m_queue[m_head];
    if (m_hasLast && packet.sequence > m_lastSequence + 1) m_lost += packet.sequence - m_lastSequence - 1;
    m_hasLast = true;
    m_lastSequence = packet.sequence;
    m_decoder.Decode(packet, m_frame);
    m_head = (m_head + 1) % kQueueFrames;
    --m_count;
    m_missing = 0;
  } else if (m_missing++ == 0 && m_hasLast) {
    m_decoder.Conceal(m_frame);
  } else {
    m_frame.fill(0.0f);
  }
  if (gain != 1.0f)
    for (float& sample : m_frame) sample = std::clamp(sample * gain, -1.0f, 1.0f);
  m_detector.Feed(m_frame);
  return m_frame;
}

}  // namespace Platform::ChatVoice::Audio
