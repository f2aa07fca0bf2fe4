#pragma once
// MusicCueTrigger: hands one music cue to the scene's music player, with its fades.

#include <memory>

#include "kit/audio/music/MusicCue.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "kit/audio/SoundTrigger.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class MusicCueTrigger : public SoundTrigger {
 public:
  // --- editor settings ---
  std::shared_ptr<MusicCue> m_music;
  float m_fadeInTime = 0.0f;   // this track's fade-in
  float m_fadeOutTime = 0.0f;  // the fade-out of the track that plays now (and of this one on Stop)
  bool m_crossfade = false;    // both fades at once, else one after the other
  MusicPlayer::PlayBehaviour m_playBehaviour = MusicPlayer::PlayBehaviour::ReplacePlaylist;

  void Stop() override;
  MusicPlayer* Player() const noexcept { return m_player.Get(); }

 protected:
  void OnEnable() override;
  void PlayInternal() override;

 private:
  Platform::Ref<MusicPlayer> m_player;
};

}  // namespace Tessarine::Audio
