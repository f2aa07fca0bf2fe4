/*
 * Reads the five audio data assets named in the configuration and checks them before the game uses
 * them. Sound and music lists become cues placed by enum value, and the mixer asset's names are
 * resolved to real snapshots through the same sound library. The voice and engine-sound assets are
 * parsed whole and range-checked where they hold numbers. Failures are logged and do not stop the
 * load: a bad asset falls back to its defaults, a bad cue to an empty place.
 * AudioManagerAssets::Read ties these steps together.
 */
#include "game/presentation/audio/AudioManagerAssets.hpp"

// The data assets' JSON forms (field names are the members'):
//   SoundData  {"soundCues": [cue, ...]}, one per ESoundName value in its order. A cue is the
//              name of a sound asset, or the sound written in place ({"type": "SoundCue", ...},
//              see SoundLibrary), which may carry its "name" to guard the order; null for none.
//   MusicData  {"musicCues": [cue, ...]} the same, one MusicCue per EMusicName value.
//   VoiceData  {"characters": [{"name": "PELLOW", "select": "vo_pellow_select", ...}]}
//   RTPCSData  the offsets, curves ({"keys": [...]}) and the nine values
//              ({"m_smoothingMode": "Lerp", "m_valueMaxValue": 10, ...}).
//   MixerData  {"mixerReference": "audio/GameMixer", "EnvironmentalDSP": true, "DSP_ON_BusLevel": -9,
//               "MixSnapshot_MENU": "MENU", "TransitionTime_ToMENU": 0, ...}: snapshots by their
//              names in the mixer.

#include <cmath>
#include <exception>
#include <sstream>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/presentation/audio/EMusicName.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

// The listed names double as the JSON field names, so renaming a member also changes the file
// format.
AERORIG_ASSET(VoiceData::CharacterVoiceSet, name, select, flinch, boost, victory);
AERORIG_ASSET(VoiceData, characters);

// The limits for these fields are in CheckValue; a field added here needs a check there too.
AERORIG_ASSET(RTPCSData::RTPC_Value, m_smoothingMode, m_lerpTime, m_tolerance, m_rtpc_value, m_valueMinValue,
              m_valueMaxValue, m_valueZeroThreshold, m_valueIncreaseTime, m_valueDecreaseTime, m_velocity,
              m_targetRTPCValue);
// The offsets, curves and values listed here appear again in Check(const RTPCSData&), grouped by
// kind. A new field belongs in both lists, or it is read without a range check.
AERORIG_ASSET(RTPCSData, ref_volume_baseengine, ref_pitch_baseengine, ref_volume_wallFlame, ref_pitch_wallFlame,
              ref_volume_wallWhine_ON, ref_pitch_wallWhine_ON, ref_volume_wallWhine_OFF, ref_pitch_wallWhine_OFF,
              ref_volume_thruster, ref_pitch_thruster, BASEENGINE_PITCH_rtpc_ShipVelocity,
              BASEENGINE_VOLUME_rtpc_ShipVelocity, BASEENGINE_VOLUME_rtpc_BaseEngine_BoostDuck,
              BASEENGINE_VOLUME_rtpc_ThrustAmount_Wall, BASEENGINE_VOLUME_state_WallThrust,
              THRUSTERS_PITCH_rtpc_ShipVelocity, THRUSTERS_VOLUME_rtpc_ThrustAmount,
              THRUSTERS_VOLUME_rtpc_ShipVelocity, WALLTHRUSTER_FLAMES_VOLUME_rtpc_ThrustAmount_Wall,
              WALLTHRUSTER_FLAMES_HPF_rtpc_ThrustAmount_Wall, WALLTHRUSTER_ONOFF_PITCH_rtpc_ThrustAmount_WallWhine,
              WALLTHRUSTER_ONOFF_HPF_rtpc_ThrustAmount_WallWhine, WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity,
              WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity_Wall, WALLTHRUSTER_ONOFF_PITCH_state_WallThrust,
              WALLTHRUSTER_ON_VOLUME_rtpc_WhineFadeOut, WALLTHRUSTER_OFF_VOLUME_rtpc_ThrustAmount_Wall,
              VEHICLE_rtpc_Impact, m_thrustAmount, m_thrustAmountWall, m_shipVelocity, m_shipVelocityWall,
              m_thrustAmountWallWhine, m_baseEngineBoostDuck, m_stateWallThrust, m_stateFakeWhineFadeOut,
              m_stateImpact);

