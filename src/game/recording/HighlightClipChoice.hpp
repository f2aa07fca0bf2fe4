#pragma once
// Which clips of a race go into its recent-game video: at most TotalClips, the best-scoring,
// in recording order. A clip in which the player finished too early to show the approach
// brings the clip before it along (even one dropped earlier: its file is still there), and
// neither is removed to make room.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SKV::Managers {

class HighlightClipChoice {
 public:
  struct ScoredClip {
    std::int32_t index = -1;
    float score = 0.0f;
    std::string path;
  };

  void SetTotalClips(std::int32_t totalClips) { m_totalClips = totalClips; }
  // `stitchToPrevious`: the clip must go out together with the one before it.
  void NewClip(ScoredClip clip, bool stitchToPrevious);
  // The kept clips, and forgetting them for the next race (the last clip is remembered).
  const std::vector<ScoredClip>& Chosen() const noexcept { return m_chosen; }
  std::vector<ScoredClip> TakeChosen() { return std::exchange(m_chosen, {}); }
  const std::optional<ScoredClip>& LastScoredClip() const noexcept { return m_lastScoredClip; }
  // A clip that is no film (its encoding failed) is forgotten, also as the one a finishing
  // clip would bring along.
  void Drop(const std::string& path);

 private:
  // The first clip of the smallest score; while stitching, never the previous clip.
  std::vector<ScoredClip>::iterator Lowest(bool stitchToPrevious);

  std::int32_t m_totalClips = 5;
  std::vector<ScoredClip> m_chosen;
  std::optional<ScoredClip> m_lastScoredClip;
};

}  // namespace SKV::Managers
