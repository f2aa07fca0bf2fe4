/*
 * Limits raycasts to the mask's own rectangle while the mask is active.
 */
#include "platform/engine/Mask.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/RectTransformUtility.hpp"

namespace Platform::UI {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  // An inactive mask restricts nothing, so each point is valid.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

}  // namespace Platform::UI
