/*
 * Update compares the wanted side with the one reached and, while they differ, runs a timer
 * through the delay and the slide. Arrival resets timer and progress for the next trip.
 */
#include "game/ui/framework/UIElementLerp.hpp"

#include <algorithm>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

void UIElementLerp::Start() {
  m_rect = &Platform::UI::RectTransform::Of(gameObject());
  // Wherever the layout placed the piece becomes its hidden position.
  startPosition = m_rect->anchoredPosition();
  m_curve = AnimationCurvesContainer::Instance().GetCurve(m_curveId);
  m_hasCurve = true;
}

void UIElementLerp::Update() {
  Platform::UI::RectTransform* rect = m_rect.Get();
  if (!rect) return;
  if (m_moving && ShowUI != m_movingTo) {
    // Turned round midway: left as it is, the panel would stop half-way across.
    const float spent = progress;
    on = !ShowUI;
    // Turned round at progress 0.25 of a 2 second slide, the timer starts 1.5 seconds past the
    // delay, leaving 0.5 to travel and no second wait.
    m_timer = (ShowUI ? m_delay : m_outDelay) + (1.0f - spent) * m_duration;
  }
  if (on == ShowUI) {
    m_moving = false;
    return;
  }
  m_moving = true;
  m_movingTo = ShowUI;
  m_timer += Platform::Time::deltaTime();
  const float delay = ShowUI ? m_delay : m_outDelay;
  const float t = std::max(m_timer - delay, 0.0f);
  // A zero duration arrives in one step once the delay is over, without dividing by zero.
  progress = m_duration > 0.0f ? std::min(t, m_duration) / m_duration : 1.0f;
  const float e = Platform::Mathf::Clamp01(m_hasCurve ? m_curve.Evaluate(progress) : progress);
  const Platform::Vector2 origin{0.0f, 0.0f};
  rect->SetAnchoredPosition(ShowUI ? Platform::Vector2::Lerp(startPosition, origin, e)
                                   : Platform::Vector2::Lerp(origin, startPosition, e));
  if (progress < 1.0f) return;
  progress = 0.0f;
  m_timer = 0.0f;
  on = ShowUI;
  m_moving = false;
}

}  // namespace SKV::UI
