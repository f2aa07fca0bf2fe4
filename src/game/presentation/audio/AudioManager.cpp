/*
 * Plays sounds and music by enum value through cue triggers, and drives one mixer's bus levels and
 * snapshots. Initialise has to run first: it obtains the assets, builds the triggers under a root
 * object that outlives scene changes, and takes the starting volumes from the settings. After that
 * a play request uses its enum value as an index into the trigger lists, while a volume change is
 * only stored. Update turns the stored volumes into mixer parameters once per frame and then steps
 * the engine-sound values. Shutdown ends the settings subscription.
 */
#include "game/presentation/audio/AudioManager.hpp"

#include <cmath>
#include <stdexcept>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/presentation/audio/ShipAudioListener.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/LogSwitch.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/scenes/TemplateList.hpp"
#include "quillarc/root/IScreenManager.hpp"

namespace SKV::Managers {

using Flags = SettingsManager::ESettingFlags;

namespace {
// Below this a bus is off whatever the settings.
constexpr float kDspOff = -200.0f;
// Upper bound for SetMixerSnapshot's range check, so TutorialPause has to stay the highest MixType
// value; one added after it would be rejected as out of range.
constexpr std::int32_t kLastMixType = static_cast<std::int32_t>(MixType::TutorialPause);
}  // namespace

namespace {

// Built on first use, so a registration made during static initialisation still finds a
// constructed list. All managers in the process share it.
Platform::TemplateList& Templates() {
  static Platform::TemplateList templates;
  return templates;
}

const Platform::Template* FindTemplate(const std::string& name) { return Templates().Find(name); }

template <typename T>
Platform::Template PlainTemplate(const char* name) {
  return Platform::Template(name, [](Platform::GameObject& root) { root.AddComponent<T>(); });
}

}  // namespace

// Call before a configuration that names these templates is initialised. ClearAudioTemplates
// removes these four as well, after which FromTemplate falls back to plain objects.
void AudioManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<AudioManager>(); });
  RegisterAudioTemplate(PlainTemplate<Tessarine::Audio::MusicPlayer>("MusicPlayer"));
  RegisterAudioTemplate(PlainTemplate<SKV::ShipAudioListener>("ShipAudioListener"));
  RegisterAudioTemplate(PlainTemplate<Tessarine::Audio::SoundCueTrigger>("SoundCueTrigger"));
  RegisterAudioTemplate(PlainTemplate<Tessarine::Audio::MusicCueTrigger>("MusicCueTrigger"));
}

void AudioManager::RegisterAudioTemplate(Platform::Template audioTemplate) {
  Templates().Register(std::move(audioTemplate));
}

void AudioManager::ClearAudioTemplates() { Templates().Clear(); }

// Tries three sources in turn: the named template, a plain object when there is none, and a newly
// added component when the object carries no T. The result is therefore not null, and
// CreateAudioObjects dereferences it without a check.
template <typename T>
T* AudioManager::FromTemplate(const std::string& templateName, const char* plainName, Platform::GameObject& parent) {
  // An empty name means that no template was configured and gives the plain object silently; only
  // a name that is not found is warned about.
  const Platform::Template* made = templateName.empty() ? nullptr : FindTemplate(templateName);
  if (!made && !templateName.empty())
    Platform::Console::LogWarning("[Audio] No template \"" + templateName + "\": a plain " + plainName + " is used");
  Platform::GameObject* object = made ? Platform::Object::Instantiate(*made, &parent.transform()) : nullptr;
  if (!object) object = &Platform::GameObject::Create(plainName, parent.transform());
  // Passing true also finds a component on an inactive child, which avoids adding a second one
  // beside it.
  if (T* component = object->GetComponentInChildren<T>(true)) return component;
  if (made)
    Platform::Console::LogWarning("[Audio] The template \"" + templateName + "\" carries no " + plainName +
                                  ": one is added");
  return &object->AddComponent<T>();
}

