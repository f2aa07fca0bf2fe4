/*
 * Converts between WAV bytes and interleaved float samples. Parse first walks the RIFF chunks,
 * noting the format fields and where the samples lie, then validates them, and only then decodes,
 * so the decoding loop needs no checks of its own. Read loads a whole file and hands it to Parse;
 * Write builds a complete 16-bit PCM image in memory before it opens the target. Failures come
 * back as an empty optional or false, with a reason if the caller passed a string for it.
 */
#include "platform/engine/audio/AudioWav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 32;

// Assembled byte by byte, so neither alignment nor the host's byte order matters. Each byte is
// widened first, because a top byte of 0x80 or more shifted by 24 would not fit an int. The caller
// guarantees four readable bytes.
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The error pointer may be null. It is written on failure only, so after a success the string
// keeps its old content.
std::optional<WavData> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::optional<WavData> AudioWav::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF WAVE file");

  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  bool haveFormat = false;

  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t size = U32(chunk + 4);
    // Cannot wrap below zero: the loop condition guarantees that the eight header bytes are
    // present.
    const std::size_t available = bytes.size() - (at + 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(error, "the format chunk is truncated");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      blockAlign = U16(chunk + 20);
      bits = U16(chunk + 22);
      // The extensible format keeps the real code in the first two bytes of its sub-format field,
      // 24 bytes into the chunk body, hence at least 26 bytes.
      if (format == kFormatExtensible && size >= 26) format = U16(chunk + 32);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = std::min(size, available);  // a writer that never patched the size: take what is there
    }
    if (size > available) break;
    // Chunks are padded to even length and the size leaves the pad byte out: size 5 advances 8 + 5
    // + 1 = 14.
    at += 8 + size + (size & 1);
  }

  if (!haveFormat) return Fail(error, "the file has no format chunk");
  if (!data) return Fail(error, "the file has no data chunk");
  if (channels == 0 || channels > kMaxChannels)
    return Fail(error, "unsupported channel count " + std::to_string(channels));
  if (rate == 0 || rate > 768000) return Fail(error, "unsupported sample rate " + std::to_string(rate));
  const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == kFormatFloat && bits == 32;
  if (!pcm && !flt)
    return Fail(error, "unsupported sample format " + std::to_string(format) + " with " +
                           std::to_string(bits) + " bits");
  const std::size_t bytesPerSample = bits / 8;
  // Also keeps the division below from dividing by zero, since both factors are at least 1 here.
  if (blockAlign != bytesPerSample * channels) return Fail(error, "inconsistent block alignment");

  WavData wav;
  wav.channels = channels;
  wav.sampleRate = static_cast<int>(rate);
  // Rounds down, so a partial last frame is dropped; an empty data chunk gives a valid result
  // without samples.
  const std::size_t frames = dataSize / blockAlign;
  wav.samples.resize(frames * channels);
  const std::uint8_t* p = data;
  for (float& sample : wav.samples) {
    switch (bits) {
      case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -1.0 and 255 becomes 127/128.
        sample = (static_cast<int>(p[0]) - 128) / 128.0f;
        break;
      case 16:
        sample = static_cast<std::int16_t>(U16(p)) / 32768.0f;
        break;
      case 24: {
        // The three bytes go to the top of the word so that the shift back extends the sign: FF FF
        // FF becomes 0xFFFFFF00, which is -256, then -1.
        std::int32_t v = static_cast<std::int32_t>((std::uint32_t{p[0]} << 8) | (std::uint32_t{p[1]} << 16) |
                                                   (std::uint32_t{p[2]} << 24)) >>
                         8;
        sample = v / 8388608.0f;
        break;
      }
      default:
        if (flt) {
          std::uint32_t raw = U32(p);
          float f;
          std::memcpy(&f, &raw, sizeof f);
          sample = std::isfinite(f) ? f : 0.0f;
        } else {
          sample = static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
        }
    }
    p += bytesPerSample;
  }
  return wav;
}

std::optional<WavData> AudioWav::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return Fail(error, "cannot open " + file.string());
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(error, "cannot read " + file.string());
  std::string reason;
  auto wav = Parse(bytes, &reason);
  if (!wav) return Fail(error, file.string() + ": " + reason);
  return wav;
}

bool AudioWav::Write(const std::filesystem::path& file, std::span<const float> interleaved, int channels,
                     int sampleRate, std::string* error) {
  if (channels <= 0 || channels > kMaxChannels || sampleRate <= 0) {
    if (error) *error = "invalid channel count or sample rate";
    return false;
  }
  // Seven samples in two channels make three frames; the odd sample is not written.
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk, 8 for
  // the data header.
  PutU32(out, 36 + dataSize);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  PutU16(out, static_cast<std::uint16_t>(channels * 2));
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataSize);
  for (std::size_t i = 0; i < frames * channels; ++i) {
    // NaN would pass through the clamp, so it is replaced first; infinities become silence too,
    // not full scale.
    const float v = std::clamp(std::isfinite(interleaved[i]) ? interleaved[i] : 0.0f, -1.0f, 1.0f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0f))));
  }
  std::ofstream file_out(file, std::ios::binary | std::ios::trunc);
  file_out.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file_out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace Platform
