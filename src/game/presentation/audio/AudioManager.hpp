#pragma once
// The game's audio manager: every game sound by ESoundName, every music track by EMusicName,
// the pilots' voice lines, and the mixer: bus volumes from the settings, voice-chat ducking and
// the services overlay every frame, the environmental bus, and one snapshot per game-flow
// moment. It also steps the engine-sound values once per frame. The audio library's pooled
// engine plays underneath.

#include <memory>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/presentation/audio/AudioManagerAssets.hpp"
#include "game/presentation/audio/EMusicName.hpp"
#include "kit/audio/AudioManager.hpp"
#include "kit/audio/SoundCueTrigger.hpp"
#include "kit/audio/music/MusicCueTrigger.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {
class ShipAudioListener;
}

namespace SKV::Managers {

class IAudioManagerListener {
 public:
  virtual ~IAudioManagerListener() = default;
};

class AudioManager final : public GameSystem<IAudioManagerListener>,
                           public IAudioManager,
                           public ISettingsManagerListener {
 public:
  static constexpr const char* kClassName = "SKV.Managers.AudioManager";
  // Registers the manager under its class name with the game-system factory, and the plain
  // templates under "MusicPlayer", "ShipAudioListener", "SoundCueTrigger" and "MusicCueTrigger".
  static void Register();
  // Templates the configuration can name; registering a name again replaces it.
  static void RegisterAudioTemplate(Platform::Template audioTemplate);
  static void ClearAudioTemplates();

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;

  // --- sounds ---------------------------------------------------------------------------
  // A name without a trigger (the configured list is shorter) is skipped, with a warning the
  // first time.
  void PlaySound(ESoundName soundName, Platform::Vector3 position) override;
  void StopSound(ESoundName soundName) override;
  // A pilot without a voice set (or a line type outside the four) says nothing, with a warning.
  void PlayCharacterVoice(CharacterItem::CHARACTER character, VoiceData::VoiceLineType lineType,
                          Platform::Vector3 position) override;
  // Null for a name past the configured list.
  std::shared_ptr<Tessarine::Audio::SoundCue> GetSound(ESoundName soundName) const;

  // --- music ----------------------------------------------------------------------------
  void PlayMusic(EMusicName musicName);
  void PlayMusic(const std::string& musicName) override;
  void StopMusic() override;
  void PauseMusic(bool pause);

  // --- volumes and mixer ----------------------------------------------------------------
  void SetMusicVolume(float volume) { _musicVolume = volume; }
  float GetMusicVolume() const { return _musicVolume; }
  void SetSfxVolume(float volume) { _sfxVolume = volume; }
  float GetSfxVolume() const { return _sfxVolume; }
  void SetVolumeDuckingMultiplier(float multiplier) override { _voiceChatMultiplier = multiplier; }
  float VoiceChatMultiplier() const { return _voiceChatMultiplier; }
  float QlVolumeMultiplier() const { return _qlVolumeMultiplier; }
  // A 0..1 level in dB: level^0.25 x 80 - 80 (1 is 0 dB, 0 is -80 dB).
  static float SliderToMixerVal(float value);
  // Moves the mixer to the type's snapshot; the current one starts nothing. Throws
  // std::out_of_range naming "snapshotType" for a value outside 0..12.
  void SetMixerSnapshot(MixType type) override;
  void SetMixByGameState(EnumValue state) override;
  MixType CurrentMix() const { return _mixerData()._currentMix; }
  void SetPlayerEngine_FlameHPF(float value);
  void SetPlayerEngine_WhineHPF(float value);
  RTPCSData& GetRTPCSData() { return _assets->RtpcsData; }

  // --- settings listener ----------------------------------------------------------------
  void ToggleSettingChanged(std::int32_t setting, bool newValue) override;
  void RegionSettingChanged(std::int32_t newRegionIndex) override {}

  // --- what tests and the ship audio read -----------------------------------------------
  Tessarine::Audio::SoundCueTrigger* SoundCueTriggerOf(ESoundName soundName) const;
  Tessarine::Audio::MusicCueTrigger* MusicCueTriggerOf(EMusicName musicName) const;
  Tessarine::Audio::MusicPlayer* MusicPlayer() const { return _qlMusicPlayer.Get(); }
  SKV::ShipAudioListener* ShipAudioListener() const { return _shipAudioListener.Get(); }
  Platform::GameObject* AudioRoot() const { return m_audioRoot.Get(); }
  Platform::AudioMixer* Mixer() const { return _mixerData().mixerReference.get(); }

 private:
  MixerData& _mixerData() const { return _assets->MixerData; }
  void CreateAudioObjects(const AudioManagerConfig& config);
  template <typename T>
  T* FromTemplate(const std::string& templateName, const char* plainName, Platform::GameObject& parent);
  void UpdateMixerVolumes();
  void SetMixer(const char* parameter, float value);

  std::shared_ptr<AudioManagerAssets> _assets;
  Platform::Ref<Tessarine::Audio::AudioManager> _qlAudioManager;
  Platform::Ref<Tessarine::Audio::MusicPlayer> _qlMusicPlayer;
  Platform::Ref<SKV::ShipAudioListener> _shipAudioListener;
  Platform::Ref<Platform::GameObject> m_audioRoot;
  float _musicVolume = 1.0f;
  float _sfxVolume = 1.0f;
  float _voiceChatMultiplier = 0.0f;
  float _qlVolumeMultiplier = 1.0f;
  std::vector<Platform::Ref<Tessarine::Audio::SoundCueTrigger>> soundCueTriggers;
  std::vector<Platform::Ref<Tessarine::Audio::MusicCueTrigger>> musicCueTriggers;
  ManagerRef<SettingsManager> _settingsManager;
  // Names already reported as unplayable: one warning each, not one per play.
  std::vector<bool> m_reportedSounds = std::vector<bool>(Platform::EnumCount<ESoundName>(), false);
};

}  // namespace SKV::Managers