// The order matters: CreateAudioObjects reads _assets, and PauseMusic needs the music player that
// CreateAudioObjects makes.
void AudioManager::Initialise(const GameManagerConfig& config) {
  const AudioManagerConfig& audioConfig = config.AudioManagerConfig;
  // Assets already present in the configuration are used as they are, without reading any asset by
  // name.
  _assets = audioConfig.Assets ? audioConfig.Assets : AudioManagerAssets::Read(audioConfig);
  if (_assets->SoundData.soundCues.empty() && _assets->MusicData.musicCues.empty() &&
      !_assets->MixerData.mixerReference)
    Platform::Console::LogWarning("[Audio] The audio configuration has no sounds, music or mixer: nothing will play");
  // Music starts without waiting for its clips to be read.
  for (const auto& cue : _assets->MusicData.musicCues)
    if (cue) cue->Load();
  CreateAudioObjects(audioConfig);
  // The settings manager is optional. Without one, both music and effects count as enabled.
  _settingsManager = GameManager::Get<SettingsManager>();
  const bool music = !_settingsManager || _settingsManager->QuerySettingByFlag(Flags::MusEnabled);
  const bool sfx = !_settingsManager || _settingsManager->QuerySettingByFlag(Flags::SfxEnabled);
  _musicVolume = music ? 1.0f : 0.0f;
  _sfxVolume = sfx ? 1.0f : 0.0f;
  // The listener below hears only about later changes, so a music setting that is already off has
  // to be applied here.
  PauseMusic(!music);
  if (_settingsManager) _settingsManager->AddListener(this);
  // Gives the mixer its levels now instead of leaving it at its own until the first Update.
  UpdateMixerVolumes();
  GameSystem::Initialise(config);
}

// Builds the object tree: a root with the player and listener, and under it "Sounds" and "Musics"
// holding one trigger per cue. _assets must be set before this runs.
void AudioManager::CreateAudioObjects(const AudioManagerConfig& config) {
  Platform::GameObject& root = Platform::GameObject::Create("Audio");
  // Keeps the root, and with it every trigger below, alive when another scene is loaded.
  Platform::Object::DontDestroyOnLoad(&root);
  m_audioRoot = &root;
  Platform::GameObject& sounds = Platform::GameObject::Create("Sounds", root.transform());
  Platform::GameObject& musics = Platform::GameObject::Create("Musics", root.transform());
  _qlAudioManager = Tessarine::Audio::AudioManager::Instance();
  if (!_qlAudioManager)
    Platform::Console::LogWarning("[Audio] The scene has no pooled audio engine: the game's sounds will not play");

  _qlMusicPlayer = FromTemplate<Tessarine::Audio::MusicPlayer>(config.musicPlayer, "MusicPlayer", root);
  _shipAudioListener = FromTemplate<SKV::ShipAudioListener>(config.shipAudioListener, "ShipAudioListener", root);

  const auto& soundCues = _assets->SoundData.soundCues;
  // The list is as long as the cue list, not the enumeration, so that slot i always belongs to
  // enum value i. Skipped slots stay empty.
  soundCueTriggers.assign(soundCues.size(), {});
  for (std::size_t i = 0; i < soundCues.size(); ++i) {
    const auto name = static_cast<ESoundName>(i);
    // A cue list longer than the enumeration has entries without a name; they get no trigger.
    if (!Platform::EnumIsDefined(name)) continue;
    auto& trigger = *FromTemplate<Tessarine::Audio::SoundCueTrigger>(config.soundCueTrigger, "SoundCueTrigger", sounds);
    trigger.gameObject().SetName(Platform::EnumName(name));
    // The cue may be null where its entry could not be read. The trigger is still made, so lookups
    // for that name succeed.
    trigger.m_sound = soundCues[i];
    soundCueTriggers[i] = &trigger;
  }

  const auto& musicCues = _assets->MusicData.musicCues;
  musicCueTriggers.assign(musicCues.size(), {});
  for (std::size_t i = 0; i < musicCues.size(); ++i) {
    const auto name = static_cast<EMusicName>(i);
    if (!Platform::EnumIsDefined(name)) continue;
    auto& trigger = *FromTemplate<Tessarine::Audio::MusicCueTrigger>(config.musicCueTrigger, "MusicCueTrigger", musics);
    trigger.gameObject().SetName(Platform::EnumName(name));
    trigger.m_music = musicCues[i];
    // These two tracks override the fade settings that their trigger got from the template.
    if (name == EMusicName::music_Skvgame_lobby) trigger.m_fadeOutTime = 3.5f;
    if (name == EMusicName::music_Skvgame_menu) {
      trigger.m_crossfade = true;
      trigger.m_fadeOutTime = 5.0f;
    }
    musicCueTriggers[i] = &trigger;
  }
}

