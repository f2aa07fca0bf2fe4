#pragma once
// MusicPlaylistTrigger: hands a playlist to the scene's music player; Stop fades out with
// the playlist's own fade-out time.

#include <memory>

#include "kit/audio/music/MusicPlayer.hpp"
#include "kit/audio/music/MusicPlaylist.hpp"
#include "kit/audio/SoundTrigger.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class MusicPlaylistTrigger : public SoundTrigger {
 public:
  // --- editor settings ---
  std::shared_ptr<MusicPlaylist> m_playlist;
  float m_fadeInTime = 0.0f;
  float m_fadeOutTime = 0.0f;
  bool m_crossfade = false;

  // Without a playlist there is no fade-out time to stop with: nothing happens.
  void Stop() override;
  MusicPlayer* Player() const noexcept { return m_player.Get(); }

 protected:
  void OnEnable() override;
  void PlayInternal() override;

 private:
  Platform::Ref<MusicPlayer> m_player;
};

}  // namespace Tessarine::Audio
