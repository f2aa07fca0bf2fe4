/*
 * Turns JSON assets into sounds, playlists, mixers and clips, and keeps each loaded one by name so
 * that later requests share the same object. LoadSound checks the kept sounds, then Keep runs
 * ReadSound, which for a cue calls LoadSound again for its elements. Field errors travel as
 * exceptions up to Keep or LoadPlaylist, which log them and return null. A failed asset is not
 * kept, so the next request reads it again.
 */
#include "kit/audio/SoundLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <sstream>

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
  // An absent field leaves the string empty, which callers take as "not given".
  std::string value;
  Read(json, field, value);
  return value;
}

// An asset value outside what the editor offers would reach the engine sources as it is
// (a pitch of 1e30, an hour-long fade, a tone of a billion samples): it fails the load.
template <typename T>
void CheckRange(std::string_view field, T value, T lo, T hi) {
  // Both bounds are allowed, while NaN and infinity fail. For a pitch from -3 to 3, a value of 3
  // passes and 3.5 throws.
  const auto number = static_cast<double>(value);
  if (std::isfinite(number) && number >= static_cast<double>(lo) && number <= static_cast<double>(hi)) return;
  std::ostringstream text;
  text << "expected a value from " << lo << " to " << hi << ", found " << value;
  throw Platform::JsonFieldError(std::string(field), text.str());
}

// The check runs on whatever value holds after the read, so a default left by an absent field must
// lie in the range too.
template <typename T>
void ReadInRange(const nlohmann::json& json, std::string_view field, T& value, T lo, T hi) {
  Read(json, field, value);
  CheckRange(field, value, lo, hi);
}

void ReadInRange(const nlohmann::json& json, std::string_view field, Common::RangedFloat& value, float lo,
                 float hi) {
  Read(json, field, value);
  // Each end is checked under its own name, so the error tells which one is out of range.
  CheckRange(std::string(field) + ".m_min", value.m_min, lo, hi);
  CheckRange(std::string(field) + ".m_max", value.m_max, lo, hi);
}

// Times and distances the editor leaves open still have to be real.
constexpr float kLongestSeconds = 600.0f;
constexpr float kFarthest = 100000.0f;
// Keeps the int total of weights in SoundCue's random pick from overflowing for up to 2147
// elements: 2147 times 1000000 is 2147000000, just under the limit of 2147483647. It also caps the
// history length.
constexpr int kMostWeight = 1000000;

}  // namespace

template <typename T>
std::shared_ptr<T> SoundLibrary::LoadAs(std::string_view name) {
  std::shared_ptr<ISound> sound = LoadSound(name);
  if (!sound) return nullptr;
  // A MusicCue passes as a SoundClip, since it derives from it. A sound of another kind gives null
  // here but stays kept under its name for a request of the right kind.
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
  // A sound is kept only after it is read, so a name still in m_loading is one of the assets now
  // being read. If cue A holds B and B holds A, the list is A, B when A comes up again; B gets an
  // empty element and the loading ends.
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
  return Keep(key, *json);
}

// Registers a sound from JSON already at hand. If the name is already kept, that sound is returned
// and the given JSON is ignored.
std::shared_ptr<ISound> SoundLibrary::LoadSound(std::string_view name, const nlohmann::json& json) {
  const std::string key(name);
  if (auto it = m_sounds.find(key); it != m_sounds.end()) return it->second;
  return Keep(key, json);
}

