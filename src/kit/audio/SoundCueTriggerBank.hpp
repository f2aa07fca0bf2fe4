#pragma once
// SoundCueTriggerBank: a trigger over several sounds, chosen by asset name when the play is
// requested (Play(name)); the play itself uses whichever sound is selected once the delay
// has passed.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/ISound.hpp"
#include "kit/audio/SoundPlaybackContext.hpp"
#include "kit/audio/SoundTrigger.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class SoundCueTriggerBank : public SoundTrigger {
 public:
  // --- editor setting ---
  std::vector<std::shared_ptr<ISound>> m_sounds;

  using SoundTrigger::Play;
  // Selects the sound of that asset name (none when the bank has no such sound) and, when
  // one is selected, requests a play.
  void Play(std::string_view sound);
  void Stop() override;

  ISound* SelectedSound() const noexcept { return m_selectedSound.get(); }
  const std::shared_ptr<SoundPlaybackContext>& PlaybackContext() const noexcept { return m_playbackContext; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void PlayInternal() override;

 private:
  Platform::Ref<AudioManager> m_audioManager;
  std::shared_ptr<SoundPlaybackContext> m_playbackContext;
  std::shared_ptr<ISound> m_selectedSound;
  std::unordered_map<std::string, std::shared_ptr<ISound>> m_soundBank;
};

}  // namespace Tessarine::Audio