// Needs _assets, so Initialise has to come first. The volumes are pushed every frame because the
// state of the screens is polled, not announced.
void AudioManager::Update() {
  GameSystem::Update();
  UpdateMixerVolumes();
  _assets->RtpcsData.UpdateAll(Platform::Time::deltaTime());
}

// The settings manager was given a plain pointer to this object, so it has to be removed before
// the object goes away.
void AudioManager::Shutdown() {
  GameSystem::Shutdown();
  if (_settingsManager) _settingsManager->RemoveListener(this);
  _settingsManager = nullptr;
}

// The fourth root lifts low levels: 0.5 gives about 0.841 x 80 - 80 = -12.7 dB, and 0.0625 gives
// 0.5 x 80 - 80 = -40 dB. The value must not be negative, since pow would then return NaN.
float AudioManager::SliderToMixerVal(float value) { return std::pow(value, 0.25f) * 80.0f - 80.0f; }

// Without a mixer the value is dropped, which lets the rest of the manager run unchanged.
void AudioManager::SetMixer(const char* parameter, float value) {
  if (Platform::AudioMixer* mixer = _mixerData().mixerReference.get()) mixer->SetFloat(parameter, value);
}

// Multiplies each bus volume by the voice-chat and screen factors before converting to dB. With
// music at 1, voice chat at 0.5 and no active screen, the music bus gets 0.5, about -12.7 dB. Any
// factor of 0 gives -80 dB.
void AudioManager::UpdateMixerVolumes() {
  const Quillarc::IScreenManager* screens = Quillarc::IScreenManager::Instance();
  // An active screen silences both buses; a missing screen manager counts as no screen.
  _qlVolumeMultiplier = screens && screens->IsAnyScreenActive() ? 0.0f : 1.0f;
  const float shared = _voiceChatMultiplier * _qlVolumeMultiplier;
  SetMixer(MixerData::MUSVolSliderText, SliderToMixerVal(_musicVolume * shared));
  SetMixer(MixerData::SFXVolSliderText, SliderToMixerVal(_sfxVolume * shared));
  const MixerData& mixer = _mixerData();
  // Reads the setting itself and not _sfxVolume, so SetSfxVolume(0) leaves the environmental bus
  // on.
  const bool sfxSetting = !_settingsManager || _settingsManager->QuerySettingByFlag(Flags::SfxEnabled);
  const bool dsp = mixer.EnvironmentalDSP && sfxSetting;
  SetMixer(MixerData::DSP_WetLevel_Text, dsp ? mixer.DSP_ON_BusWetLevel : kDspOff);
  SetMixer(MixerData::DSP_Level_Text, dsp ? mixer.DSP_ON_BusLevel : kDspOff);
}

// Null for a negative value, one past the list, or a slot that CreateAudioObjects left empty.
Tessarine::Audio::SoundCueTrigger* AudioManager::SoundCueTriggerOf(ESoundName soundName) const {
  const auto index = static_cast<std::size_t>(soundName);
  return static_cast<std::int32_t>(soundName) >= 0 && index < soundCueTriggers.size() ? soundCueTriggers[index].Get()
                                                                                      : nullptr;
}

Tessarine::Audio::MusicCueTrigger* AudioManager::MusicCueTriggerOf(EMusicName musicName) const {
  const auto index = static_cast<std::size_t>(musicName);
  return static_cast<std::int32_t>(musicName) >= 0 && index < musicCueTriggers.size() ? musicCueTriggers[index].Get()
                                                                                      : nullptr;
}

// Reads the cue list and not the triggers. Before Initialise there are no assets and the result is
// null.
std::shared_ptr<Tessarine::Audio::SoundCue> AudioManager::GetSound(ESoundName soundName) const {
  if (!_assets) return nullptr;
  const auto& cues = _assets->SoundData.soundCues;
  const auto index = static_cast<std::size_t>(soundName);
  return static_cast<std::int32_t>(soundName) >= 0 && index < cues.size() ? cues[index] : nullptr;
}

