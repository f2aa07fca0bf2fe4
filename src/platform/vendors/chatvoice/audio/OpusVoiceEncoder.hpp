#pragma once
// One speaker's Opus encoder, tuned for speech in a call.

#include <span>

#include "platform/vendors/chatvoice/audio/VoiceFormat.hpp"

struct OpusEncoder;

namespace Platform::ChatVoice::Audio {

class OpusVoiceEncoder {
 public:
  // Throws std::runtime_error when the codec cannot be made.
  OpusVoiceEncoder();
  ~OpusVoiceEncoder();
  OpusVoiceEncoder(const OpusVoiceEncoder&) = delete;
  OpusVoiceEncoder& operator=(const OpusVoiceEncoder&) = delete;

  // False when the codec refused the frame; the packet is then left empty.
  bool Encode(std::span<const float, kFrameSamples> pcm, VoicePacket& packet);
  // Samples the decoded voice runs behind the spoken one.
  int Lookahead() const;

 private:
  OpusEncoder* m_encoder = nullptr;
};

}  // namespace Platform::ChatVoice::Audio
