#pragma once
// AudioMixerSnapshot: a named set of values for a mixer's parameters. A transition moves the
// mixer from where it is to the snapshot's values over time; parameters the snapshot does not
// name go to their defaults.

#include <string>
#include <utility>
#include <vector>

namespace Platform {

class AudioMixer;

class AudioMixerSnapshot {
 public:
  AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
  AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

  const std::string& name() const noexcept { return m_name; }
  AudioMixer& audioMixer() const noexcept { return *m_mixer; }
  // Moves the mixer to this snapshot over `seconds` (0: at once), as the mixer's update mode
  // counts time.
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  AudioMixerSnapshot(AudioMixer& mixer, std::string name) : m_mixer(&mixer), m_name(std::move(name)) {}

  AudioMixer* m_mixer;
  std::string m_name;
  std::vector<std::pair<int, float>> m_values;  // parameter index, value
};

}  // namespace Platform
