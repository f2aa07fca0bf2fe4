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
  // Why a film could not be started or written (the file and the system's reason, such as a
  // full disk); empty while every film was.
  std::string failure;
};

class QuickstartFilm {
 public:
  using Say = std::function<void(const std::string&)>;

  // Inside the race's engine, once the game root is up; films `races` races, one each.
  QuickstartFilm(Say say, QuickstartVideo& video, int races);
  // Once a frame.
  void Frame();
  // Still filming, or a film not yet read back.
  bool Pending() const;
  // No further film starts: the game starts its next race before the run has seen the end of
  // the last one's results, and that race would be filmed over the last film's file.
  void Finish();

 private:
  Say m_say;
  QuickstartVideo& m_video;
  void Fail(const std::string& reason);

  Platform::Ref<SKV::RecorderQuickstart> m_quickstart;
  int m_races = 1;
  int m_startsFailed = 0;
  int m_recordingsFailed = 0;
};

}  // namespace Aerorig
