#pragma once
// A component that can veto raycast hits on the graphics at or below its object (canvas
// groups that do not block raycasts, masks that clip their children).

#include "platform/engine/math/Vector2.hpp"

namespace Platform {
class Camera;
}

namespace Platform::UI {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace Platform::UI
