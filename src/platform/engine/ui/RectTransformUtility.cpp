/*
 * Turns a screen position into a ray, the ray into a point on a rectangle's plane, that point into
 * the rectangle's local space, and finally into an inside-or-outside answer. Each step builds on
 * the one before it, so a missed plane ends the chain with false. The plane has no bounds: only
 * RectangleContainsScreenPoint looks at the rectangle's edges.
 */
#include "platform/engine/ui/RectTransformUtility.hpp"

#include <cmath>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/math/Plane.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPosition) {
  if (camera) return camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
  // The ray starts at z = -100, so a rectangle further back than that lies behind it.
  return Ray({screenPosition.x, screenPosition.y, -100.0f}, Vector3::forward);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return {screen.x, screen.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  // Cleared first, so that after a false result the caller holds zero and not an old point.
  worldPoint = Vector3::zero;
  Ray ray = ScreenPointToRay(camera, screenPoint);
  const Transform& t = rect.transform();
  Plane plane(t.rotation() * Vector3::back, t.position());
  // A rectangle seen edge-on has its normal at right angles to the ray, so there is no single
  // crossing point to ask Raycast for.
  if (std::fabs(Vector3::Dot(plane.normal(), ray.direction())) < 1e-12f) return false;
  float distance = 0.0f;
  if (!plane.Raycast(ray, distance)) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = Vector2::zero;
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  return RectangleContainsScreenPoint(rect, screenPoint, camera, Vector4::zero);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera, Vector4 padding) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  Rect r = rect.rect();
  // With edges at -50 and 50 in x, padding.x = 10 and padding.z = 20 leave -40 to 30.
  Rect inner = Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
  return inner.Contains(local);
}

}  // namespace Platform::UI
