#pragma once
// One heard speaker's Opus decoder.

#include <span>

#include "platform/vendors/chatvoice/audio/VoiceFormat.hpp"

struct OpusDecoder;

namespace Platform::ChatVoice::Audio {

class OpusVoiceDecoder {
 public:
  // Throws std::runtime_error when the codec cannot be made.
  OpusVoiceDecoder();
  ~OpusVoiceDecoder();
  OpusVoiceDecoder(const OpusVoiceDecoder&) = delete;
  OpusVoiceDecoder& operator=(const OpusVoiceDecoder&) = delete;

  // False for a packet the codec cannot read; `pcm` is then silence.
  bool Decode(const VoicePacket& packet, std::span<float, kFrameSamples> pcm);
  // A frame in place of one that never came, carried on from the last ones.
  void Conceal(std::span<float, kFrameSamples> pcm);

 private:
  OpusDecoder* m_decoder = nullptr;
};

}  // namespace Platform::ChatVoice::Audio
