#pragma once
// What a device of the road let the player hear, frame by frame: the game's sounds that
// played, by name, and the buses of the game's mixer that sources played into.

#include <set>
#include <string>
#include <vector>

namespace Platform {
class AudioSource;
}

namespace Aerorig {

struct RoadAudio {
  std::set<std::string> sounds;
  std::set<std::string> buses;

  // Inside the device, after its frame.
  void Frame();

 private:
  static constexpr int kEverySourceEvery = 15;  // frames
  int m_frames = 0;
  std::vector<Platform::AudioSource*> m_sources;
};

}  // namespace Aerorig
