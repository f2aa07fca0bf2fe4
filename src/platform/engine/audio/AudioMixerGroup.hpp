#pragma once
// AudioMixerGroup: one bus of an AudioMixer. Sources route into a group; a group's volume (in
// dB) and those of its ancestors up to the mixer's Master scale what reaches the listener.
// Handed out as shared pointers that keep their mixer alive.

#include <string>
#include <vector>

namespace Platform {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& name() const noexcept { return m_name; }
  // "Master/SFX/Engines".
  const std::string& path() const noexcept { return m_path; }
  AudioMixer& audioMixer() const noexcept { return *m_mixer; }
  AudioMixerGroup* parent() const noexcept { return m_parent; }
  const std::vector<AudioMixerGroup*>& children() const noexcept { return m_children; }

  // The group's own volume now, in dB (its snapshot value, moving during a transition, or
  // the exposed parameter's value while one is set).
  float volume() const;
  // The linear gain of this group and its ancestors together; 0 at or below -80 dB.
  float EffectiveGain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

  AudioMixer* m_mixer;
  std::string m_name;
  std::string m_path;
  AudioMixerGroup* m_parent;
  std::vector<AudioMixerGroup*> m_children;
  int m_volumeParameter = -1;
};

}  // namespace Platform
