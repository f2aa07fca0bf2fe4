#pragma once
// MusicPlaylist: music cue tracks with a play order (as listed or shuffled), a loop rule, a
// transition rule and the fades between tracks. The music player keeps its own working copy.

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/music/MusicCue.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::Audio {

class MusicPlaylist {
 public:
  AERORIG_NESTED_ENUM(PlayOrder, int, (Sequential, 0), (Shuffled, 1));
  // LoopCue: the current track loops; LoopPlaylist: after the last track comes the first.
  AERORIG_NESTED_ENUM(LoopType, int, (None, 0), (LoopCue, 1), (LoopPlaylist, 2));
  // SynchroniseClips: the next track starts where the previous one had got to.
  AERORIG_NESTED_ENUM(TransitionType, int, (NewClipFromBeginning, 0), (SynchroniseClips, 1));

  MusicPlaylist() = default;

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // --- editor settings ---
  float m_fadeInTime = 3.0f;   // each track's fade-in
  float m_fadeOutTime = 3.0f;  // the previous track's fade-out
  bool m_crossfade = true;     // both fades at once, else one after the other
  PlayOrder m_playOrder = PlayOrder::Sequential;
  LoopType m_loopType = LoopType::None;
  TransitionType m_transitionType = TransitionType::NewClipFromBeginning;
  std::vector<std::shared_ptr<MusicCue>> m_tracks;
  std::vector<int> m_order;  // the shuffled order: track indices

  // Position in the order of the current track; -1 before the first.
  int CurrentTrackIndex() const noexcept { return m_currentTrackIndex; }
  void SetCurrentTrackIndex(int index) noexcept { m_currentTrackIndex = index; }

  // Back to before the first track, with a fresh order (and shuffle).
  void ResetState();
  void CreateTrackOrder();
  // Shuffled playlists only: draws a new order.
  void ReShuffle();
  // The track at an order position (-1: the next one by the loop rule), which becomes the
  // current one; null past the end or where a track is missing.
  std::shared_ptr<MusicCue> GetClip(int index);
  // The same tracks, in any order, and as many.
  bool ContainsSameTracks(const MusicPlaylist& playlist) const;

 private:
  std::string m_name;
  int m_currentTrackIndex = -1;
};

}  // namespace Tessarine::Audio
