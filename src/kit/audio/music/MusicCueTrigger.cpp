/*
 * Passes a cue and its fades to the shared music player, which also hosts the start delay.
 */
#include "kit/audio/music/MusicCueTrigger.hpp"

namespace Tessarine::Audio {

void MusicCueTrigger::OnEnable() {
  m_player = MusicPlayer::Instance();
  // Set before the base call, whose Enable event may call Play, which needs a host.
  m_coroutineRunner = m_player.Cast<Platform::Behaviour>();
  SoundTrigger::OnEnable();
}

void MusicCueTrigger::PlayInternal() {
  if (MusicPlayer *player = m_player.Get(); player && m_music)
    player->Play(m_music, m_fadeInTime, m_fadeOutTime, m_crossfade, m_playBehaviour);
}

void MusicCueTrigger::Stop() {
  if (MusicPlayer *player = m_player.Get()) player->StopPlayback(m_fadeOutTime);
}

}  // namespace Tessarine::Audio
