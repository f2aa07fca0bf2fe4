#include "platform/vendors/chatvoice/audio/OpusVoiceDecoder.hpp"

#include <opus.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Platform::ChatVoice::Audio {

OpusVoiceDecoder::OpusVoiceDecoder() {
  int error = OPUS_OK;
  m_decoder = opus_decoder_create(kSampleRate, 1, &error);
  if (error != OPUS_OK || !m_decoder) throw std::runtime_error(std::string("opus decoder: ") + opus_strerror(error));
}

OpusVoiceDecoder::~OpusVoiceDecoder() { opus_decoder_destroy(m_decoder); }

bool OpusVoiceDecoder::Decode(const VoicePacket& packet, std::span<float, kFrameSamples> pcm) {
  const int samples = packet.size == 0 || packet.size > packet.bytes.size()
                          ? -1
                          : opus_decode_float(m_decoder, packet.bytes.data(), packet.size, pcm.data(), kFrameSamples, 0);
  if (samples == kFrameSamples) return true;
  std::fill(pcm.begin(), pcm.end(), 0.0f);
  return false;
}

void OpusVoiceDecoder::Conceal(std::span<float, kFrameSamples> pcm) {
  if (opus_decode_float(m_decoder, nullptr, 0, pcm.data(), kFrameSamples, 0) != kFrameSamples)
    std::fill(pcm.begin(), pcm.end(), 0.0f);
}

}  // namespace Platform::ChatVoice::Audio
