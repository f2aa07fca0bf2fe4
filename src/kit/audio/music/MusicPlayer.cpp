/*
 * Plays music on two sources that take turns: m_source carries the current track and
 * m_fadingOutSource the one before it. A play request fills or extends the player's own playlist,
 * SetupNextTrack swaps the sources and loads the next cue, and StartCrossfade replaces the running
 * routines with a new Crossfade. That one fades the old source out and the new one in, then starts
 * EndTrackWait, which sets up the following track and begins the cycle again. SetupNextTrack has
 * to come before StartCrossfade, because the fades pick their sources by role after the swap.
 */
#include "kit/audio/music/MusicPlayer.hpp"

#include "kit/audio/AudioUtils.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::Audio {

MusicPlayer* MusicPlayer::Instance() {
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<MusicPlayer>& instance = s_instance.Get();
  // The scene is searched only while the cached reference is empty, so later calls cost little.
  if (!instance) instance = Platform::Object::FindFirstObjectOfType<MusicPlayer>();
  return instance.Get();
}

void MusicPlayer::Awake() {
  // A second player removes its whole game object and leaves before touching its playlist.
  if (Instance() != this) {
    Destroy(gameObject());
    return;
  }
  MusicPlaylist& playlist = *m_playlist;
  playlist.m_fadeInTime = 0.0f;
  playlist.m_fadeOutTime = 0.0f;
  playlist.m_crossfade = true;
  playlist.m_playOrder = MusicPlaylist::PlayOrder::Sequential;
  playlist.m_loopType = MusicPlaylist::LoopType::LoopPlaylist;
  playlist.m_transitionType = MusicPlaylist::TransitionType::NewClipFromBeginning;
  playlist.m_tracks.clear();
}

bool MusicPlayer::Play(const std::shared_ptr<MusicCue>& cue, float fadeInTime, float fadeOutTime,
                       bool crossfade, PlayBehaviour behaviour) {
  if (!cue) {
    Platform::Console::LogWarning("[MusicPlayer] No music cue to play", this);
    return false;
  }
  MusicPlaylist& playlist = *m_playlist;
  switch (behaviour) {
    case PlayBehaviour::ReplacePlaylist:
      playlist.m_tracks.assign(1, cue);
      playlist.m_fadeInTime = fadeInTime;
      playlist.m_fadeOutTime = fadeOutTime;
      playlist.m_crossfade = crossfade;
      playlist.m_playOrder = MusicPlaylist::PlayOrder::Sequential;
      playlist.m_loopType = cue->m_loop ? MusicPlaylist::LoopType::LoopCue : MusicPlaylist::LoopType::None;
      playlist.m_transitionType = MusicPlaylist::TransitionType::NewClipFromBeginning;
      // Sets the position from which SetupNextTrack(-1) below, asking by the loop rule and not by
      // number, finds its track.
      playlist.SetCurrentTrackIndex(cue->m_loop ? 0 : -1);
      break;
    // The two adding cases leave the playlist's fades, order and loop type alone; the times passed
    // in then serve just the changeover started below.
    case PlayBehaviour::AddToPlaylistEnd:
      playlist.m_tracks.push_back(cue);
      break;
    case PlayBehaviour::AddToPlaylistStart:
      playlist.m_tracks.insert(playlist.m_tracks.begin(), cue);
      break;
  }
  // The clip is already sounding, so it plays on without a restart or a new fade and its play
  // count stays put. The playlist changes made above remain.
  if (Platform::AudioSource* source = m_source.Get();
      source && source->isPlaying() && source->clip() == cue->m_audioClip)
    return true;
  if (!SetupNextTrack(-1, false)) return false;
  StartCrossfade(fadeInTime, fadeOutTime, crossfade);
  return true;
}

bool MusicPlayer::Play(const std::shared_ptr<MusicPlaylist>& source, float fadeInTime, float fadeOutTime,
                       bool crossfade) {
  if (!source) {
    Platform::Console::LogWarning("[MusicPlayer] No playlist to play", this);
    return false;
  }
  MusicPlaylist& playlist = *m_playlist;
  // Copied field by field, so that a later Play with ReplacePlaylist rewrites the player's own
  // list and not the shared asset. The cues themselves stay shared, and their play counts with
  // them.
  playlist.m_tracks = source->m_tracks;
  playlist.m_fadeInTime = source->m_fadeInTime;
  playlist.m_fadeOutTime = source->m_fadeOutTime;
  playlist.m_crossfade = source->m_crossfade;
  playlist.m_playOrder = source->m_playOrder;
  playlist.m_loopType = source->m_loopType;
  playlist.m_transitionType = source->m_transitionType;
  playlist.CreateTrackOrder();
  playlist.ReShuffle();
  playlist.SetCurrentTrackIndex(-1);
  const bool ready = SetupNextTrack(-1, true);
  // The times passed in shape this first changeover; the ones that follow a track's end use the
  // playlist's own.
  if (ready) StartCrossfade(fadeInTime, fadeOutTime, crossfade);
  return ready;
}

