/*
 * Looks the player up once at start and keeps the reference, so the change on destroy goes to that
 * same player, or nowhere if it is gone.
 */
#include "kit/audio/music/MusicPlayerController.hpp"

namespace Tessarine::Audio {

void MusicPlayerController::Start() {
  m_player = MusicPlayer::Instance();
  Apply(m_changeOnStart);
}

void MusicPlayerController::OnDestroy() { Apply(m_changeOnDestroy); }

void MusicPlayerController::Apply(MusicPlayerChange change) {
  MusicPlayer* player = m_player.Get();
  // A player going down with the same scene has nothing left to change.
  if (!player || player->IsDestroyPending()) return;
  switch (change) {
    case MusicPlayerChange::None:
      break;
    case MusicPlayerChange::StopPlayback:
      // The fade time serves this case alone; the skips below pass no fade.
      player->StopPlayback(m_fadeOutTime);
      break;
    case MusicPlayerChange::PlayNextTrack:
      player->PlayNextTrack();
      break;
    case MusicPlayerChange::PlayPreviousTrack:
      player->PlayPreviousTrack();
      break;
  }
}

}  // namespace Tessarine::Audio
