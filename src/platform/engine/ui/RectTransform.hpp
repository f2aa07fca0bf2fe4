#pragma once
// RectTransform: an interface element's rectangle, placed against its parent's.
//
// It sits beside the object's Transform (every interface object has both) and drives the
// Transform's local position: the pivot's place is
//   localPosition.xy = anchor reference + anchoredPosition,
// where the anchor reference is the point of the parent's rect between anchorMin and
// anchorMax chosen by the pivot. The rect's size is (anchorMax - anchorMin) x parent size
// + sizeDelta, and rect() is that size around the pivot, in the element's own space.
// anchoredPosition is read back from the Transform, so moving the Transform (a tween of
// the local position, say) moves the element. Setting anchors, pivot or sizeDelta keeps
// anchoredPosition; a parent that changes size carries its children along.
//
// A new rect transform is 100 x 100 with anchors and pivot at the centre, and leaves its
// object where it is (its anchored position is read from the local position). One without
// a parent rect transform (a canvas) measures against nothing: its size is its sizeDelta.
// Changing parent keeps the world pose (worldPositionStays) or the anchored position.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/math/Rect.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::UI {

class Canvas;
class Graphic;
class UIBehaviour;

class RectTransform final : public Behaviour {
 public:
  AERORIG_NESTED_ENUM(Axis, int, (Horizontal, 0), (Vertical, 1));
  AERORIG_NESTED_ENUM(Edge, int, (Left, 0), (Right, 1), (Top, 2), (Bottom, 3));

  // The object's rect transform, added when it has none.
  static RectTransform& Of(GameObject& object);
  // The object's rect transform, or null.
  static RectTransform* Find(const GameObject& object);

  Vector2 anchorMin() const noexcept { return m_anchorMin; }
  void SetAnchorMin(Vector2 value);
  Vector2 anchorMax() const noexcept { return m_anchorMax; }
  void SetAnchorMax(Vector2 value);
  Vector2 pivot() const noexcept { return m_pivot; }
  void SetPivot(Vector2 value);
  Vector2 sizeDelta() const noexcept { return m_sizeDelta; }
  void SetSizeDelta(Vector2 value);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
  // upper-right anchor.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);
  // Anchors, size and position in one change: what a layout sets.
  void SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

  Rect rect() const noexcept { return m_rect; }
  RectTransform* parentRect() const;

  // Bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;

  // The size along the axis becomes `size` whatever the anchors' spread.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both ends of the axis to one parent edge, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // What layout passes and notices look for on this object, gathered again only after its
  // list of components changed (looking components up by type on every pass is what a
  // layout pass would otherwise spend its time on).
  struct Parts {
    struct Element {
      ILayoutElement* element;
      const Behaviour* behaviour;  // null for a plain component: always on
    };
    struct Controller {
      ILayoutController* controller;
      const Behaviour* behaviour;
      bool self;
    };
    struct Ignorer {
      const ILayoutIgnorer* ignorer;
      const Behaviour* behaviour;
    };
    std::vector<Element> elements;
    std::vector<Controller> controllers;
    std::vector<const Behaviour*> groups;
    std::vector<Ignorer> ignorers;
    std::vector<UIBehaviour*> interfaceBehaviours;
    Canvas* canvas = nullptr;    // the first of each on the object
    Graphic* graphic = nullptr;

    static bool On(const Behaviour* behaviour) { return !behaviour || behaviour->isActiveAndEnabled(); }
    bool HasEnabledElement() const;
    bool HasEnabledController() const;
    bool HasEnabledGroup() const;
    bool IgnoresLayout() const;
  };
  const Parts& parts() const;
  // The children that have a rect transform, in order.
  const std::vector<RectTransform*>& childRects() const;

  ~RectTransform() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;

  void OnAttached() override;
  void OnTransformParentChanged(bool worldPositionStays) override;
  void OnTransformChildrenChanged() override { m_childRectsValid = false; }
  void ResolveParent();
  Rect ParentRect() const;
  // Recomputes the rect and the anchor reference and puts the pivot at anchoredPosition.
  void Commit(Vector2 anchoredPosition);
  void CommitKeepingLocalPosition();
  void ParentRectChanged();
  void NotifyDimensionsChanged();
  void MarkParentLayout();

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100.0f, 100.0f};
  Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
  Vector2 m_anchorReference;           // in the parent's space, as of the last commit
  Ref<RectTransform> m_parentRect;
  const Transform* m_parentTransform = nullptr;  // the parent m_parentRect was resolved for
  bool m_layoutQueued = false;         // in the canvas system's rebuild queue

  mutable Parts m_parts;
  mutable std::uint32_t m_partsVersion = 0;
  mutable bool m_partsValid = false;
  mutable std::vector<RectTransform*> m_childRects;
  mutable bool m_childRectsValid = false;
};

}  // namespace Platform::UI
