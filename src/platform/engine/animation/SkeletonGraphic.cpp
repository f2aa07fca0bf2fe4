/*
 * Records what each track plays and its unscaled start time, which callers can set against the
 * animation's duration to tell when it ends.
 */
#include "platform/engine/animation/SkeletonGraphic.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

namespace Platform {

void SkeletonGraphic::SetAnimation(int track, const std::string& animation, bool loop) {
  // An unknown name only warns: it still replaces the track's entry and joins the played list.
  if (!animations.contains(animation)) Console::LogWarning("Skeleton has no animation \"" + animation + "\"", this);
  m_tracks[track] = TrackEntry{animation, loop, Time::unscaledTime()};
  m_played.push_back(animation);
}

const SkeletonGraphic::TrackEntry* SkeletonGraphic::Current(int track) const {
  auto found = m_tracks.find(track);
  return found == m_tracks.end() ? nullptr : &found->second;
}

float SkeletonGraphic::AnimationDuration(const std::string& animation) const {
  auto found = animations.find(animation);
  return found == animations.end() ? 0.0f : found->second;
}

}  // namespace Platform
