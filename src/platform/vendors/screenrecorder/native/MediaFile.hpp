#pragma once
// Reading video files back with FFmpeg's demuxer and decoders: what streams a file holds
// (for the checks and the logs), and its pictures decoded one by one (for the video player
// and the checks of what was filmed).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/video/VideoFileDecoder.hpp"

namespace Tessarine::ScreenRecorder::Native {

struct MediaStream {
  std::string type;   // "video", "audio" or "other"
  std::string codec;  // "h264", "aac", ...
  int width = 0;
  int height = 0;
  double frameRate = 0.0;  // the stream's nominal rate
  int sampleRate = 0;
  int channels = 0;
  double duration = 0.0;  // seconds, from its packets
  std::int64_t packets = 0;
};

struct MediaFile {
  std::string container;  // the demuxer's name, "mov,mp4,m4a,3gp,3g2,mj2" for MP4
  double duration = 0.0;
  std::vector<MediaStream> streams;

  const MediaStream* First(const std::string& type) const {
    for (const MediaStream& stream : streams)
      if (stream.type == type) return &stream;
    return nullptr;
  }
};

// False, with the reason, when the file cannot be opened or read.
bool ProbeMediaFile(const std::string& path, MediaFile& file, std::string& error);

// Each decoded picture in presentation order: its time in seconds and its pixels as RGBA,
// rows from the top. False when the file cannot be decoded.
struct DecodedPicture {
  double time = 0.0;
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};
bool DecodePictures(const std::string& path, const std::function<void(const DecodedPicture&)>& onPicture,
                    std::string& error);

// The sound in order, as interleaved signed 16-bit stereo at `sampleRate`: each block with the
// time of its first sample in seconds. True, with no blocks, for a file without sound.
struct DecodedSound {
  double time = 0.0;
  std::span<const std::int16_t> samples;  // frames x 2
};
bool DecodeSound(const std::string& path, int sampleRate, const std::function<void(const DecodedSound&)>& onSound,
                 std::string& error);

// The video player's decoder over DecodePictures.
class Mp4FileDecoder final : public Platform::IVideoFileDecoder {
 public:
  bool Decode(const std::filesystem::path& path, Platform::DecodedVideo& video, std::string& error) override;
};

}  // namespace Tessarine::ScreenRecorder::Native
