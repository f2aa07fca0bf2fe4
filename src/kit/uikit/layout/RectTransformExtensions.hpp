#pragma once
// Copies one interface rectangle's placement onto another, so an object can take the exact
// place of the one it stands in for.

#include "platform/engine/ui/RectTransform.hpp"

class RectTransformExtensions {
 public:
  // Anchors, the 3D anchored position, the size delta and the local scale of `source`;
  // pivot and rotation stay the destination's.
  static void CopyLayoutFrom(Platform::UI::RectTransform& destination, const Platform::UI::RectTransform& source);
};
