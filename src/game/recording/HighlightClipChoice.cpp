/*
 * Keeps the best-scoring clips of a race within a fixed limit, replacing the weakest as better
 * ones arrive. NewClip makes room with the help of Lowest and remembers the clip it was last
 * given, kept or not, because the next clip may have to be stitched to it. Drop removes a clip
 * from both places.
 */
#include "game/recording/HighlightClipChoice.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/core/Console.hpp"

namespace SKV::Managers {

namespace {
using Platform::Console;
}

std::vector<HighlightClipChoice::ScoredClip>::iterator HighlightClipChoice::Lowest(bool stitchToPrevious) {
  auto lowest = m_chosen.end();
  for (auto it = m_chosen.begin(); it != m_chosen.end(); ++it) {
    if (stitchToPrevious && m_lastScoredClip && it->index == m_lastScoredClip->index) continue;
    if (lowest == m_chosen.end() || it->score < lowest->score) lowest = it;
  }
  return lowest;
}

void HighlightClipChoice::NewClip(ScoredClip clip, bool stitchToPrevious) {
  const auto limit = static_cast<std::size_t>(std::max(0, m_totalClips));
  if (stitchToPrevious) {
    const bool held = m_lastScoredClip && std::any_of(m_chosen.begin(), m_chosen.end(), [&](const ScoredClip& c) {
                        return c.index == m_lastScoredClip->index;
                      });
    Console::Log(std::string("[HighlightRecorder] Chose clips contains m_lastRecordedClip: ") + (held ? "True" : "False"));
    // Appending keeps recording order, since the previous clip is newer than the others held.
    if (m_lastScoredClip && !held) m_chosen.push_back(*m_lastScoredClip);
    // With a limit of 5, five clips held and the previous one not among them, stitching makes six;
    // the loop removes two and the new clip makes five again.
    while (m_chosen.size() >= limit) {
      const auto lowest = Lowest(true);
      if (lowest == m_chosen.end()) {
        Console::Log("[HighlightRecorder] While loop breaks out due to null clip");
        break;
      }
      Console::Log("[HighlightRecorder] While loop removes " + lowest->path);
      m_chosen.erase(lowest);
    }
  } else if (m_chosen.size() >= limit) {
    // A full list keeps the new clip only when it does not score below the lowest.
    const auto lowest = Lowest(false);
    if (lowest != m_chosen.end() && clip.score < lowest->score) {
      // The rejected clip is still remembered, so a finishing clip after it can bring it back.
      m_lastScoredClip = std::move(clip);
      return;
    }
    if (lowest != m_chosen.end()) m_chosen.erase(lowest);
  }
  Console::Log("[HighlightRecorder] Adding newRecordedClip: " + clip.path);
  m_chosen.push_back(clip);
  m_lastScoredClip = std::move(clip);
}

void HighlightClipChoice::Drop(const std::string& path) {
  std::erase_if(m_chosen, [&](const ScoredClip& clip) { return clip.path == path; });
  if (m_lastScoredClip && m_lastScoredClip->path == path) m_lastScoredClip.reset();
}

}  // namespace SKV::Managers