// Each name has a single trigger, so a second play at another position moves the same object.
void AudioManager::PlaySound(ESoundName soundName, Platform::Vector3 position) {
  Tessarine::Audio::SoundCueTrigger* trigger = SoundCueTriggerOf(soundName);
  if (!trigger) {
    const auto index = static_cast<std::size_t>(soundName);
    // A negative name becomes a huge index here and fails the size test, so it is skipped without
    // a warning.
    if (index < m_reportedSounds.size() && !m_reportedSounds[index]) {
      m_reportedSounds[index] = true;
      Platform::Console::LogWarning("[Audio] No cue trigger for sound " + Platform::EnumName(soundName) +
                                    ": it is not played");
    }
    return;
  }
  // The position has to be set before Play, so that the sound starts in the right place.
  trigger->transform().SetPosition(position);
  // The library logs every play; the game keeps its console quiet around its own.
  const bool logging = Platform::LogSwitch::Enabled();
  // The switch is global: any other logging done inside Play is silenced too.
  Platform::LogSwitch::SetEnabled(false);
  trigger->Play();
  // Restores the earlier state instead of true, so logging that was already off stays off.
  Platform::LogSwitch::SetEnabled(logging);
}

void AudioManager::StopSound(ESoundName soundName) {
  if (Tessarine::Audio::SoundCueTrigger* trigger = SoundCueTriggerOf(soundName)) trigger->Stop();
}

// Only chooses the line; a line that has no trigger is then reported by PlaySound, once per name.
void AudioManager::PlayCharacterVoice(CharacterItem::CHARACTER character, VoiceData::VoiceLineType lineType,
                                      Platform::Vector3 position) {
  const std::optional<ESoundName> line = _assets ? _assets->VoiceData.Get(character, lineType) : std::nullopt;
  if (!line) {
    Platform::Console::LogWarning("[Audio] No " + Platform::EnumName(lineType) + " voice line for pilot " +
                                  Platform::EnumName(character) + ": nothing played");
    return;
  }
  PlaySound(*line, position);
}

// Unlike PlaySound, this warns on every failed request.
void AudioManager::PlayMusic(EMusicName musicName) {
  Tessarine::Audio::MusicCueTrigger* trigger = MusicCueTriggerOf(musicName);
  if (!trigger) {
    Platform::Console::LogWarning("[Audio] No cue trigger for music " + Platform::EnumName(musicName) + ": not played");
    return;
  }
  trigger->Play();
}

void AudioManager::PlayMusic(const std::string& musicName) {
  if (const auto name = Platform::EnumParse<EMusicName>(musicName)) {
    PlayMusic(*name);
    return;
  }
  Platform::Console::LogWarning("[Audio] No music track named \"" + musicName + "\"");
}

// Acts on the player and not on a trigger, so the caller need not know which track is on.
void AudioManager::StopMusic() {
  if (Tessarine::Audio::MusicPlayer* player = _qlMusicPlayer.Get()) player->StopPlayback(0.0f);
}

// Does nothing until CreateAudioObjects has made the player.
void AudioManager::PauseMusic(bool pause) {
  if (Tessarine::Audio::MusicPlayer* player = _qlMusicPlayer.Get()) player->PauseMusic(pause);
}

