/*
 * While active and enabled, lets pointer hits through only inside the padded rectangle; otherwise
 * it lets all of them through.
 */
#include "platform/engine/ui/RectMask2D.hpp"

#include "platform/engine/ui/RectTransformUtility.hpp"

namespace Platform::UI {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, m_padding);
}

}  // namespace Platform::UI
