#pragma once
// FeedbackPlayer: a canned interface effect (a bounce, a flash, a sound and a shake made in
// the editor) that plays for its duration on real time, so it runs while the game's time
// stands still. Callers start it and ask whether it still plays; tests read how often it
// started.

#include "platform/engine/core/Behaviour.hpp"

namespace Platform {

class FeedbackPlayer : public Behaviour {
 public:
  float duration = 0.3f;  // seconds of real time

  // Readies the effect afresh for its owner: a play under way ends without counting as stopped.
  // A player plays without it too.
  void Initialization();
  bool initialised() const noexcept { return m_initialised; }
  // Starts the effect from its beginning, also while it plays.
  void PlayFeedbacks();
  // Ends the effect where it stands; a player that is not playing is left alone.
  void StopFeedbacks();
  bool IsPlaying() const noexcept { return m_remaining > 0.0f; }
  int playCount() const noexcept { return m_plays; }
  int stopCount() const noexcept { return m_stops; }

 protected:
  void Update() override;

 private:
  float m_remaining = 0.0f;
  int m_plays = 0;
  int m_stops = 0;
  bool m_initialised = false;
};

}  // namespace Platform
