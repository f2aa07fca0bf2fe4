#include "kit/audio/music/MusicPlaylist.hpp"

#include <algorithm>

#include "platform/engine/math/Random.hpp"

namespace Tessarine::Audio {

void MusicPlaylist::ResetState() {
  m_currentTrackIndex = -1;
  CreateTrackOrder();
  ReShuffle();
}

void MusicPlaylist::CreateTrackOrder() {
  m_order.resize(m_tracks.size());
  for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<int>(i);
}

void MusicPlaylist::ReShuffle() {
  if (m_playOrder != PlayOrder::Shuffled) return;
  if (m_order.empty()) CreateTrackOrder();
  std::vector<int> remaining = std::move(m_order);
  m_order.clear();
  m_order.reserve(remaining.size());
  while (!remaining.empty()) {
    const int at = Platform::Random::Range(0, static_cast<int>(remaining.size()));
    m_order.push_back(remaining[static_cast<std::size_t>(at)]);
    remaining.erase(remaining.begin() + at);
  }
}

std::shared_ptr<MusicCue> MusicPlaylist::GetClip(int index) {
  const int count = static_cast<int>(m_tracks.size());
  // An empty list has no next track (and nothing to take a modulo of).
  if (count == 0) return nullptr;
  if (index == -1) {
    switch (m_loopType) {
      case LoopType::None:
        index = m_currentTrackIndex + 1;
        break;
      case LoopType::LoopPlaylist:
        index = (m_currentTrackIndex + 1) % count;
        break;
      case LoopType::LoopCue:
        index = m_currentTrackIndex;
        break;
    }
    if (index == -1) index = 0;
  }
  // No position before the first: nothing to play, and the current one stays.
  if (index < 0) return nullptr;
  m_currentTrackIndex = index;
  if (index >= count) return nullptr;
  if (m_playOrder == PlayOrder::Sequential) return m_tracks[static_cast<std::size_t>(index)];
  // Tracks added after the order was drawn have no place in it: they play where they stand.
  if (index < static_cast<int>(m_order.size())) {
    const int track = m_order[static_cast<std::size_t>(index)];
    if (track >= 0 && track < count) return m_tracks[static_cast<std::size_t>(track)];
  }
  return m_tracks[static_cast<std::size_t>(index)];
}

bool MusicPlaylist::ContainsSameTracks(const MusicPlaylist& playlist) const {
  for (const auto& track : playlist.m_tracks)
    if (std::find(m_tracks.begin(), m_tracks.end(), track) == m_tracks.end()) return false;
  return m_tracks.size() == playlist.m_tracks.size();
}

}  // namespace Tessarine::Audio
