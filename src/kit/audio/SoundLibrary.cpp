#include "kit/audio/SoundLibrary.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/audio/AudioMixerGroup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Tessarine::Audio {

namespace {

using Platform::JsonFields::Read;

void LogError(const std::string& message) { Platform::Console::LogError("[SoundLibrary] " + message); }

// A field that must be a string when present.
std::string ReadString(const nlohmann::json& json, std::string_view field) {
  std::string value;
  Read(json, field, value);
  return value;
}

}  // namespace

template <typename T>
std::shared_ptr<T> SoundLibrary::LoadAs(std::string_view name) {
  std::shared_ptr<ISound> sound = LoadSound(name);
  if (!sound) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(sound);
  if (!typed) LogError("asset \"" + std::string(name) + "\" is not of the kind asked for");
  return typed;
}

std::shared_ptr<SoundClip> SoundLibrary::LoadSoundClip(std::string_view name) {
  return LoadAs<SoundClip>(name);
}
std::shared_ptr<MusicCue> SoundLibrary::LoadMusicCue(std::string_view name) { return LoadAs<MusicCue>(name); }
std::shared_ptr<SoundCue> SoundLibrary::LoadSoundCue(std::string_view name) { return LoadAs<SoundCue>(name); }

std::shared_ptr<ISound> SoundLibrary::LoadSound(std::string_view name) {
  const std::string key(name);
  if (auto it = m_sounds.find(key); it != m_sounds.end()) return it->second;
  if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end()) {
    LogError("asset \"" + key + "\" contains itself (through \"" + m_loading.back() + "\"); left out there");
    return nullptr;
  }
  std::string error;
  std::optional<nlohmann::json> json = Platform::Resources::LoadJson(name, &error);
  if (!json) {
    LogError(error);
    return nullptr;
  }
  m_loading.push_back(key);
  std::shared_ptr<ISound> sound;
  try {
    sound = ReadSound(*json, key);
  } catch (const std::exception& e) {
    LogError("asset \"" + key + "\": " + e.what());
  }
  m_loading.pop_back();
  if (sound) m_sounds.emplace(key, sound);
  return sound;
}

std::shared_ptr<ISound> SoundLibrary::ReadSound(const nlohmann::json& json, const std::string& name) {
  Platform::JsonFields::RequireObject(json);
  const std::string type = ReadString(json, "type");
  if (type == "SoundClip" || type == "MusicCue") {
    std::shared_ptr<SoundClip> clip;
    if (type == "MusicCue") {
      auto music = std::make_shared<MusicCue>();
      Read(json, "m_volume", music->m_volume);
      if (auto it = json.find("m_audioMixerGroup"); it != json.end())
        Platform::JsonFields::InField("m_audioMixerGroup",
                                      [&] { music->m_audioMixerGroup = ReadMixerGroup(*it); });
      Read(json, "m_firstPlaySampleCountStartPoint", music->m_firstPlaySampleCountStartPoint);
      Read(json, "m_possibleSampleCountStartPoints", music->m_possibleSampleCountStartPoints);
      clip = music;
    } else {
      clip = std::make_shared<SoundClip>();
    }
    if (auto it = json.find("m_audioClip"); it != json.end())
      Platform::JsonFields::InField("m_audioClip", [&] { clip->m_audioClip = ReadClip(*it, name); });
    Read(json, "m_loop", clip->m_loop);
    clip->SetName(name);
    return clip;
  }
  if (type == "SoundCue") {
    auto cue = std::make_shared<SoundCue>();
    if (auto it = json.find("m_soundProperties"); it != json.end())
      Platform::JsonFields::InField("m_soundProperties",
                                    [&] { ReadProperties(*it, cue->m_soundProperties); });
    Read(json, "m_playbackType", cue->m_playbackType);
    Read(json, "m_randomHistoryLength", cue->m_randomHistoryLength);
    Read(json, "m_sequenceResetDelay", cue->m_sequenceResetDelay);
    Read(json, "m_playbackMode", cue->m_playbackMode);
    if (auto it = json.find("m_elements"); it != json.end())
      Platform::JsonFields::InField("m_elements", [&] { ReadElements(*it, *cue, name); });
    cue->SetName(name);
    return cue;
  }
  throw Platform::JsonFieldError("type", type.empty() ? "missing; expected SoundClip, MusicCue or SoundCue"
                                                      : "unknown sound kind \"" + type + "\"");
}

