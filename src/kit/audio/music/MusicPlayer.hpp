#pragma once
// MusicPlayer: the scene's music. Two engine sources of its own take turns: each new track
// goes to the silent one, which fades in while the other fades out (together, or one after
// the other), and a wait on the current track starts the next one fade-out seconds before
// its end, by the working playlist's rules.
//
// One per scene, like the audio manager: a second player removes its own object when it is
// created.

#include <memory>

#include "kit/audio/music/MusicCue.hpp"
#include "kit/audio/music/MusicPlaylist.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::Audio {

class MusicPlayer : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(PlayBehaviour, int, (AddToPlaylistStart, 0), (AddToPlaylistEnd, 1),
                      (ReplacePlaylist, 2));

  // The remembered player, else the first active one in the loaded scenes, else null.
  static MusicPlayer* Instance();

  // Each returns true when a track was set up and its crossfade started.
  bool Play(const std::shared_ptr<MusicCue>& cue, float fadeInTime, float fadeOutTime, bool crossfade,
            PlayBehaviour behaviour = PlayBehaviour::ReplacePlaylist);
  bool Play(const std::shared_ptr<MusicPlaylist>& playlist, float fadeInTime, float fadeOutTime,
            bool crossfade);
  bool PlayTrack(int index);
  // Past the last track: false, whatever the loop rule.
  bool PlayNextTrack();
  // On the first track it starts that track again; before any track, false.
  bool PlayPreviousTrack();
  // Fades out what plays (the current track, and the previous one if it still sounds).
  void StopPlayback(float fadeOutTime);

  bool IsMusicEnabled() const noexcept { return m_isMusicEnabled; }
  void SetMusicEnabled(bool enabled);
  void PauseMusic(bool paused);
  // Before the first track there is no current source: nothing happens.
  void SetCurrentPlaybackTime(float time);
  bool IsPlayingSameTracks(const MusicPlaylist& playlist) const;
  // False before the first track.
  bool IsCurrentlyPlayingClip(const std::shared_ptr<Platform::AudioClip>& clip) const;

  bool IsPlaying() const;
  Platform::AudioSource* CurrentMusicSource() const noexcept { return m_source.Get(); }
  Platform::AudioSource* FadingOutMusicSource() const noexcept { return m_fadingOutSource.Get(); }
  // The player's working playlist.
  const MusicPlaylist& Playlist() const noexcept { return *m_playlist; }

 protected:
  void Awake() override;

 private:
  bool SetupNextTrack(int index, bool isNewPlaylist);
  void CreateSources();
  void StartCrossfade(float fadeInTime, float fadeOutTime, bool crossfade);
  void StopFading();
  Platform::Routine Crossfade(float fadeInTime, float fadeOutTime, bool crossfade);
  Platform::Routine EndTrackWait(float delay, float fadeInTime, float fadeOutTime, bool crossfade);

  std::shared_ptr<MusicPlaylist> m_playlist = std::make_shared<MusicPlaylist>();
  Platform::Ref<Platform::AudioSource> m_source;
  Platform::Ref<Platform::AudioSource> m_fadingOutSource;
  Platform::RoutineHandle m_crossfadeCoroutine;
  Platform::RoutineHandle m_fadeInRoutine;
  Platform::RoutineHandle m_fadeOutRoutine;
  Platform::RoutineHandle m_endTrackRoutine;
  Platform::RoutineHandle m_stopPreviousRoutine;  // StopPlayback's fade of the previous track
  bool m_isMusicEnabled = true;
  bool m_musicPaused = false;  // the end-of-track wait holds while the game holds the music

  static inline const Platform::EngineLocal<Platform::Ref<MusicPlayer>> s_instance;  // per device
};

}  // namespace Tessarine::Audio
