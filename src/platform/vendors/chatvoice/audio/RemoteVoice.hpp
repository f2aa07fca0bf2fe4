#pragma once
// One heard speaker: their packets wait in a short queue, one is played every 20 ms, decoded
// and scaled by what the listener set (output and participant volumes, deafen). A frame that
// did not come is concealed once, then silence; speaking follows what is played.

#include <array>
#include <cstddef>
#include <span>

#include "platform/vendors/chatvoice/audio/OpusVoiceDecoder.hpp"
#include "platform/vendors/chatvoice/audio/SpeakingDetector.hpp"
#include "platform/vendors/chatvoice/audio/VoiceFormat.hpp"

namespace Platform::ChatVoice::Audio {

class RemoteVoice {
 public:
  // A late burst beyond this drops its oldest frames instead of falling further behind.
  static constexpr std::size_t kQueueFrames = 8;

  void Push(const VoicePacket& packet) noexcept;
  // One playout period at `gain` (0 while deafened); the frame played.
  std::span<const float, kFrameSamples> Play(float gain);
  bool Speaking() const noexcept { return m_detector.Speaking(); }
  std::size_t Queued() const noexcept { return m_count; }
  // Frames lost on the way (sequence gaps) and dropped from a full queue.
  std::size_t Lost() const noexcept { return m_lost; }

  // Whether the listener was last told this speaker speaks.
  bool reportedSpeaking = false;

 private:
  OpusVoiceDecoder m_decoder;
  SpeakingDetector m_detector;
  std::array<VoicePacket, kQueueFrames> m_queue{};
  std::size_t m_head = 0;
  std::size_t m_count = 0;
  std::size_t m_lost = 0;
  bool m_hasLast = false;
  std::uint32_t m_lastSequence = 0;
  int m_missing = 0;
  VoiceFrame m_frame{};
};

}  // namespace Platform::ChatVoice::Audio
