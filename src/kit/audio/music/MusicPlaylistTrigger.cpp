/*
 * Turns the trigger's play and stop into calls on the player looked up at enable; without a player
 * or a playlist both do nothing.
 */
#include "kit/audio/music/MusicPlaylistTrigger.hpp"

namespace Tessarine::Audio {

void MusicPlaylistTrigger::OnEnable() {
  m_player = MusicPlayer::Instance();
  m_coroutineRunner = m_player.Cast<Platform::Behaviour>();
  SoundTrigger::OnEnable();
}

void MusicPlaylistTrigger::PlayInternal() {
  // The fades come from the trigger's fields, not the playlist's.
  if (MusicPlayer *player = m_player.Get(); player && m_playlist)
    player->Play(m_playlist, m_fadeInTime, m_fadeOutTime, m_crossfade);
}

void MusicPlaylistTrigger::Stop() {
  if (MusicPlayer *player = m_player.Get(); player && m_playlist)
    player->StopPlayback(m_playlist->m_fadeOutTime);
}

}  // namespace Tessarine::Audio