namespace {

using Platform::JsonFieldError;
using Tessarine::Audio::SoundLibrary;

// The mixer asset as written: snapshots by name, resolved against the mixer once it is read.
struct MixerDataAsset {
  // Left empty, there is no mixer: the snapshots then resolve to null and the manager's mixer
  // calls do nothing.
  std::string mixerReference;
  // The initial values in this struct are also what the game runs with when the asset is missing
  // or rejected, because ReadAsset then returns a fresh one.
  bool EnvironmentalDSP = true;
  float DSP_ON_BusLevel = -9.0f;
  float DSP_ON_BusWetLevel = 0.0f;
  // An empty snapshot name is allowed and means that this moment has no snapshot.
  std::string MixSnapshot_MENU;
  // Transition times are in seconds, from 0 to kLongestTransition.
  float TransitionTime_ToMENU = 0.0f;
  std::string MixSnapshot_LOBBY;
  float TransitionTime_ToLOBBY = 1.0f;
  std::string MixSnapshot_PreRACE;
  float TransitionTime_ToPreRACE = 2.0f;
  std::string MixSnapshot_RACE;
  float TransitionTime_ToRACE = 1.0f;
  std::string MixSnapshot_PostRACEPlayerStillRacing;
  float TransitionTime_ToPostRACEPlayerStillRacing = 1.0f;
  std::string MixSnapshot_PostRACEPlayerCompletedRace;
  float TransitionTime_ToPostRACEPlayerCompletedRace = 1.0f;
  std::string MixSnapshot_Spectate;
  float TransitionTime_ToSpectate = 1.0f;
  std::string MixSnapshot_PostRaceSpectate;
  float TransitionTime_ToPostRaceSpectate = 1.0f;
  std::string MixSnapshot_TutorialPause;
  float TransitionTime_ToTutorialPause = 0.25f;
  std::string MixSnapshot_Tutorial;
  float TransitionTime_ToTutorial = 0.25f;
  // Has no transition time beside it; SetMixerSnapshot moves to this one in 0 seconds.
  std::string MixSnapshotQlarc;
};
// A new snapshot needs its name and time in the struct, in this list, in the range check and in
// ResolveMixer, and a case in AudioManager::SetMixerSnapshot.
AERORIG_ASSET(MixerDataAsset, mixerReference, EnvironmentalDSP, DSP_ON_BusLevel, DSP_ON_BusWetLevel, MixSnapshot_MENU,
              TransitionTime_ToMENU, MixSnapshot_LOBBY, TransitionTime_ToLOBBY, MixSnapshot_PreRACE,
              TransitionTime_ToPreRACE, MixSnapshot_RACE, TransitionTime_ToRACE, MixSnapshot_PostRACEPlayerStillRacing,
              TransitionTime_ToPostRACEPlayerStillRacing, MixSnapshot_PostRACEPlayerCompletedRace,
              TransitionTime_ToPostRACEPlayerCompletedRace, MixSnapshot_Spectate, TransitionTime_ToSpectate,
              MixSnapshot_PostRaceSpectate, TransitionTime_ToPostRaceSpectate, MixSnapshot_TutorialPause,
              TransitionTime_ToTutorialPause, MixSnapshot_Tutorial, TransitionTime_ToTutorial, MixSnapshotQlarc);

// Ranges of what the editor would let through: mixer levels in dB, snapshot times, the
// smoothed values' own scale (filter cut-offs reach 22,500 Hz), the offsets added to a
// source's pitch or volume.
constexpr float kQuietest = -80.0f, kLoudest = 20.0f;
// In seconds. It limits the smoothing times in CheckValue as well as the mixer's transitions.
constexpr float kLongestTransition = 60.0f;
// Used in both directions, for curve keys as well as for the smoothed values.
constexpr float kLargestValue = 100000.0f;
// Also used in both directions: an offset may lie between -3 and 3.
constexpr float kLargestOffset = 3.0f;

void LogError(const std::string& message) { Platform::Console::LogError("[Audio] " + message); }

// Both ends are allowed; NaN and infinity are refused. A bus level of 25 throws with "expected a
// value from -80 to 20, found 25", and ReadAsset catches it and drops the asset.
void CheckRange(const std::string& field, float value, float lo, float hi) {
  if (std::isfinite(value) && value >= lo && value <= hi) return;
  std::ostringstream text;
  text << "expected a value from " << lo << " to " << hi << ", found " << value;
  throw JsonFieldError(field, text.str());
}

// Checks each key by itself and not the order of their times; a curve without keys passes.
void CheckCurve(const std::string& field, const Platform::AnimationCurve& curve) {
  for (std::size_t i = 0; i < curve.keys().size(); ++i) {
    // Builds a path that leads to the exact number in the file, such as
    // "VEHICLE_rtpc_Impact.keys.2" with ".time" or ".value" added.
    const std::string key = field + ".keys." + std::to_string(i);
    CheckRange(key + ".time", curve.keys()[i].time, -kLargestValue, kLargestValue);
    CheckRange(key + ".value", curve.keys()[i].value, -kLargestValue, kLargestValue);
  }
}

// The order of the first checks matters, since each one supplies the limits for those after it.
// With a minimum of 0 and a maximum of 10, an m_rtpc_value of 12 is refused as outside 0 to 10.
void CheckValue(const std::string& field, const RTPCSData::RTPC_Value& value) {
  CheckRange(field + ".m_valueMinValue", value.m_valueMinValue, -kLargestValue, kLargestValue);
  // The minimum is the lower limit here, so a reversed pair is refused, while an equal pair is
  // allowed and pins the value.
  CheckRange(field + ".m_valueMaxValue", value.m_valueMaxValue, value.m_valueMinValue, kLargestValue);
  CheckRange(field + ".m_rtpc_value", value.m_rtpc_value, value.m_valueMinValue, value.m_valueMaxValue);
  // The target has to lie in the same span as the value that moves towards it.
  CheckRange(field + ".m_targetRTPCValue", value.m_targetRTPCValue, value.m_valueMinValue, value.m_valueMaxValue);
  CheckRange(field + ".m_tolerance", value.m_tolerance, 0.0f, kLargestValue);
  // Not tied to the minimum and maximum: a threshold outside that span is accepted.
  CheckRange(field + ".m_valueZeroThreshold", value.m_valueZeroThreshold, -kLargestValue, kLargestValue);
  CheckRange(field + ".m_valueIncreaseTime", value.m_valueIncreaseTime, 0.0f, kLongestTransition);
  CheckRange(field + ".m_valueDecreaseTime", value.m_valueDecreaseTime, 0.0f, kLongestTransition);
  CheckRange(field + ".m_lerpTime", value.m_lerpTime, 0.0f, kLongestTransition);
  CheckRange(field + ".m_velocity", value.m_velocity, -kLargestValue, kLargestValue);
}

// The first field out of range throws, so one load reports one fault even if the asset has
// several.
void Check(const RTPCSData& data) {
// The macros use each name twice, as text for the error message and as the member to read, so that
// the two cannot drift apart. The ctx argument is unused.
#define AERORIG_CHECK_OFFSET_(ctx, field) CheckRange(#field, data.field, -kLargestOffset, kLargestOffset);
#define AERORIG_CHECK_CURVE_(ctx, field) CheckCurve(#field, data.field);
#define AERORIG_CHECK_VALUE_(ctx, field) CheckValue(#field, data.field);
  AERORIG_PP_FOR_EACH(AERORIG_CHECK_OFFSET_, _, ref_volume_baseengine, ref_pitch_baseengine, ref_volume_wallFlame,
                      ref_pitch_wallFlame, ref_volume_wallWhine_ON, ref_pitch_wallWhine_ON, ref_volume_wallWhine_OFF,
                      ref_pitch_wallWhine_OFF, ref_volume_thruster, ref_pitch_thruster)
  AERORIG_PP_FOR_EACH(AERORIG_CHECK_CURVE_, _, BASEENGINE_PITCH_rtpc_ShipVelocity, BASEENGINE_VOLUME_rtpc_ShipVelocity,
                      BASEENGINE_VOLUME_rtpc_BaseEngine_BoostDuck, BASEENGINE_VOLUME_rtpc_ThrustAmount_Wall,
                      BASEENGINE_VOLUME_state_WallThrust, THRUSTERS_PITCH_rtpc_ShipVelocity,
                      THRUSTERS_VOLUME_rtpc_ThrustAmount, THRUSTERS_VOLUME_rtpc_ShipVelocity,
                      WALLTHRUSTER_FLAMES_VOLUME_rtpc_ThrustAmount_Wall, WALLTHRUSTER_FLAMES_HPF_rtpc_ThrustAmount_Wall,
                      WALLTHRUSTER_ONOFF_PITCH_rtpc_ThrustAmount_WallWhine,
                      WALLTHRUSTER_ONOFF_HPF_rtpc_ThrustAmount_WallWhine, WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity,
                      WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity_Wall, WALLTHRUSTER_ONOFF_PITCH_state_WallThrust,
                      WALLTHRUSTER_ON_VOLUME_rtpc_WhineFadeOut, WALLTHRUSTER_OFF_VOLUME_rtpc_ThrustAmount_Wall,
                      VEHICLE_rtpc_Impact)
  AERORIG_PP_FOR_EACH(AERORIG_CHECK_VALUE_, _, m_thrustAmount, m_thrustAmountWall, m_shipVelocity, m_shipVelocityWall,
                      m_thrustAmountWallWhine, m_baseEngineBoostDuck, m_stateWallThrust, m_stateFakeWhineFadeOut,
                      m_stateImpact)
#undef AERORIG_CHECK_OFFSET_
#undef AERORIG_CHECK_CURVE_
#undef AERORIG_CHECK_VALUE_
}

// The levels are checked even when EnvironmentalDSP is off. Snapshot names cannot be checked yet,
// as the mixer is not loaded; ResolveMixer does that.
void Check(const MixerDataAsset& data) {
  CheckRange("DSP_ON_BusLevel", data.DSP_ON_BusLevel, kQuietest, kLoudest);
  CheckRange("DSP_ON_BusWetLevel", data.DSP_ON_BusWetLevel, kQuietest, kLoudest);
  // The first entry spells out std::pair to fix the element type, which lets the others be plain
  // braces.
  for (const auto& [field, seconds] : {std::pair{"TransitionTime_ToMENU", data.TransitionTime_ToMENU},
                                       {"TransitionTime_ToLOBBY", data.TransitionTime_ToLOBBY},
                                       {"TransitionTime_ToPreRACE", data.TransitionTime_ToPreRACE},
                                       {"TransitionTime_ToRACE", data.TransitionTime_ToRACE},
                                       {"TransitionTime_ToPostRACEPlayerStillRacing",
                                        data.TransitionTime_ToPostRACEPlayerStillRacing},
                                       {"TransitionTime_ToPostRACEPlayerCompletedRace",
                                        data.TransitionTime_ToPostRACEPlayerCompletedRace},
                                       {"TransitionTime_ToSpectate", data.TransitionTime_ToSpectate},
                                       {"TransitionTime_ToPostRaceSpectate", data.TransitionTime_ToPostRaceSpectate},
                                       {"TransitionTime_ToTutorialPause", data.TransitionTime_ToTutorialPause},
                                       {"TransitionTime_ToTutorial", data.TransitionTime_ToTutorial}})
    CheckRange(field, seconds, 0.0f, kLongestTransition);
}

// ReadAsset calls Check for whatever type it reads, so VoiceData needs an overload even though it
// accepts everything.
void Check(const VoiceData&) {}

// The asset by name, range-checked; a new asset (with the reason logged) when it is missing,
// malformed or out of range, and for an empty name.
template <typename T>
T ReadAsset(const std::string& name) {
  // An empty name is a choice and not an error, so nothing is logged.
  if (name.empty()) return T{};
  std::string error;
  std::optional<T> asset = Platform::Resources::Load<T>(name, &error);
  // Load puts the reason into error when it returns no asset.
  if (!asset) {
    LogError(error + "; read as a new asset");
    return T{};
  }
  try {
    Check(*asset);
  } catch (const JsonFieldError& e) {
    LogError("asset \"" + name + "\": " + e.what() + "; read as a new asset");
    // The whole asset is given up, not just the field at fault, so good values beside a bad one
    // are lost as well.
    return T{};
  }
  // The content of an optional is not moved out on return by itself; without std::move the asset
  // would be copied.
  return std::move(*asset);
}

// One cue per name of the enumeration, in its order. An entry that cannot be read keeps its
// place, empty, so the names after it still find their own cues.
template <typename Cue, typename Name>
std::vector<std::shared_ptr<Cue>> ReadCues(SoundLibrary& library, const std::string& asset, const char* field) {
  std::vector<std::shared_ptr<Cue>> cues;
  // No list was configured: the result is empty and nothing is logged.
  if (asset.empty()) return cues;
  std::string error;
  std::optional<nlohmann::json> json = Platform::Resources::LoadJson(asset, &error);
  if (!json) {
    LogError(error + "; nothing of it will play");
    return cues;
  }
  // A root that is not an object is given the same end iterator as a missing field, so the test
  // below covers both.
  const auto list = json->is_object() ? json->find(field) : json->end();
  // The end test has to come first, because the end iterator must not be dereferenced.
  if (list == json->end() || !list->is_array()) {
    LogError("asset \"" + asset + "\": expected an object with a list \"" + field + "\"; nothing of it will play");
    return cues;
  }
  // Each pass adds exactly one element, whatever happens to the entry, so that position i keeps
  // matching enum value i. CreateAudioObjects and GetSound rely on this.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const auto name = static_cast<Name>(i);
    // Entries past the enumeration have no name, so their number stands in for it.
    const std::string place = Platform::EnumIsDefined(name) ? Platform::EnumName(name) : std::to_string(i);
    std::shared_ptr<Tessarine::Audio::ISound> sound;
    if (entry.is_string()) {
      // A bare name refers to a sound asset of its own. It is not compared with the place it
      // fills, so a wrong order goes unnoticed here.
      sound = library.LoadSound(entry.get<std::string>());
    } else if (entry.is_object()) {
      const auto written = entry.find("name");
      // An entry without a "name" is accepted. If two named entries are swapped, both are refused
      // and left empty instead of each playing the other's sound. A "name" that is not text is
      // refused too.
      if (written != entry.end() && (!written->is_string() || written->get<std::string>() != place)) {
        LogError("asset \"" + asset + "\": " + field + " " + std::to_string(i) + " is named " + written->dump() +
                 " where " + place + " belongs; left empty");
      } else {
        // The sound is given a name made of the asset and its place, which tells it apart from the
        // others in the list.
        sound = library.LoadSound(asset + "/" + place, entry);
      }
    } else if (!entry.is_null()) {
      LogError("asset \"" + asset + "\": " + field + " " + std::to_string(i) + " is neither a sound nor a name");
    }
    // Gives null both for a sound that was not loaded and for one of another type, such as a music
    // cue in the sound list.
    auto cue = std::dynamic_pointer_cast<Cue>(sound);
    // Reports only the second case, where a sound was loaded but is not a Cue.
    if (sound && !cue) LogError("asset \"" + asset + "\": " + field + " " + std::to_string(i) + " is of another kind");
    cues.push_back(std::move(cue));
  }
  const auto wanted = static_cast<std::size_t>(Platform::EnumCount<Name>());
  // Counts places, including empty ones: a list of 40 for 42 names warns, while a full list with
  // nulls does not. A longer list is accepted, and CreateAudioObjects skips the surplus.
  if (cues.size() < wanted)
    Platform::Console::LogWarning("[Audio] asset \"" + asset + "\" holds " + std::to_string(cues.size()) + " of " +
                                  std::to_string(wanted) + " " + field + ": the names past them will not play");
  return cues;
}

