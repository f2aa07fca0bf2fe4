/*
 * Counts a play's remaining time down in unscaled frame time; the effect is playing while that
 * remainder is above zero.
 */
#include "platform/engine/animation/FeedbackPlayer.hpp"

#include "platform/engine/core/Time.hpp"

namespace Platform {

void FeedbackPlayer::Initialization() {
  m_remaining = 0.0f;
  m_initialised = true;
}

void FeedbackPlayer::PlayFeedbacks() {
  ++m_plays;
  m_remaining = duration;
}

void FeedbackPlayer::StopFeedbacks() {
  // Only a play cut short counts as a stop.
  if (m_remaining <= 0.0f) return;
  ++m_stops;
  m_remaining = 0.0f;
}

void FeedbackPlayer::Update() {
  if (m_remaining > 0.0f) m_remaining -= Time::unscaledDeltaTime();
}

}  // namespace Platform