void AudioManager::SetMixerSnapshot(MixType type) {
  MixerData& mixer = _mixerData();
  // Asking for the current mix returns before any transition, so callers may repeat a request
  // freely without restarting the blend.
  if (type == mixer._currentMix) return;
  const auto value = static_cast<std::int32_t>(type);
  // Keeps a number cast to MixType from being recorded as the current mix: 13 throws here and
  // _currentMix is unchanged.
  if (value < 0 || value > kLastMixType) throw std::out_of_range("snapshotType");
  const auto transition = [](const MixerData::Snapshot& snapshot, float seconds) {
    // A snapshot that was not configured or not found is null; the mixer then stays where it is.
    if (snapshot) snapshot->TransitionTo(seconds);
  };
  switch (type) {
    case MixType::MainMenu: transition(mixer.MixSnapshot_MENU, mixer.TransitionTime_ToMENU); break;
    case MixType::Lobby: transition(mixer.MixSnapshot_LOBBY, mixer.TransitionTime_ToLOBBY); break;
    case MixType::PreRace: transition(mixer.MixSnapshot_PreRACE, mixer.TransitionTime_ToPreRACE); break;
    case MixType::Race: transition(mixer.MixSnapshot_RACE, mixer.TransitionTime_ToRACE); break;
    case MixType::PostRacePlayerStillRacing:
      transition(mixer.MixSnapshot_PostRACEPlayerStillRacing, mixer.TransitionTime_ToPostRACEPlayerStillRacing);
      break;
    case MixType::PostRacePlayerCompletedRace:
      transition(mixer.MixSnapshot_PostRACEPlayerCompletedRace, mixer.TransitionTime_ToPostRACEPlayerCompletedRace);
      break;
    case MixType::Spectate: transition(mixer.MixSnapshot_Spectate, mixer.TransitionTime_ToSpectate); break;
    case MixType::LevelCompleteSpectate:
      transition(mixer.MixSnapshot_PostRaceSpectate, mixer.TransitionTime_ToPostRaceSpectate);
      break;
    case MixType::QlarcEnter: transition(mixer.MixSnapshotQlarc, 0.0f); break;
    case MixType::Tutorial: transition(mixer.MixSnapshot_Tutorial, mixer.TransitionTime_ToTutorial); break;
    case MixType::TutorialPause:
      transition(mixer.MixSnapshot_TutorialPause, mixer.TransitionTime_ToTutorialPause);
      break;
    // These move nothing but are still recorded below. Race, then QlarcExit, then Race therefore
    // starts the race transition twice.
    case MixType::None:
    case MixType::QlarcExit:
      break;
  }
  mixer._currentMix = type;
}

// The state holds a value of one of several enum types, so each type is tried in turn. States
// without a mix of their own leave the current one in place; the tutorial states share the race
// and spectate mixes.
void AudioManager::SetMixByGameState(EnumValue state) {
  std::optional<MixType> mix;
  if (const auto main = state.As<MainState>()) {
    if (*main == MainState::MatchMaking) mix = MixType::Lobby;
  } else if (const auto menus = state.As<EMenusState>()) {
    if (*menus == EMenusState::Hub || *menus == EMenusState::Garage) mix = MixType::MainMenu;
  } else if (const auto gameplay = state.As<EGameplayState>()) {
    switch (*gameplay) {
      case EGameplayState::NotStarted:
      case EGameplayState::Ready: mix = MixType::Lobby; break;
      case EGameplayState::Play:
      case EGameplayState::TutorialPlay: mix = MixType::Race; break;
      case EGameplayState::Placement: mix = MixType::PostRacePlayerStillRacing; break;
      case EGameplayState::Spectate:
      case EGameplayState::TutorialSpectate: mix = MixType::Spectate; break;
      case EGameplayState::LevelComplete: mix = MixType::PostRacePlayerCompletedRace; break;
      default: break;
    }
  }
  if (mix) SetMixerSnapshot(*mix);
}

// The value goes straight to the mixer without dB conversion and is not sent again by Update.
void AudioManager::SetPlayerEngine_FlameHPF(float value) { SetMixer(MixerData::PlayerEngine_FlameHPF_Text, value); }

void AudioManager::SetPlayerEngine_WhineHPF(float value) { SetMixer(MixerData::PlayerEngine_WhineHPF_Text, value); }

// A toggle sets the volume to 0 or 1, replacing any level given through SetMusicVolume or
// SetSfxVolume. The mixer follows at the next UpdateMixerVolumes.
void AudioManager::ToggleSettingChanged(std::int32_t setting, bool newValue) {
  if (setting == static_cast<std::int32_t>(Flags::SfxEnabled)) {
    _sfxVolume = newValue ? 1.0f : 0.0f;
  } else if (setting == static_cast<std::int32_t>(Flags::MusEnabled)) {
    _musicVolume = newValue ? 1.0f : 0.0f;
    // Music is paused as well as muted, at once, without waiting for the next frame.
    PauseMusic(!newValue);
  }
}

}  // namespace SKV::Managers