std::shared_ptr<ISound> SoundLibrary::Keep(const std::string& key, const nlohmann::json& json) {
  // The name goes on before reading, so nested LoadSound calls can see it. Exceptions derived from
  // std::exception are caught here, so the name comes off again after a failure as well.
  m_loading.push_back(key);
  std::shared_ptr<ISound> sound;
  try {
    sound = ReadSound(json, key);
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
      ReadInRange(json, "m_volume", music->m_volume, 0.0f, 1.0f);
      if (auto it = json.find("m_audioMixerGroup"); it != json.end())
        Platform::JsonFields::InField("m_audioMixerGroup",
                                      [&] { music->m_audioMixerGroup = ReadMixerGroup(*it); });
      ReadInRange(json, "m_firstPlaySampleCountStartPoint", music->m_firstPlaySampleCountStartPoint, 0,
                  std::numeric_limits<int>::max());
      Read(json, "m_possibleSampleCountStartPoints", music->m_possibleSampleCountStartPoints);
      // The list is checked entry by entry, and one negative start point fails the whole asset.
      for (int start : music->m_possibleSampleCountStartPoints)
        CheckRange("m_possibleSampleCountStartPoints", start, 0, std::numeric_limits<int>::max());
      // The music cue is also a SoundClip, so the clip, loop flag and name below are read the same
      // way for both kinds.
      clip = music;
    } else {
      clip = std::make_shared<SoundClip>();
    }
    if (auto it = json.find("m_audioClip"); it != json.end())
      Platform::JsonFields::InField("m_audioClip", [&] { clip->m_audioClip = ReadClip(*it, name); });
    Read(json, "m_loop", clip->m_loop);
    // The name is the asset's key, and SoundCueTriggerBank finds its sounds by it.
    clip->SetName(name);
    return clip;
  }
  if (type == "SoundCue") {
    auto cue = std::make_shared<SoundCue>();
    if (auto it = json.find("m_soundProperties"); it != json.end())
      Platform::JsonFields::InField("m_soundProperties",
                                    [&] { ReadProperties(*it, cue->m_soundProperties); });
    Read(json, "m_playbackType", cue->m_playbackType);
    ReadInRange(json, "m_randomHistoryLength", cue->m_randomHistoryLength, 0, kMostWeight);
    // Negative values are let through because a delay of 0 or less means the sequence never
    // restarts.
    ReadInRange(json, "m_sequenceResetDelay", cue->m_sequenceResetDelay, -kLongestSeconds, kLongestSeconds);
    Read(json, "m_playbackMode", cue->m_playbackMode);
    if (auto it = json.find("m_elements"); it != json.end())
      Platform::JsonFields::InField("m_elements", [&] { ReadElements(*it, *cue, name); });
    cue->SetName(name);
    return cue;
  }
  throw Platform::JsonFieldError("type", type.empty() ? "missing; expected SoundClip, MusicCue or SoundCue"
                                                      : "unknown sound kind \"" + type + "\"");
}

// Fields absent from the JSON keep the defaults of SoundProperties.
void SoundLibrary::ReadProperties(const nlohmann::json& json, SoundProperties& props) {
  Platform::JsonFields::RequireObject(json);
  ReadInRange(json, "m_volume", props.m_volume, 0.0f, 1.0f);
  ReadInRange(json, "m_pitch", props.m_pitch, -3.0f, 3.0f);
  ReadInRange(json, "m_priority", props.m_priority, 0, 256);
  ReadInRange(json, "m_spatialBlend", props.m_spatialBlend, 0.0f, 1.0f);
  ReadInRange(json, "m_stereoPan", props.m_stereoPan, -1.0f, 1.0f);
  if (auto it = json.find("m_audioMixerGroup"); it != json.end())
    Platform::JsonFields::InField("m_audioMixerGroup",
                                  [&] { props.m_audioMixerGroup = ReadMixerGroup(*it); });
  ReadInRange(json, "m_minRepeatTime", props.m_minRepeatTime, 0.0f, 60.0f);
  ReadInRange(json, "m_fadeInTime", props.m_fadeInTime, 0.0f, kLongestSeconds);
  ReadInRange(json, "m_fadeOutTime", props.m_fadeOutTime, 0.0f, kLongestSeconds);
  ReadInRange(json, "m_throttle", props.m_throttle, 0, 100);
  Read(json, "m_throttleType", props.m_throttleType);
  ReadInRange(json, "m_dopplerLevel", props.m_dopplerLevel, 0.0f, 5.0f);
  ReadInRange(json, "m_spread", props.m_spread, 0.0f, 360.0f);
  Read(json, "m_volumeRolloff", props.m_volumeRolloff);
  ReadInRange(json, "m_minDistance", props.m_minDistance, 0.0f, kFarthest);
  // m_minDistance must be read first, as it is the lower bound here: a minimum of 50 with a
  // maximum of 20 fails the load.
  ReadInRange(json, "m_maxDistance", props.m_maxDistance, props.m_minDistance, kFarthest);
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
      ReadInRange(entry, "m_weighting", element.m_weighting, 0, kMostWeight);
      ReadInRange(entry, "m_chanceToPlay", element.m_chanceToPlay, 0.0f, 1.0f);
      Read(entry, "m_ignoreParentProperties", element.m_ignoreParentProperties);
      ReadInRange(entry, "m_delay", element.m_delay, 0.0f, kLongestSeconds);
      // An element whose sound is missing or fails to load still goes into the list, so the others
      // keep their indexes; SoundCue::PlayElement passes over it. A field out of range, by
      // contrast, throws and fails the whole cue.
      if (!sound.empty()) {
        element.m_sound = LoadSound(sound);
        if (!element.m_sound)
          LogError("asset \"" + name + "\": element " + std::to_string(i) + " has no sound");
      }
      cue.m_elements.push_back(std::move(element));
    });
  }
}

