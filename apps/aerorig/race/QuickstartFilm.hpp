#pragma once
// `aerorig race --recorder-quickstart`: the screen recorder's try-out rides along, filming
// the race's Play state with the recorder's default settings into the data folder's
// "gameplay.mp4"; once the film is done the run reads the file back and says what it holds.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/Ref.hpp"

namespace SKV {
class RecorderQuickstart;
}

namespace Aerorig {

struct QuickstartVideo {
  int recordings = 0;  // films the try-out finished
  std::string file;    // the film's path, empty until one was read back
  std::string codec;
  int width = 0, height = 0;
  double frameRate = 0.0;
  std::int64_t frames = 0;
  double duration = 0.0;  // seconds, on the recorder's clock
  bool hasSound = false;
};

class QuickstartFilm {
 public:
  using Say = std::function<void(const std::string&)>;

  // Inside the race's engine, once the game root is up.
  QuickstartFilm(Say say, QuickstartVideo& video);
  // Once a frame.
  void Frame();
  // Still filming, or a film not yet read back.
  bool Pending() const;

 private:
  Say m_say;
  QuickstartVideo& m_video;
  Platform::Ref<SKV::RecorderQuickstart> m_quickstart;
};

}  // namespace Aerorig
