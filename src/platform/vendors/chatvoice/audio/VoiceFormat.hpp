#pragma once
// The one shape voice travels in: mono 48 kHz, 20 ms frames, each frame one Opus packet.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Platform::ChatVoice::Audio {

inline constexpr int kSampleRate = 48000;
inline constexpr int kFrameSamples = 960;  // 20 ms
inline constexpr double kFrameSeconds = 0.02;
// 64 kbit/s is 160 bytes a frame; the rest is headroom for the encoder's peaks.
inline constexpr std::size_t kMaxPacketBytes = 400;

using VoiceFrame = std::array<float, kFrameSamples>;

// One encoded frame as it travels through a call; fixed size so relaying it allocates nothing.
struct VoicePacket {
  std::array<std::uint8_t, kMaxPacketBytes> bytes{};
  std::uint16_t size = 0;
  std::uint32_t sequence = 0;  // per sender, so a receiver sees what it lost
};

}  // namespace Platform::ChatVoice::Audio