bool MusicPlayer::PlayTrack(int index) {
  if (!SetupNextTrack(index, false)) return false;
  StartCrossfade(m_playlist->m_fadeInTime, m_playlist->m_fadeOutTime, m_playlist->m_crossfade);
  return true;
}

// Does not wrap round: with three tracks and the last one current, 2 + 1 = 3 is refused by
// SetupNextTrack and the result is false.
bool MusicPlayer::PlayNextTrack() { return PlayTrack(m_playlist->CurrentTrackIndex() + 1); }

bool MusicPlayer::PlayPreviousTrack() {
  const int current = m_playlist->CurrentTrackIndex();
  // Position -1 would read as "the next track by the loop rule", and -2 as nothing at all.
  if (current < 0) return false;
  // On the first track, "previous" starts that same track again.
  return PlayTrack(current == 0 ? 0 : current - 1);
}

void MusicPlayer::StopPlayback(float fadeOutTime) {
  // Besides the fades this ends EndTrackWait, which would otherwise start the next track after the
  // stop.
  StopFading();
  m_fadeOutRoutine = Behaviour::StartCoroutine(AudioUtils::FadeOut(m_source, fadeOutTime));
  // A crossfade cut short would leave the previous track sounding where its fade stopped.
  if (Platform::AudioSource* previous = m_fadingOutSource.Get(); previous && previous->isPlaying())
    m_stopPreviousRoutine = Behaviour::StartCoroutine(AudioUtils::FadeOut(m_fadingOutSource, fadeOutTime));
}

void MusicPlayer::SetMusicEnabled(bool enabled) {
  if (enabled == m_isMusicEnabled) return;
  m_isMusicEnabled = enabled;
  // Muting leaves playback running, so the music is further on when it is enabled again.
  // CreateSources applies the same flag to sources made later.
  for (const auto* ref : {&m_source, &m_fadingOutSource})
    if (Platform::AudioSource* source = ref->Get()) source->SetMute(!enabled);
}

void MusicPlayer::PauseMusic(bool paused) {
  // EndTrackWait reads this flag to tell a held track from one that has ended, as isPlaying is
  // false for both.
  m_musicPaused = paused;
  for (const auto* ref : {&m_source, &m_fadingOutSource}) {
    Platform::AudioSource* source = ref->Get();
    if (!source) continue;
    if (paused) {
      if (source->isPlaying()) source->Pause();
    } else {
      source->UnPause();
    }
  }
}

void MusicPlayer::SetCurrentPlaybackTime(float time) {
  if (Platform::AudioSource* source = m_source.Get()) source->SetTime(time);
}

bool MusicPlayer::IsPlayingSameTracks(const MusicPlaylist& playlist) const {
  return m_playlist->ContainsSameTracks(playlist);
}

bool MusicPlayer::IsCurrentlyPlayingClip(const std::shared_ptr<Platform::AudioClip>& clip) const {
  const Platform::AudioSource* source = m_source.Get();
  return source && source->clip() == clip;
}

bool MusicPlayer::IsPlaying() const {
  const Platform::AudioSource* source = m_source.Get();
  return source && source->isPlaying();
}

void MusicPlayer::CreateSources() {
  for (auto* ref : {&m_source, &m_fadingOutSource}) {
    // A source that still exists is kept, along with whatever it is playing.
    if (*ref) continue;
    Platform::GameObject& object = Platform::GameObject::Create("MusicPlayerSource", transform());
    auto& source = object.AddComponent<Platform::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetMute(!m_isMusicEnabled);
    *ref = source;
  }
}

