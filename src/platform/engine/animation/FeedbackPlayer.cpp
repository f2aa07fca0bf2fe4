#include "platform/engine/animation/FeedbackPlayer.hpp"

#include "platform/engine/core/Time.hpp"

namespace Platform {

void FeedbackPlayer::PlayFeedbacks() {
  ++m_plays;
  m_remaining = duration;
}

void FeedbackPlayer::Update() {
  if (m_remaining > 0.0f) m_remaining -= Time::unscaledDeltaTime();
}

}  // namespace Platform