void SoundLibrary::ReadProperties(const nlohmann::json& json, SoundProperties& props) {
  Platform::JsonFields::RequireObject(json);
  Read(json, "m_volume", props.m_volume);
  Read(json, "m_pitch", props.m_pitch);
  Read(json, "m_priority", props.m_priority);
  Read(json, "m_spatialBlend", props.m_spatialBlend);
  Read(json, "m_stereoPan", props.m_stereoPan);
  if (auto it = json.find("m_audioMixerGroup"); it != json.end())
    Platform::JsonFields::InField("m_audioMixerGroup",
                                  [&] { props.m_audioMixerGroup = ReadMixerGroup(*it); });
  Read(json, "m_minRepeatTime", props.m_minRepeatTime);
  Read(json, "m_fadeInTime", props.m_fadeInTime);
  Read(json, "m_fadeOutTime", props.m_fadeOutTime);
  Read(json, "m_throttle", props.m_throttle);
  Read(json, "m_throttleType", props.m_throttleType);
  Read(json, "m_dopplerLevel", props.m_dopplerLevel);
  Read(json, "m_spread", props.m_spread);
  Read(json, "m_volumeRolloff", props.m_volumeRolloff);
  Read(json, "m_minDistance", props.m_minDistance);
  Read(json, "m_maxDistance", props.m_maxDistance);
}

void SoundLibrary::ReadElements(const nlohmann::json& json, SoundCue& cue, const std::string& name) {
  if (!json.is_array())
    throw Platform::JsonFieldError("", std::string("expected an array, found ") + json.type_name());
  for (std::size_t i = 0; i < json.size(); ++i) {
    Platform::JsonFields::InField(std::to_string(i), [&] {
      const nlohmann::json& entry = json[i];
      Platform::JsonFields::RequireObject(entry);
      SoundCue::SoundCueElement element;
      const std::string sound = ReadString(entry, "m_sound");
      Read(entry, "m_weighting", element.m_weighting);
      Read(entry, "m_chanceToPlay", element.m_chanceToPlay);
      Read(entry, "m_ignoreParentProperties", element.m_ignoreParentProperties);
      Read(entry, "m_delay", element.m_delay);
      if (!sound.empty()) {
        element.m_sound = LoadSound(sound);
        if (!element.m_sound)
          LogError("asset \"" + name + "\": element " + std::to_string(i) + " has no sound");
      }
      cue.m_elements.push_back(std::move(element));
    });
  }
}

std::shared_ptr<Platform::AudioClip> SoundLibrary::ReadClip(const nlohmann::json& json,
                                                            const std::string& name) {
  if (json.is_null()) return nullptr;
  if (json.is_string()) {
    auto clip = LoadClip(json.get<std::string>());
    if (!clip) throw Platform::JsonFieldError("", "no clip \"" + json.get<std::string>() + "\"");
    return clip;
  }
  Platform::JsonFields::RequireObject(json);
  const std::string generator = ReadString(json, "generator");
  float hz = 440.0f, seconds = 1.0f, amplitude = 1.0f;
  int frequency = 48000, channels = 1, seed = 1;
  Read(json, "hz", hz);
  Read(json, "seconds", seconds);
  Read(json, "amplitude", amplitude);
  Read(json, "frequency", frequency);
  Read(json, "channels", channels);
  Read(json, "seed", seed);
  std::shared_ptr<Platform::AudioClip> clip;
  if (generator == "Tone") {
    clip = Platform::AudioClip::CreateTone(name, hz, seconds, amplitude, frequency, channels);
  } else if (generator == "Noise") {
    clip = Platform::AudioClip::CreateNoise(name, seconds, amplitude, static_cast<std::uint32_t>(seed),
                                            frequency, channels);
  } else if (generator == "Silence") {
    clip = Platform::AudioClip::Create(name, static_cast<int>(seconds * static_cast<float>(frequency)),
                                       channels, frequency);
  } else {
    throw Platform::JsonFieldError("generator",
                                   "expected Tone, Noise or Silence, found \"" + generator + "\"");
  }
  if (!clip) throw Platform::JsonFieldError("", "the clip could not be made");
  return clip;
}

