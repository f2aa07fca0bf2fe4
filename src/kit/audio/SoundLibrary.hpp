#pragma once
// SoundLibrary: the package's sound assets read from JSON under the assets folder through
// the engine's asset loader, by name ("audio/ui_click" is assets/audio/ui_click.json). Each
// asset is made once per library and shared, as an editor asset is: every caller that plays
// "audio/ui_click" sees the same cue state.
//
// Field names are the members' names. A sound names its kind in "type":
//   {"type": "SoundClip", "m_audioClip": "audio/clips/click", "m_loop": false}
//   {"type": "MusicCue", "m_audioClip": ..., "m_volume": 0.8,
//    "m_audioMixerGroup": {"mixer": "audio/GameMixer", "group": "Master/Music"},
//    "m_firstPlaySampleCountStartPoint": 0, "m_possibleSampleCountStartPoints": [0, 96000]}
//   {"type": "SoundCue", "m_soundProperties": {"m_volume": {"m_min": 0.8, "m_max": 1}, ...},
//    "m_playbackType": "Random", "m_randomHistoryLength": 1, "m_elements":
//      [{"m_sound": "audio/clips/step_1", "m_weighting": 2, "m_delay": {"m_min": 0, "m_max": 0.1}}]}
//   {"type": "MusicPlaylist", "m_fadeInTime": 3, "m_loopType": "LoopPlaylist",
//    "m_tracks": ["audio/music/menu", "audio/music/lobby"]}
// A clip is a WAV asset by name (assets/audio/clips/click.wav), or made by the engine:
//   {"generator": "Tone", "hz": 440, "seconds": 0.5, "amplitude": 1, "frequency": 48000, "channels": 1}
//   {"generator": "Noise", "seconds": 1, "amplitude": 0.5, "seed": 3}   {"generator": "Silence", "seconds":
//   1}
// Fields left out keep their defaults; a value outside the editor's range for its field (a
// volume above 1, a pitch beyond 3, a fade of more than ten minutes) fails the asset. A
// missing or malformed asset is logged and gives null; a child sound that is missing, or
// that would contain itself, is logged and left out of its cue, which still loads.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "kit/audio/music/MusicCue.hpp"
#include "kit/audio/music/MusicPlaylist.hpp"
#include "kit/audio/SoundClip.hpp"
#include "kit/audio/SoundCue.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioMixer.hpp"

namespace Tessarine::Audio {

class SoundLibrary {
 public:
  SoundLibrary() = default;
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // A clip, music cue or cue; null when missing or malformed.
  std::shared_ptr<ISound> LoadSound(std::string_view name);
  // A sound written inside another asset (a list of cues), kept under `name` as an asset of
  // that name would be; null (logged) when malformed.
  std::shared_ptr<ISound> LoadSound(std::string_view name, const nlohmann::json& json);
  // The same, null (logged) when the asset is of another kind.
  std::shared_ptr<SoundClip> LoadSoundClip(std::string_view name);
  std::shared_ptr<MusicCue> LoadMusicCue(std::string_view name);
  std::shared_ptr<SoundCue> LoadSoundCue(std::string_view name);
  std::shared_ptr<MusicPlaylist> LoadPlaylist(std::string_view name);
  // Mixers and WAV clips are shared the same way, so sounds and the game's snapshots meet
  // on one mixer.
  std::shared_ptr<Platform::AudioMixer> LoadMixer(std::string_view name);
  std::shared_ptr<Platform::AudioClip> LoadClip(std::string_view name);

  // Forgets every asset: the next load reads the files again, with fresh state.
  void Clear();

 private:
  template <typename T>
  std::shared_ptr<T> LoadAs(std::string_view name);

  std::shared_ptr<ISound> Keep(const std::string& key, const nlohmann::json& json);
  std::shared_ptr<ISound> ReadSound(const nlohmann::json& json, const std::string& name);
  std::shared_ptr<Platform::AudioClip> ReadClip(const nlohmann::json& json, const std::string& name);
  std::shared_ptr<Platform::AudioMixerGroup> ReadMixerGroup(const nlohmann::json& json);
  void ReadProperties(const nlohmann::json& json, SoundProperties& props);
  void ReadElements(const nlohmann::json& json, SoundCue& cue, const std::string& name);

  std::unordered_map<std::string, std::shared_ptr<ISound>> m_sounds;
  std::unordered_map<std::string, std::shared_ptr<MusicPlaylist>> m_playlists;
  std::unordered_map<std::string, std::shared_ptr<Platform::AudioMixer>> m_mixers;
  std::unordered_map<std::string, std::shared_ptr<Platform::AudioClip>> m_clips;
  std::vector<std::string> m_loading;  // sounds being read, outermost first
};

}  // namespace Tessarine::Audio