// Accepts null for no clip, a string naming a clip asset, or an object describing a generated one.
// Named clips are shared through m_clips; a generated clip takes the name of its sound and belongs
// to that sound alone.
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
  // Read before hz, whose upper bound is half the sample rate, the highest tone the samples can
  // carry: 24000 at 48000.
  ReadInRange(json, "frequency", frequency, 8000, 192000);
  ReadInRange(json, "hz", hz, 0.0f, static_cast<float>(frequency) / 2.0f);
  ReadInRange(json, "seconds", seconds, 0.0f, kLongestSeconds);
  ReadInRange(json, "amplitude", amplitude, 0.0f, 1.0f);
  ReadInRange(json, "channels", channels, 1, 8);
  Read(json, "seed", seed);
  std::shared_ptr<Platform::AudioClip> clip;
  if (generator == "Tone") {
    clip = Platform::AudioClip::CreateTone(name, hz, seconds, amplitude, frequency, channels);
  } else if (generator == "Noise") {
    clip = Platform::AudioClip::CreateNoise(name, seconds, amplitude, static_cast<std::uint32_t>(seed),
                                            frequency, channels);
  } else if (generator == "Silence") {
    // Two seconds at 48000 make 96000 samples. The longest allowed, 600 s at 192000, makes
    // 115200000 and still fits an int.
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
  // With no group named, the mixer's master group is used.
  if (path.empty()) return mixer->master();
  const auto groups = mixer->FindMatchingGroups(path);
  // The search can return several groups, so an exact path wins; failing that, the first match is
  // taken.
  for (const auto& group : groups)
    if (group->path() == path) return group;
  if (groups.empty())
    throw Platform::JsonFieldError("group", "mixer \"" + mixerName + "\" has no group \"" + path + "\"");
  return groups.front();
}

// The playlist is kept only once it has been read in full. Tracks go through LoadMusicCue, so a
// cue used by several playlists is one shared object.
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
    // The type may be left out here, unlike in a sound asset, where it decides what is built.
    if (!type.empty() && type != "MusicPlaylist")
      throw Platform::JsonFieldError("type", "expected MusicPlaylist, found \"" + type + "\"");
    ReadInRange(*json, "m_fadeInTime", playlist->m_fadeInTime, 0.0f, kLongestSeconds);
    ReadInRange(*json, "m_fadeOutTime", playlist->m_fadeOutTime, 0.0f, kLongestSeconds);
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
  // Sounds that name the same clip share this one object.
  m_clips.emplace(key, clip);
  return clip;
}

// Gives up only the library's own references: objects still held elsewhere live on, and a later
// load of the same name makes a new object beside them.
void SoundLibrary::Clear() {
  m_sounds.clear();
  m_playlists.clear();
  m_mixers.clear();
  m_clips.clear();
}

}  // namespace Tessarine::Audio
