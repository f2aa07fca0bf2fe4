#pragma once
// The codec module: every call of the screen recorder into FFmpeg's libraries, built as a
// module of its own that the recorder opens on its first video work (native/CodecModule).
// FFmpeg and the codecs under it are some hundred and forty libraries: linked into the
// program, the loader would bind them at every start, also for a race that films nothing.
//
// The module holds nothing of ours with state (no logger, no registry), so one copy of each
// stays in the program. Its one exported symbol returns the table below; the module is built
// with the program, so the table's C++ types are the same on both sides.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vendors/screenrecorder/native/MediaFile.hpp"

struct SwsContext;

namespace Tessarine::ScreenRecorder::Codecs {

class Mp4Encoder;

struct CodecTable {
  // CaptureBlit's conversion; the converter is made in `context` on the first call and kept.
  bool (*Blit)(SwsContext*& context, const std::uint8_t* bgra, int width, int height, int stride, std::uint8_t* frame,
               int frameWidth, int frameHeight, int pass, bool flipY);
  void (*FreeBlit)(SwsContext* context);

  // MediaFile.hpp's readers and Mp4Merger.hpp's merge, as there.
  bool (*ProbeMediaFile)(const std::string& path, Native::MediaFile& file, std::string& error);
  bool (*DecodePictures)(const std::string& path, const std::function<void(const Native::DecodedPicture&)>& onPicture,
                         std::string& error);
  bool (*DecodeSound)(const std::string& path, int sampleRate,
                      const std::function<void(const Native::DecodedSound&)>& onSound, std::string& error);
  bool (*MergeMp4)(const std::vector<std::string>& inputs, const std::string& output, std::string& error);

  // One encoder (Mp4Encoder.hpp); null when the sizes or rates are unusable or an encoder is missing.
  Mp4Encoder* (*NewEncoder)(int width, int height, int fps, int audioSampleRate);
  void (*DeleteEncoder)(Mp4Encoder* encoder);
  int (*EncoderWidth)(const Mp4Encoder& encoder);
  int (*EncoderHeight)(const Mp4Encoder& encoder);
  bool (*Begin)(Mp4Encoder& encoder, const std::string& path);
  void (*SubmitFrame)(Mp4Encoder& encoder, const std::uint8_t* bytes, int byteCount, double time);
  void (*SubmitAudio)(Mp4Encoder& encoder, const std::int16_t* samples, int sampleCount, int channels, double time);
  bool (*End)(Mp4Encoder& encoder);
  // Why the encoder's last Begin or End failed; empty after a success.
  const std::string& (*EncoderError)(const Mp4Encoder& encoder);
};

}  // namespace Tessarine::ScreenRecorder::Codecs

// The module's one exported symbol, looked up by this name. FFmpeg's libraries write errors
// only from its first call on.
extern "C" __attribute__((visibility("default"))) const Tessarine::ScreenRecorder::Codecs::CodecTable*
TessarineCodecTable();
