/*
 * Reduces the layout elements on one rect to a single min, preferred or flexible size. The width
 * and height getters pass a small accessor to GetLayoutProperty, which picks the winner, and the
 * axis versions choose between them.
 */
#include "platform/engine/ui/layout/LayoutUtility.hpp"

#include <climits>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
  float best = defaultValue;
  int bestPriority = INT_MIN;
  for (const RectTransform::Parts::Element& e : rect.parts().elements) {
    if (!RectTransform::Parts::On(e.behaviour)) continue;
    const ILayoutElement* element = e.element;
    int priority = element->layoutPriority();
    // Skipped before the property is read. An equal priority goes on, so that ties can be settled
    // by size.
    if (priority < bestPriority) continue;
    float value = property(*element);
    // Leaves bestPriority untouched, so an element with no opinion does not block a lower one.
    // Priority 1 with -1 and priority 0 with 80 give 80; priority 1 with 50 gives 50, though it is
    // smaller.
    if (value < 0.0f) continue;
    if (priority > bestPriority) {
      best = value;
      bestPriority = priority;
    } else if (value > best) {
      best = value;
    }
  }
  return best;
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
  // Min and preferred may come from different elements, so they can conflict: min 100 with
  // preferred 60 gives 100.
  return Mathf::Max(GetMinWidth(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform& rect) {
  // The default of 0 means that an element with no flexible size takes no share of spare space.
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
}

float LayoutUtility::GetMinHeight(const RectTransform& rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredHeight(const RectTransform& rect) {
  return Mathf::Max(GetMinHeight(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleHeight(const RectTransform& rect) {
  return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  // Axis 0 is width; any other value is taken as height.
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

}  // namespace Platform::UI
