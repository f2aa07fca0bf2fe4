#pragma once
// LayoutUtility: an element's min, preferred and flexible sizes as its layout elements
// together give them: of the enabled elements with a non-negative value, the highest
// layoutPriority wins, and among equals the largest value. Preferred is never below min.

#include "platform/engine/ui/layout/LayoutInterfaces.hpp"

namespace Platform::UI {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect);
  static float GetPreferredWidth(const RectTransform& rect);
  static float GetFlexibleWidth(const RectTransform& rect);
  static float GetMinHeight(const RectTransform& rect);
  static float GetPreferredHeight(const RectTransform& rect);
  static float GetFlexibleHeight(const RectTransform& rect);

  // The winning value of one property, or defaultValue when no element has one.
  static float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                 float defaultValue);
};

}  // namespace Platform::UI
