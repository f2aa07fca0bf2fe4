/*
 * Works out sizes and positions for a tree of rects, one axis at a time. A change is first traced
 * up to the topmost rect it can affect, which is queued with the canvas system. Rebuild then makes
 * two walks per axis: Calculate gathers sizes from the leaves up, and Place applies them from the
 * root down.
 */
#include "platform/engine/LayoutRebuilder.hpp"

#include "platform/engine/CanvasSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/LayoutInterfaces.hpp"
#include "platform/engine/ObjectLifecycle.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Transform.hpp"

namespace Platform::UI {

namespace {

// A component that is not a Behaviour has no enabled state and counts as enabled.
bool Enabled(Component& component) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  return !behaviour || behaviour->isActiveAndEnabled();
}

template <typename T>
bool HasEnabled(const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    if (dynamic_cast<T*>(&component) && Enabled(component)) return true;
  }
  return false;
}

template <typename T>
bool HasAny(const GameObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (dynamic_cast<T*>(&object.GetComponentAt(i))) return true;
  return false;
}

// Children first: a parent's sizes come from its children's.
void Calculate(RectTransform& rect, int axis) {
  GameObject& object = rect.gameObject();
  // An object with neither ends the walk, children included. A disabled group still lets it
  // through, so the elements below it are calculated.
  if (!HasEnabled<ILayoutElement>(object) && !HasAny<ILayoutGroup>(object)) return;
  Transform& t = rect.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (RectTransform* child = RectTransform::Find(t.GetChild(i).gameObject())) Calculate(*child, axis);
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    auto* element = dynamic_cast<ILayoutElement*>(&component);
    if (!element || !Enabled(component)) continue;
    ObjectLifecycle::Guard(&component, [element, axis] {
      if (axis == 0)
        element->CalculateLayoutInputHorizontal();
      else
        element->CalculateLayoutInputVertical();
    });
  }
}

void Control(ILayoutController& controller, Component& component, int axis) {
  ObjectLifecycle::Guard(&component, [&controller, axis] {
    if (axis == 0)
      controller.SetLayoutHorizontal();
    else
      controller.SetLayoutVertical();
  });
}

// Parents first: children are placed inside their parent's final rect.
void Place(RectTransform& rect, int axis) {
  GameObject& object = rect.gameObject();
  // Stricter than Calculate: without an enabled controller here, nothing below is placed either.
  if (!HasEnabled<ILayoutController>(object)) return;
  // Pass 0 runs the controllers that size their own rect, pass 1 the others, so children are
  // placed in a rect whose size is already set.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      Component& component = object.GetComponentAt(i);
      auto* controller = dynamic_cast<ILayoutController*>(&component);
      if (!controller || !Enabled(component)) continue;
      bool self = dynamic_cast<ILayoutSelfController*>(controller) != nullptr;
      if (self == (pass == 0)) Control(*controller, component, axis);
    }
  }
  Transform& t = rect.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (RectTransform* child = RectTransform::Find(t.GetChild(i).gameObject())) Place(*child, axis);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& layoutRoot) {
  // Layout callbacks may destroy the root, so it is looked up again before each walk.
  Ref<RectTransform> root(layoutRoot);
  // Horizontal is finished before vertical begins, so a height may depend on the final width, as
  // with wrapped text.
  for (int axis = 0; axis < 2; ++axis) {
    if (RectTransform* r = root.Get()) Calculate(*r, axis);
    if (RectTransform* r = root.Get()) Place(*r, axis);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) { Rebuild(layoutRoot); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  // The climb stops at the first parent without an enabled group. With groups on A and B in A > B
  // > C, marking C queues A; with a group on B alone it queues B.
  while (RectTransform* parent = root->parentRect()) {
    if (!HasEnabled<ILayoutGroup>(parent->gameObject())) break;
    root = parent;
  }
  // With no group above and no controller of its own, a rebuild would place nothing.
  if (root == &rect && !HasEnabled<ILayoutController>(rect.gameObject())) return;
  CanvasSystem::Current().QueueLayoutRoot(*root);
}

}  // namespace Platform::UI
