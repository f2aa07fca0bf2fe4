#pragma once
// Stands in for the game's audio manager until the race presentation lands: records every
// call. Register it under the audio manager's class name to have the game root create it.

#include <string>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/presentation/IAudioManager.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"

namespace SKV::Managers {

class IRecordingAudioManagerListener {
 public:
  virtual ~IRecordingAudioManagerListener() = default;
};

class RecordingAudioManager final : public GameSystem<IRecordingAudioManagerListener>, public IAudioManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.AudioManager";

  void SetMixByGameState(EnumValue state) override { calls.Record("SetMixByGameState"); }
  void PlaySound(ESoundName soundName, Platform::Vector3 p) override {
    calls.Record("PlaySound", {static_cast<float>(soundName), p.x, p.y, p.z});
  }
  void StopSound(ESoundName soundName) override { calls.Record("StopSound", {static_cast<float>(soundName)}); }
  void PlayCharacterVoice(CharacterItem::CHARACTER character, VoiceData::VoiceLineType lineType,
                          Platform::Vector3 p) override {
    calls.Record("PlayCharacterVoice", {static_cast<float>(character), static_cast<float>(lineType), p.x, p.y, p.z});
  }
  void StopMusic() override { calls.Record("StopMusic"); }
  void PlayMusic(const std::string& musicName) override {
    calls.Record("PlayMusic");
    music.push_back(musicName);
  }
  void SetMixerSnapshot(MixType mix) override { calls.Record("SetMixerSnapshot", {static_cast<float>(mix)}); }

  // How often a sound was played (or stopped).
  std::size_t Played(ESoundName soundName) const { return CountOf("PlaySound", soundName); }
  std::size_t Stopped(ESoundName soundName) const { return CountOf("StopSound", soundName); }

  SKV::PresentationCallLog calls;
  std::vector<std::string> music;

 private:
  std::size_t CountOf(std::string_view name, ESoundName soundName) const {
    std::size_t n = 0;
    for (const SKV::PresentationCall& call : calls.Calls())
      if (name == call.name && call.Number(0) == static_cast<float>(soundName)) ++n;
    return n;
  }
};

}  // namespace SKV::Managers