// Turns the names in the asset into pointers that the manager can use directly. _currentMix is not
// set here and keeps its initial value.
MixerData ResolveMixer(SoundLibrary& library, const std::string& name) {
  MixerData mixer;
  // If the asset cannot be read, this holds the defaults, whose empty names lead to no mixer and
  // no snapshots.
  const MixerDataAsset asset = ReadAsset<MixerDataAsset>(name);
  mixer.EnvironmentalDSP = asset.EnvironmentalDSP;
  mixer.DSP_ON_BusLevel = asset.DSP_ON_BusLevel;
  mixer.DSP_ON_BusWetLevel = asset.DSP_ON_BusWetLevel;
  // Has to precede the snapshot lookups below, which search this mixer.
  if (!asset.mixerReference.empty()) mixer.mixerReference = library.LoadMixer(asset.mixerReference);
  const auto snapshot = [&](const std::string& snapshotName) -> MixerData::Snapshot {
    // Without a mixer every lookup would fail for the same reason, so they return null quietly and
    // do not add an error each.
    if (snapshotName.empty() || !mixer.mixerReference) return nullptr;
    MixerData::Snapshot found = mixer.mixerReference->FindSnapshot(snapshotName);
    if (!found)
      LogError("asset \"" + name + "\": the mixer \"" + asset.mixerReference + "\" has no snapshot \"" + snapshotName +
               "\"");
    // May still be null after the error above; SetMixerSnapshot skips the transition in that case.
    return found;
  };
  // Snapshot and time are copied in pairs, and the time is copied even when the snapshot is null.
  mixer.MixSnapshot_MENU = snapshot(asset.MixSnapshot_MENU);
  mixer.TransitionTime_ToMENU = asset.TransitionTime_ToMENU;
  mixer.MixSnapshot_LOBBY = snapshot(asset.MixSnapshot_LOBBY);
  mixer.TransitionTime_ToLOBBY = asset.TransitionTime_ToLOBBY;
  mixer.MixSnapshot_PreRACE = snapshot(asset.MixSnapshot_PreRACE);
  mixer.TransitionTime_ToPreRACE = asset.TransitionTime_ToPreRACE;
  mixer.MixSnapshot_RACE = snapshot(asset.MixSnapshot_RACE);
  mixer.TransitionTime_ToRACE = asset.TransitionTime_ToRACE;
  mixer.MixSnapshot_PostRACEPlayerStillRacing = snapshot(asset.MixSnapshot_PostRACEPlayerStillRacing);
  mixer.TransitionTime_ToPostRACEPlayerStillRacing = asset.TransitionTime_ToPostRACEPlayerStillRacing;
  mixer.MixSnapshot_PostRACEPlayerCompletedRace = snapshot(asset.MixSnapshot_PostRACEPlayerCompletedRace);
  mixer.TransitionTime_ToPostRACEPlayerCompletedRace = asset.TransitionTime_ToPostRACEPlayerCompletedRace;
  mixer.MixSnapshot_Spectate = snapshot(asset.MixSnapshot_Spectate);
  mixer.TransitionTime_ToSpectate = asset.TransitionTime_ToSpectate;
  mixer.MixSnapshot_PostRaceSpectate = snapshot(asset.MixSnapshot_PostRaceSpectate);
  mixer.TransitionTime_ToPostRaceSpectate = asset.TransitionTime_ToPostRaceSpectate;
  mixer.MixSnapshot_TutorialPause = snapshot(asset.MixSnapshot_TutorialPause);
  mixer.TransitionTime_ToTutorialPause = asset.TransitionTime_ToTutorialPause;
  mixer.MixSnapshot_Tutorial = snapshot(asset.MixSnapshot_Tutorial);
  mixer.TransitionTime_ToTutorial = asset.TransitionTime_ToTutorial;
  // Only the snapshot is copied, as this one has no time in the asset.
  mixer.MixSnapshotQlarc = snapshot(asset.MixSnapshotQlarc);
  if (Platform::AudioMixer* reference = mixer.mixerReference.get())
    for (const char* parameter : {MixerData::MUSVolSliderText, MixerData::SFXVolSliderText, MixerData::DSP_WetLevel_Text,
                                  MixerData::DSP_Level_Text, MixerData::PlayerEngine_FlameHPF_Text,
                                  MixerData::PlayerEngine_WhineHPF_Text}) {
      // The call only asks whether the mixer exposes the parameter, so the value is thrown away.
      // AudioManager::SetMixer ignores a failed SetFloat, which makes this the place where a wrong
      // parameter name shows up.
      float ignored = 0.0f;
      if (!reference->GetFloat(parameter, ignored))
        LogError("asset \"" + name + "\": the mixer \"" + asset.mixerReference + "\" exposes no \"" + parameter + "\"");
    }
  return mixer;
}

}  // namespace

// Each part falls back on its own, so an unreadable music list leaves the sounds and the mixer
// intact. The result is not null even if nothing could be read.
std::shared_ptr<AudioManagerAssets> AudioManagerAssets::Read(const AudioManagerConfig& config) {
  // One library for the five, so that the cues' groups and the snapshots meet on one mixer.
  SoundLibrary library;
  // The result outlives the library, which is a local and is destroyed on return.
  auto assets = std::make_shared<AudioManagerAssets>();
  assets->MixerData = ResolveMixer(library, config.MixerData);
  // The two template arguments belong together: the cue type decides which entries are accepted,
  // the enumeration decides their order and number.
  assets->SoundData.soundCues = ReadCues<Tessarine::Audio::SoundCue, ESoundName>(library, config.SoundData, "soundCues");
  assets->MusicData.musicCues = ReadCues<Tessarine::Audio::MusicCue, EMusicName>(library, config.MusicData, "musicCues");
  // The namespace is needed because the class has a member called VoiceData, which would hide the
  // type.
  assets->VoiceData = ReadAsset<SKV::VoiceData>(config.VoiceData);
  assets->RtpcsData = ReadAsset<RTPCSData>(config.RtpcsData);
  return assets;
}

}  // namespace SKV
