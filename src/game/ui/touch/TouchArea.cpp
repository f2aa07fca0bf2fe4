/*
 * Geometry shared by the touch controls: hit testing, drag directions and angles in degrees, and
 * placing graphics under a finger.
 */
#include "game/ui/touch/TouchArea.hpp"

#include <cmath>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"

namespace Assets::Scripts::Controller::Ui {

bool ContainsScreenPoint(const Platform::UI::RectTransform& area, Platform::Vector2 screenPoint) {
  Platform::Vector2 local;
  if (!Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, nullptr, local))
    return false;
  const Platform::Rect rect = area.rect();
  // The lower edges belong to the area and the upper ones do not, so a point on the border of two
  // adjoining areas hits only one.
  return local.x >= rect.xMin() && local.x < rect.xMax() && local.y >= rect.yMin() && local.y < rect.yMax();
}

Platform::Vector2 UnitOrZero(Platform::Vector2 offset) {
  const float length = offset.magnitude();
  return length > 0.00001f ? offset / length : Platform::Vector2{};
}

float DragAngle(Platform::Vector2 direction) {
  // With x first, the angle runs clockwise from up: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0)
  // gives 270.
  float angle = std::atan2(direction.x, direction.y) * Platform::Mathf::Rad2Deg;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

float SignedAngleDifference(float a, float b) {
  // The shortest way from a to b, above -180 and up to 180: 350 to 20 gives 30, and 20 to 350
  // gives -30.
  float r = (b - a) - std::floor((b - a) / 360.0f) * 360.0f;
  r = Platform::Mathf::Clamp(r, 0.0f, 360.0f);
  return r > 180.0f ? r - 360.0f : r;
}

void PlaceAt(Platform::UI::RectTransform* graphic, Platform::Vector2 screenPoint) {
  if (!graphic) return;
  const Platform::Vector3 current = graphic->transform().position();
  graphic->transform().SetPosition({screenPoint.x, screenPoint.y, current.z});
}

}  // namespace Assets::Scripts::Controller::Ui
