#pragma once
// What the road says of one device's highlights: the clips the recorder kept with their
// scores and the recent-game video it made of them, and the results screen playing that
// video (its length as the player decoded it).

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"

namespace SKV::Managers {
class RecordingManager;
}

namespace Aerorig {

struct HighlightSeen {
  std::string video;          // the recent game's base name
  int clips = 0;              // clips merged into it
  double playedSeconds = 0.0;  // its length on the results screen; 0 until played
};

class HighlightNarrator {
 public:
  using Say = std::function<void(const std::string&)>;

  // Inside the device, once its game root is up.
  HighlightNarrator(Say say, std::vector<HighlightSeen>& seen);
  ~HighlightNarrator();
  HighlightNarrator(const HighlightNarrator&) = delete;
  HighlightNarrator& operator=(const HighlightNarrator&) = delete;

  // Once a frame, inside the device.
  void Frame();

 private:
  Say m_say;
  std::vector<HighlightSeen>& m_seen;
  SKV::Managers::RecordingManager* m_recording = nullptr;
  Platform::EventHandle m_compiled;
  std::string m_played;  // the video the results screen last played
};

}  // namespace Aerorig