bool MusicPlayer::SetupNextTrack(int index, bool isNewPlaylist) {
  MusicPlaylist& playlist = *m_playlist;
  // Checked before the swap, so a position past the end leaves both sources in their roles. A
  // negative index passes through to the playlist.
  if (index >= static_cast<int>(playlist.m_tracks.size())) return false;
  if (!m_source || !m_fadingOutSource) CreateSources();
  // Has to be read before the swap, after which m_source is the other source.
  const float previousTime = m_source ? m_source->time() : 0.0f;
  std::swap(m_source, m_fadingOutSource);

  const std::shared_ptr<MusicCue> cue = playlist.GetClip(index);
  if (!cue) return false;
  Platform::AudioSource& source = *m_source;
  source.SetClip(cue->m_audioClip);
  source.SetVolume(cue->m_volume);
  source.SetOutputAudioMixerGroup(cue->m_audioMixerGroup);
  // With synchronised clips, a track that left off at 12.5 s hands over to the next one at 12.5 s.
  // The first track of a new playlist skips this, having no earlier track of its own list to
  // follow.
  if (!isNewPlaylist && playlist.m_transitionType == MusicPlaylist::TransitionType::SynchroniseClips) {
    source.SetTime(previousTime);
  } else if (cue->PlayCount() > 0) {
    const auto& starts = cue->m_possibleSampleCountStartPoints;
    if (starts.empty())
      source.SetTime(0.0f);
    else
      source.SetTimeSamples(
          starts[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(starts.size())))]);
  } else {
    source.SetTimeSamples(cue->m_firstPlaySampleCountStartPoint);
  }
  // Set either way: the sources take turns, and a looping track's flag must not stay behind.
  source.SetLoop(playlist.m_loopType == MusicPlaylist::LoopType::LoopCue);
  // Counted after the start point is chosen; counted earlier, a first play would see 1 and miss
  // m_firstPlaySampleCountStartPoint.
  cue->SetPlayCount(cue->PlayCount() + 1);
  return true;
}

void MusicPlayer::StopFading() {
  for (Platform::RoutineHandle handle :
       {m_crossfadeCoroutine, m_fadeOutRoutine, m_fadeInRoutine, m_endTrackRoutine, m_stopPreviousRoutine})
    if (handle) Behaviour::StopCoroutine(handle);
}

void MusicPlayer::StartCrossfade(float fadeInTime, float fadeOutTime, bool crossfade) {
  StopFading();
  m_crossfadeCoroutine = Behaviour::StartCoroutine(Crossfade(fadeInTime, fadeOutTime, crossfade));
}

Platform::Routine MusicPlayer::Crossfade(float fadeInTime, float fadeOutTime, bool crossfade) {
  m_fadeOutRoutine = Behaviour::StartCoroutine(AudioUtils::FadeOut(m_fadingOutSource, fadeOutTime));
  // Waiting here puts the fades one after the other; with crossfade set, both run at once.
  if (!crossfade && fadeOutTime > 0.0f) co_await m_fadeOutRoutine;
  m_fadeInRoutine = Behaviour::StartCoroutine(AudioUtils::FadeIn(m_source, fadeInTime));
  // A looping cue repeats on its source and has no end to wait for.
  if (m_playlist->m_loopType == MusicPlaylist::LoopType::LoopCue) co_return;
  Platform::AudioSource* source = m_source.Get();
  if (!source || !source->clip()) co_return;
  // A clip of 180 s started at 30 s with a 4 s fade-out gives 180 - 30 - 4 = 146 s, so the next
  // changeover begins 4 s before the end. The playlist's fade-out counts here, not this call's,
  // because it is the one used at that changeover.
  const float delay = source->clip()->length() - source->time() - m_playlist->m_fadeOutTime;
  m_endTrackRoutine = Behaviour::StartCoroutine(
      EndTrackWait(delay, m_playlist->m_fadeInTime, m_playlist->m_fadeOutTime, m_playlist->m_crossfade));
}

Platform::Routine MusicPlayer::EndTrackWait(float delay, float fadeInTime, float fadeOutTime,
                                            bool crossfade) {
  // At least one frame, even for a track shorter than the fade-out: otherwise a playlist of
  // such tracks would set up track after track within this one call and never return.
  do {
    co_await Platform::WaitForNextFrame{};
    if (IsPlaying()) {
      delay -= Platform::Time::deltaTime();
      // In a do-while loop this jumps to the test of delay, so the wait still ends on time. Time
      // is taken off only while the track plays, so a pause does not shorten the wait.
      continue;
    }
    // Held: wait on. Not held, the track has ended: the mixer runs up to a block ahead of the
    // frame clock, so without a fade-out a track can end before its wait does, and a wait
    // that only counted while the track plays would never end.
    if (!m_musicPaused) break;
  } while (delay > 0.0f);
  // When no track follows, nothing is started and the music ends here. StartCrossfade stops the
  // routines by handle, this one among them, so it should stay the last step.
  if (SetupNextTrack(-1, false)) StartCrossfade(fadeInTime, fadeOutTime, crossfade);
}

}  // namespace Tessarine::Audio
