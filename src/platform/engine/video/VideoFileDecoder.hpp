#pragma once
// What the video player needs of a codec library to play a file: its size, frame count,
// rate and length, and its first picture. The engine has no codecs of its own; the program
// installs a decoder once at start-up, and without one a file cannot be prepared.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color32.hpp"

namespace Platform {

struct DecodedVideo {
  int width = 0;
  int height = 0;
  std::uint64_t frameCount = 0;  // frames decoded
  double frameRate = 0.0;
  double length = 0.0;  // seconds
  // The first frame, row by row from the bottom as the engine counts them.
  std::vector<Color32> firstFrame;
};

class IVideoFileDecoder {
 public:
  virtual ~IVideoFileDecoder() = default;
  // Decodes the whole file; false, with the reason, when it cannot.
  virtual bool Decode(const std::filesystem::path& path, DecodedVideo& video, std::string& error) = 0;
};

class VideoFileDecoder {
 public:
  // Process-wide: decoding needs nothing of a device. Null removes it.
  static void Install(std::shared_ptr<IVideoFileDecoder> decoder);
  static IVideoFileDecoder* Installed();
};

}  // namespace Platform
