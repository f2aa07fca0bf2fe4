#pragma once
// SkeletonGraphic: the interface's skeletal animation view. The skeleton's data names its
// animations and their lengths; each track plays one animation at a time. Headless, it keeps
// what each track plays and since when, so a sequence can wait for an animation to end.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"

namespace Platform {

class SkeletonGraphic final : public Behaviour {
 public:
  struct TrackEntry {
    std::string animation;
    bool loop = false;
    float startedAt = 0.0f;  // unscaled seconds
  };

  // The skeleton data: animation name to seconds.
  std::map<std::string, float> animations;

  // Plays the animation on the track from its start; an animation the data lacks is logged and
  // plays for no time.
  void SetAnimation(int track, const std::string& animation, bool loop);
  const TrackEntry* Current(int track) const;
  // Seconds; 0 for an animation the data lacks.
  float AnimationDuration(const std::string& animation) const;
  // Every animation set, in order, for the program and tests.
  const std::vector<std::string>& Played() const noexcept { return m_played; }

 private:
  std::map<int, TrackEntry> m_tracks;
  std::vector<std::string> m_played;
};

}  // namespace Platform
