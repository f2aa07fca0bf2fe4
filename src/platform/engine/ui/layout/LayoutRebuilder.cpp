/*
 * Runs layout passes and finds the root from which a pass must start. Rebuild handles axis 0
 * completely before axis 1, and on each axis Calculate gathers sizes upwards before Place hands
 * out positions downwards. MarkLayoutForRebuild runs no pass; it queues the root with the canvas
 * system.
 */
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"

#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

namespace {

// Children first: a parent's sizes come from its children's.
void Calculate(RectTransform& rect, int axis) {
  const RectTransform::Parts& parts = rect.parts();
  if (!parts.HasEnabledElement() && parts.groups.empty()) return;
  const auto& children = rect.childRects();
  for (std::size_t i = 0; i < children.size(); ++i) Calculate(*children[i], axis);
  // The list is read afresh by index and the entry copied, so the loop does not hold on to an
  // iterator or reference if a callback changes the components.
  for (std::size_t i = 0; i < rect.parts().elements.size(); ++i) {
    const RectTransform::Parts::Element e = rect.parts().elements[i];
    if (!RectTransform::Parts::On(e.behaviour)) continue;
    ObjectLifecycle::Guard(e.behaviour, [e, axis] {
      if (axis == 0)
        e.element->CalculateLayoutInputHorizontal();
      else
        e.element->CalculateLayoutInputVertical();
    });
  }
}

// Parents first: children are placed inside their parent's final rect.
void Place(RectTransform& rect, int axis) {
  if (!rect.parts().HasEnabledController()) return;
  // Pass 0 runs the self controllers and pass 1 the groups, so a group places its children inside
  // a rect its own object has already sized.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < rect.parts().controllers.size(); ++i) {
      const RectTransform::Parts::Controller c = rect.parts().controllers[i];
      if (c.self != (pass == 0) || !RectTransform::Parts::On(c.behaviour)) continue;
      ObjectLifecycle::Guard(c.behaviour, [c, axis] {
        if (axis == 0)
          c.controller->SetLayoutHorizontal();
        else
          c.controller->SetLayoutVertical();
      });
    }
  }
  const auto& children = rect.childRects();
  for (std::size_t i = 0; i < children.size(); ++i) Place(*children[i], axis);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& layoutRoot) {
  Ref<RectTransform> root(layoutRoot);
  for (int axis = 0; axis < 2; ++axis) {
    // The root is looked up again before each step, because callbacks in the previous one may have
    // destroyed it.
    if (RectTransform* r = root.Get()) Calculate(*r, axis);
    if (RectTransform* r = root.Get()) Place(*r, axis);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  // Stops at the first parent without an enabled group, even if another group sits higher up.
  while (RectTransform* parent = root->parentRect()) {
    if (!parent->parts().HasEnabledGroup()) break;
    root = parent;
  }
  // No group above and no controller here means nothing would be placed, so nothing is queued.
  if (root == &rect && !rect.parts().HasEnabledController()) return;
  CanvasSystem::Current().QueueLayoutRoot(*root);
}

}  // namespace Platform::UI
