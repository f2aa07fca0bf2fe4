#pragma once
// Reading and writing RIFF WAVE files: PCM of 8, 16, 24 or 32 bits and 32-bit float, any
// channel count. Samples come out as floats in [-1, 1], interleaved by frame.
//
// Nothing here trusts the file: a short, truncated or inconsistent file gives no data and an
// error text instead of reading past its end.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // interleaved; frames = samples.size() / channels
};

class AudioWav {
 public:
  static std::optional<WavData> Read(const std::filesystem::path& file, std::string* error = nullptr);
  static std::optional<WavData> Parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // Writes 16-bit PCM, clipping to [-1, 1]; false (with the error) when the file cannot be written.
  static bool Write(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                    int sampleRate, std::string* error = nullptr);
};

}  // namespace Platform
