/*
 * Gathers the codec functions and the encoder's methods into one constant table of plain function
 * pointers, which the exported function hands out. Encoder methods are wrapped in lambdas that
 * capture nothing, since only those convert to such pointers. An encoder made through the table is
 * also deleted through it, so allocation and release stay in this module.
 */
#include "platform/vendors/screenrecorder/codecs/CodecTable.hpp"

#include "platform/vendors/screenrecorder/codecs/Codecs.hpp"
#include "platform/vendors/screenrecorder/codecs/Mp4Encoder.hpp"

extern "C" {
#include <libavutil/log.h>
}

namespace Tessarine::ScreenRecorder::Codecs {

namespace {

// The caller owns the result; an encoder that refuses its settings is deleted here and reported as
// null.
Mp4Encoder* NewEncoder(int width, int height, int fps, int audioSampleRate) {
  auto* encoder = new Mp4Encoder();
  if (encoder->Initialise(width, height, fps, audioSampleRate)) return encoder;
  delete encoder;
  return nullptr;
}

// Designated initialisers must follow the order in which CodecTable declares its fields.
constexpr CodecTable kTable{
    .Blit = &Blit,
    .FreeBlit = &FreeBlit,
    .ProbeMediaFile = &ProbeMediaFile,
    .DecodePictures = &DecodePictures,
    .DecodeSound = &DecodeSound,
    .MergeMp4 = &MergeMp4,
    .NewEncoder = &NewEncoder,
    .DeleteEncoder = [](Mp4Encoder* encoder) { delete encoder; },
    .EncoderWidth = [](const Mp4Encoder& encoder) { return encoder.width(); },
    .EncoderHeight = [](const Mp4Encoder& encoder) { return encoder.height(); },
    .Begin = [](Mp4Encoder& encoder, const std::string& path) { return encoder.Begin(path); },
    .SubmitFrame = [](Mp4Encoder& encoder, const std::uint8_t* bytes, int byteCount,
                      double time) { encoder.SubmitFrame(bytes, byteCount, time); },
    .SubmitAudio = [](Mp4Encoder& encoder, const std::int16_t* samples, int sampleCount, int channels,
                      double time) { encoder.SubmitAudio(samples, sampleCount, channels, time); },
    .End = [](Mp4Encoder& encoder) { return encoder.End(); },
    .EncoderError = [](const Mp4Encoder& encoder) -> const std::string& { return encoder.error(); },
};

}  // namespace

}  // namespace Tessarine::ScreenRecorder::Codecs

const Tessarine::ScreenRecorder::Codecs::CodecTable* TessarineCodecTable() {
  // The game's console reports what failed; the libraries' own chatter stays out of it.
  av_log_set_level(AV_LOG_ERROR);
  // The table has static storage, so the pointer holds as long as the module stays loaded.
  return &Tessarine::ScreenRecorder::Codecs::kTable;
}
