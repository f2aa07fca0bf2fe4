/*
 * Moves both gauges by a fraction of the remaining gap each frame, so the steps shrink near the
 * target. The targets are read afresh in each Update, so writing the field is enough to move a
 * gauge.
 */
#include "game/ui/animations/RewardNotifications.hpp"

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

void RadialRewardNotification::Update() {
  const float frame = Platform::Time::deltaTime();
  // A 0.02 s frame at speed 2.5 closes 5% of the gap; the clamp keeps a frame longer than 0.4 s
  // from overshooting.
  const float ease = Platform::Mathf::Clamp01(m_fillSpeed * frame);
  if (auto* fill = m_fillImage.Get()) fill->SetFillAmount(fill->fillAmount() + (m_targetProgress - fill->fillAmount()) * ease);
  if (auto* glow = m_glowImage.Get()) glow->transform().Rotate(Platform::Vector3::forward, -m_glowRotateSpeed * frame);
  if (m_isNotificationActive)
    if (auto* group = m_notificationCanvasGroup.Get()) group->SetAlpha(group->alpha() + (1.0f - group->alpha()) * ease);
}

void StandardRewardNotification::Start() { m_startPosition = transform().position(); }

void StandardRewardNotification::Update() {
  auto* fill = m_fillImage.Get();
  if (!fill) return;
  const float ease = Platform::Mathf::Clamp01(m_fillSpeed * Platform::Time::deltaTime());
  Platform::Vector3 scale = fill->transform().localScale();
  scale.x += (m_targetFillPercent - scale.x) * ease;
  fill->transform().SetLocalScale(scale);
}

}  // namespace SKV
