#pragma once
// SetRectTransformValues: stored placement values for a rectangle (its own unless another
// is set), applied on demand, each only when its flag is set (a target for events wired
// in the editor).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Tessarine::UIKit {

class SetRectTransformValues : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> targetTransform;
  bool setXPos = false, setYPos = false, setWidth = false, setHeight = false;
  bool setTop = false, setBottom = false, setLeft = false, setRight = false;
  float xPos = 0.0f, yPos = 0.0f, width = 0.0f, height = 0.0f;
  // Edge insets: top and right are distances in from the upper-right anchor.
  float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;

  // Anchored position, then size delta, then the top, bottom, left and right edges.
  void ApplyValuesToRect();
};

}  // namespace Tessarine::UIKit