std::shared_ptr<Platform::AudioMixerGroup> SoundLibrary::ReadMixerGroup(const nlohmann::json& json) {
  if (json.is_null()) return nullptr;
  Platform::JsonFields::RequireObject(json);
  const std::string mixerName = ReadString(json, "mixer");
  const std::string path = ReadString(json, "group");
  auto mixer = LoadMixer(mixerName);
  if (!mixer) throw Platform::JsonFieldError("mixer", "no mixer \"" + mixerName + "\"");
  if (path.empty()) return mixer->master();
  const auto groups = mixer->FindMatchingGroups(path);
  for (const auto& group : groups)
    if (group->path() == path) return group;
  if (groups.empty())
    throw Platform::JsonFieldError("group", "mixer \"" + mixerName + "\" has no group \"" + path + "\"");
  return groups.front();
}

std::shared_ptr<MusicPlaylist> SoundLibrary::LoadPlaylist(std::string_view name) {
  const std::string key(name);
  if (auto it = m_playlists.find(key); it != m_playlists.end()) return it->second;
  std::string error;
  std::optional<nlohmann::json> json = Platform::Resources::LoadJson(name, &error);
  if (!json) {
    LogError(error);
    return nullptr;
  }
  auto playlist = std::make_shared<MusicPlaylist>();
  try {
    Platform::JsonFields::RequireObject(*json);
    const std::string type = ReadString(*json, "type");
    if (!type.empty() && type != "MusicPlaylist")
      throw Platform::JsonFieldError("type", "expected MusicPlaylist, found \"" + type + "\"");
    Read(*json, "m_fadeInTime", playlist->m_fadeInTime);
    Read(*json, "m_fadeOutTime", playlist->m_fadeOutTime);
    Read(*json, "m_crossfade", playlist->m_crossfade);
    Read(*json, "m_playOrder", playlist->m_playOrder);
    Read(*json, "m_loopType", playlist->m_loopType);
    Read(*json, "m_transitionType", playlist->m_transitionType);
    std::vector<std::string> tracks;
    Read(*json, "m_tracks", tracks);
    for (const std::string& track : tracks) {
      // A missing track keeps its place; the player stops when it gets there.
      playlist->m_tracks.push_back(track.empty() ? nullptr : LoadMusicCue(track));
      if (!playlist->m_tracks.back()) LogError("asset \"" + key + "\": no music cue \"" + track + "\"");
    }
  } catch (const std::exception& e) {
    LogError("asset \"" + key + "\": " + e.what());
    return nullptr;
  }
  playlist->SetName(key);
  playlist->ResetState();
  m_playlists.emplace(key, playlist);
  return playlist;
}

std::shared_ptr<Platform::AudioMixer> SoundLibrary::LoadMixer(std::string_view name) {
  const std::string key(name);
  if (auto it = m_mixers.find(key); it != m_mixers.end()) return it->second;
  std::string error;
  auto mixer = Platform::AudioMixer::Load(name, &error);
  if (!mixer) {
    LogError(error);
    return nullptr;
  }
  m_mixers.emplace(key, mixer);
  return mixer;
}

std::shared_ptr<Platform::AudioClip> SoundLibrary::LoadClip(std::string_view name) {
  const std::string key(name);
  if (auto it = m_clips.find(key); it != m_clips.end()) return it->second;
  std::string error;
  auto clip = Platform::AudioClip::Load(name, &error);
  if (!clip) {
    LogError(error);
    return nullptr;
  }
  m_clips.emplace(key, clip);
  return clip;
}

void SoundLibrary::Clear() {
  m_sounds.clear();
  m_playlists.clear();
  m_mixers.clear();
  m_clips.clear();
}

}  // namespace Tessarine::Audio
