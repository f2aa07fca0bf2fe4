#pragma once
// RectTransformUtility: between screen pixels and interface rectangles. A null camera means
// an overlay canvas, where world units are screen pixels: the screen point is cast straight
// along +z onto the rectangle's plane.

#include "platform/engine/math/Ray.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {
class Camera;
}

namespace Platform::UI {

class RectTransform;

class RectTransformUtility {
 public:
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPosition);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);

  // False when the ray from the screen point misses the rectangle's plane.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  // With the rectangle shrunk by padding (left, bottom, right, top; negative grows it).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                           Vector4 padding);
};

}  // namespace Platform::UI
