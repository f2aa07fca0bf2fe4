/*
 * Filters pointer hits for a mask by testing the point against the mask's own rectangle.
 */
#include "platform/engine/ui/Mask.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"

namespace Platform::UI {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  // A mask that is off clips nothing, so every point passes.
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

}  // namespace Platform::UI
