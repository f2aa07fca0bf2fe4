/*
 * Passes probing and decoding on to the codec module; without one, each call fails with the reason
 * for the failed load. Mp4FileDecoder builds on these calls: it decodes the whole file, keeps the
 * pixels of the first picture only and counts them all, then works out length and frame rate.
 */
#include "platform/vendors/screenrecorder/native/MediaFile.hpp"

#include <algorithm>

#include "platform/vendors/screenrecorder/native/CodecModule.hpp"

namespace Tessarine::ScreenRecorder::Native {

bool ProbeMediaFile(const std::string& path, MediaFile& file, std::string& error) {
  const Codecs::CodecTable* codecs = LoadCodecs(error);
  return codecs && codecs->ProbeMediaFile(path, file, error);
}

bool DecodePictures(const std::string& path, const std::function<void(const DecodedPicture&)>& onPicture,
                    std::string& error) {
  const Codecs::CodecTable* codecs = LoadCodecs(error);
  return codecs && codecs->DecodePictures(path, onPicture, error);
}

bool DecodeSound(const std::string& path, int sampleRate, const std::function<void(const DecodedSound&)>& onSound,
                 std::string& error) {
  const Codecs::CodecTable* codecs = LoadCodecs(error);
  return codecs && codecs->DecodeSound(path, sampleRate, onSound, error);
}

bool Mp4FileDecoder::Decode(const std::filesystem::path& path, Platform::DecodedVideo& video, std::string& error) {
  video = Platform::DecodedVideo();
  double last = 0.0;
  const bool decoded = DecodePictures(path.string(), [&](const DecodedPicture& picture) {
    if (video.frameCount++ == 0) {
      video.width = picture.width;
      video.height = picture.height;
      video.firstFrame.resize(static_cast<std::size_t>(picture.width) * picture.height);
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          // Turns the picture over, so the first row stored is the bottom one: with 3 rows, y = 0
          // reads source row 2.
          const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x) * 4];
          video.firstFrame[static_cast<std::size_t>(y) * picture.width + x] = Platform::Color32(p[0], p[1], p[2], p[3]);
        }
    }
    last = std::max(last, picture.time);
  }, error);
  if (!decoded) return false;
  if (video.frameCount == 0) {
    error = path.string() + " holds no pictures";
    return false;
  }
  MediaFile file;
  // A failed probe does not fail the decode: the length stays 0 and the time of the latest picture
  // stands in below.
  if (ProbeMediaFile(path.string(), file, error)) {
    if (const MediaStream* stream = file.First("video")) video.length = stream->duration;
  }
  if (video.length <= 0.0) video.length = last;
  // The player counts frames at a rate: one that spans the file's length.
  video.frameRate = video.length > 0.0 ? static_cast<double>(video.frameCount) / video.length : 30.0;
  return true;
}

}  // namespace Tessarine::ScreenRecorder::Native
