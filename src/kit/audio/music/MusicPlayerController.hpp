#pragma once
// MusicPlayerController: tells the scene's music player to stop or skip when this
// component starts and when it is destroyed (a scene that changes the music on entry).

#include "kit/audio/music/MusicPlayer.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class MusicPlayerController : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(MusicPlayerChange, int, (None, 0), (StopPlayback, 1), (PlayNextTrack, 2),
                      (PlayPreviousTrack, 3));

  // --- editor settings ---
  MusicPlayerChange m_changeOnStart = MusicPlayerChange::None;
  MusicPlayerChange m_changeOnDestroy = MusicPlayerChange::None;
  float m_fadeOutTime = 0.0f;  // seconds, for StopPlayback

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Apply(MusicPlayerChange change);

  Platform::Ref<MusicPlayer> m_player;
};

}  // namespace Tessarine::Audio
