#include "game/ui/framework/UIElementLerp.hpp"

#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::UI {

void UIElementLerp::Awake() {
  m_restingPosition = Platform::UI::RectTransform::Of(gameObject()).anchoredPosition();
  m_curve = AnimationCurvesContainer::Instance().GetCurve(m_curveId);
}

void UIElementLerp::Update() {
  Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(gameObject());
  if (ShowUI != m_shown) {
    m_shown = ShowUI;
    m_moving = true;
    m_wait = m_shown ? m_inDelay : m_outDelay;
    m_time = 0.0f;
    m_from = rect.anchoredPosition();
  }
  if (!m_moving) return;
  const float dt = Platform::Time::deltaTime();
  if (m_wait > 0.0f) {
    m_wait -= dt;
    return;
  }
  m_time += dt;
  const float share = m_duration > 0.0f ? m_time / m_duration : 1.0f;
  const Platform::Vector2 to = m_shown ? Platform::Vector2{0.0f, 0.0f} : m_restingPosition;
  if (share >= 1.0f) {
    rect.SetAnchoredPosition(to);
    m_moving = false;
    return;
  }
  rect.SetAnchoredPosition(Platform::Vector2::LerpUnclamped(m_from, to, m_curve.Evaluate(share)));
}

}  // namespace SKV::UI
