/*
 * Keeps an element's rectangle in step with its parent's rect and its Transform. The setters
 * change anchors, pivot, size or position and end in Commit, which recomputes the anchor reference
 * and the rect, moves the Transform, tells the object's interface behaviours and makes the child
 * rects commit in turn. The anchored position is not stored but derived from the local position
 * and the reference of the last commit, so those two have to change together. The lists of
 * components and child rects are caches, refilled on demand after a change.
 */
#include "platform/engine/ui/RectTransform.hpp"

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rect = Find(object)) return *rect;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject& object) { return object.GetComponent<RectTransform>(); }

// --- placement ---------------------------------------------------------------------------

Vector2 RectTransform::anchoredPosition() const {
  // Uses the reference stored by the last commit, so a Transform moved by other code shows up here
  // at once.
  Vector3 local = transform().localPosition();
  return {local.x - m_anchorReference.x, local.y - m_anchorReference.y};
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 anchored = anchoredPosition();
  return {anchored.x, anchored.y, transform().localPosition().z};
}

// Keeping anchoredPosition still moves the element in its parent, as the reference moves. With a
// parent spanning x -100 to 100 and default values, setting anchorMin.x to 0 takes the reference
// from 0 to -50 and the width from 100 to 200.
void RectTransform::SetAnchorMin(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  m_anchorMin = value;
  Commit(anchored);
}

void RectTransform::SetAnchorMax(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  m_anchorMax = value;
  Commit(anchored);
}

void RectTransform::SetPivot(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  m_pivot = value;
  Commit(anchored);
}

void RectTransform::SetSizeDelta(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  m_sizeDelta = value;
  Commit(anchored);
}

void RectTransform::SetAnchoredPosition(Vector2 value) { Commit(value); }

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  Vector3 local = transform().localPosition();
  // Commit carries over whatever z it finds, so z has to be written separately.
  if (local.z != value.z) transform().SetLocalPosition({local.x, local.y, value.z});
  Commit({value.x, value.y});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  // moved is how far the lower-left corner travels; the upper-right one must stay. With pivot 0.5,
  // sizeDelta 100 and position 0, taking offsetMin from -50 to -30 gives moved 20, sizeDelta 80
  // and position 10, and offsetMax is still 10 + 40 = 50.
  Vector2 moved = value - (anchored - Vector2::Scale(m_sizeDelta, m_pivot));
  m_sizeDelta -= moved;
  Commit(anchored + Vector2::Scale(moved, Vector2::one - m_pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 anchored = anchoredPosition();
  // The mirror case: the size grows by moved and the pivot takes its own share of it, which holds
  // the lower-left corner. Taking offsetMax from 50 to 70 gives sizeDelta 120 and position 10, so
  // offsetMin stays 10 - 60 = -50.
  Vector2 moved = value - (anchored + Vector2::Scale(m_sizeDelta, Vector2::one - m_pivot));
  m_sizeDelta += moved;
  Commit(anchored + Vector2::Scale(moved, m_pivot));
}

void RectTransform::SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                              Vector2 anchoredPosition) {
  m_anchorMin = anchorMin;
  m_anchorMax = anchorMax;
  m_sizeDelta = sizeDelta;
  Commit(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Vector2 anchored = anchoredPosition();
  Vector2 parentSize = ParentRect().size();
  // The anchors' spread already supplies part of the size: for size 150, a parent of 200 and a
  // spread of 0.5, sizeDelta is 50.
  m_sizeDelta[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
  Commit(anchored);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool farEdge = edge == Edge::Top || edge == Edge::Right;
  float anchor = farEdge ? 1.0f : 0.0f;
  Vector2 anchored = anchoredPosition();
  m_anchorMin[i] = anchor;
  m_anchorMax[i] = anchor;
  m_sizeDelta[i] = size;
  // Positions count from the chosen edge towards larger coordinates, so they are negative from a
  // far edge. Inset 10, size 100 and pivot 0.5 give 60 from the left and -60 from the right. The
  // other axis keeps its values.
  anchored[i] = farEdge ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
  Commit(anchored);
}

// --- what the object holds -------------------------------------------------------------------

bool RectTransform::Parts::HasEnabledElement() const {
  for (const Element& e : elements)
    if (On(e.behaviour)) return true;
  return false;
}

bool RectTransform::Parts::HasEnabledController() const {
  for (const Controller& c : controllers)
    if (On(c.behaviour)) return true;
  return false;
}

bool RectTransform::Parts::HasEnabledGroup() const {
  for (const Behaviour* g : groups)
    if (On(g)) return true;
  return false;
}

// One enabled ignorer that answers no settles it; with no enabled ignorer the object takes part in
// layout.
bool RectTransform::Parts::IgnoresLayout() const {
  bool any = false;
  for (const Ignorer& i : ignorers) {
    if (!On(i.behaviour)) continue;
    if (!i.ignorer->ignoreLayout()) return false;
    any = true;
  }
  return any;
}

namespace {

// Where a class of component stands as each of the layout's interfaces, as offsets from the
// start of its whole object. A component derives from Object once, so its class alone decides
// them: each class is cast once instead of eight times per component whenever an object's
// list of components changes, which it does with each component a screen is built with.
constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();

// An offset of 0 is valid, so an interface the class lacks is marked with kNone instead.
struct PartCasts {
  std::ptrdiff_t behaviour, element, controller, group, ignorer, ui, canvas, graphic;
  bool selfController;
};

template <typename T>
std::ptrdiff_t OffsetOf(T* cast, const void* whole) {
  return cast ? reinterpret_cast<const char*>(cast) - static_cast<const char*>(whole) : kNone;
}

// whole must be the start of a complete object of the very class the offset was measured on.
template <typename T>
T* CastAt(void* whole, std::ptrdiff_t offset) {
  return offset == kNone ? nullptr : reinterpret_cast<T*>(static_cast<char*>(whole) + offset);
}

const PartCasts& CastsOf(Component& component) {
  thread_local std::unordered_map<const std::type_info*, PartCasts> known;
  // typeid on the reference gives the object's actual class, so the casts below run once per class
  // and thread.
  auto [it, fresh] = known.try_emplace(&typeid(component));
  if (fresh) {
    // A dynamic_cast to void gives the start of the complete object, wherever its Component part
    // lies.
    const void* whole = dynamic_cast<const void*>(&component);
    auto* controller = dynamic_cast<ILayoutController*>(&component);
    auto* ui = dynamic_cast<UIBehaviour*>(&component);
    it->second = {OffsetOf(dynamic_cast<const Behaviour*>(&component), whole),
                  OffsetOf(dynamic_cast<ILayoutElement*>(&component), whole),
                  OffsetOf(controller, whole),
                  OffsetOf(dynamic_cast<ILayoutGroup*>(&component), whole),
                  OffsetOf(dynamic_cast<ILayoutIgnorer*>(&component), whole),
                  OffsetOf(ui, whole),
                  OffsetOf(ui ? dynamic_cast<Canvas*>(ui) : nullptr, whole),
                  OffsetOf(ui ? dynamic_cast<Graphic*>(ui) : nullptr, whole),
                  controller && dynamic_cast<ILayoutSelfController*>(controller) != nullptr};
  }
  // References into an unordered_map survive later insertions, so the caller's stays valid.
  return it->second;
}

}  // namespace

const RectTransform::Parts& RectTransform::parts() const {
  const GameObject& object = gameObject();
  // Only the list of components is cached. Whether a behaviour is enabled is asked through On each
  // time, so switching one on or off needs no refill.
  if (m_partsValid && m_partsVersion == object.componentsVersion()) return m_parts;
  Parts& p = m_parts;
  p.elements.clear();
  p.controllers.clear();
  p.groups.clear();
  p.ignorers.clear();
  p.interfaceBehaviours.clear();
  p.canvas = nullptr;
  p.graphic = nullptr;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    const PartCasts& casts = CastsOf(component);
    void* whole = dynamic_cast<void*>(&component);
    const auto* behaviour = CastAt<const Behaviour>(whole, casts.behaviour);
    if (auto* element = CastAt<ILayoutElement>(whole, casts.element)) p.elements.push_back({element, behaviour});
    if (auto* controller = CastAt<ILayoutController>(whole, casts.controller))
      p.controllers.push_back({controller, behaviour, casts.selfController});
    if (casts.group != kNone) p.groups.push_back(behaviour);
    if (auto* ignorer = CastAt<ILayoutIgnorer>(whole, casts.ignorer)) p.ignorers.push_back({ignorer, behaviour});
    if (auto* ui = CastAt<UIBehaviour>(whole, casts.ui)) {
      p.interfaceBehaviours.push_back(ui);
      // The first canvas and the first graphic in component order are kept; later ones are passed
      // over.
      if (!p.canvas) p.canvas = CastAt<Canvas>(whole, casts.canvas);
      if (!p.graphic) p.graphic = CastAt<Graphic>(whole, casts.graphic);
    }
  }
  m_partsVersion = object.componentsVersion();
  m_partsValid = true;
  return p;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  if (m_childRectsValid) return m_childRects;
  m_childRects.clear();
  const Transform& t = transform();
  // A child without a rect transform is skipped, and its own children are not searched.
  for (int i = 0; i < t.childCount(); ++i)
    if (RectTransform* child = Find(t.GetChild(i).gameObject())) m_childRects.push_back(child);
  m_childRectsValid = true;
  return m_childRects;
}

RectTransform::~RectTransform() {
  // The parent's list holds raw pointers, so it must be refilled before its next use or it would
  // still point here.
  if (RectTransform* parent = m_parentRect.Get()) parent->m_childRectsValid = false;
}

// --- corners -----------------------------------------------------------------------------

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  corners[0] = {m_rect.xMin(), m_rect.yMin(), 0.0f};
  corners[1] = {m_rect.xMin(), m_rect.yMax(), 0.0f};
  corners[2] = {m_rect.xMax(), m_rect.yMax(), 0.0f};
  corners[3] = {m_rect.xMax(), m_rect.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  GetLocalCorners(corners);
  const Transform& t = transform();
  for (Vector3& corner : corners) corner = t.TransformPoint(corner);
}

// --- the parent's rect and the commit -----------------------------------------------------

RectTransform* RectTransform::parentRect() const {
  if (m_parentTransform != transform().parent()) const_cast<RectTransform*>(this)->ResolveParent();
  return m_parentRect.Get();
}

void RectTransform::ResolveParent() {
  Transform* parent = transform().parent();
  m_parentTransform = parent;
  m_parentRect = parent ? Find(parent->gameObject()) : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* parent = m_parentRect.Get();
  return parent ? parent->m_rect : Rect::zero;
}

void RectTransform::Commit(Vector2 anchored) {
  Rect parent = ParentRect();
  Vector2 size = Vector2::Scale(m_anchorMax - m_anchorMin, parent.size()) + m_sizeDelta;
  // The pivot is the origin of the element's own space. For a 200 x 100 parent, anchors 0 to 1,
  // sizeDelta -20 on both axes and pivot 0.5, the size is 180 x 80 and the rect starts at (-90,
  // -40).
  Rect rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
  m_anchorReference = {parent.x + Mathf::LerpUnclamped(m_anchorMin.x, m_anchorMax.x, m_pivot.x) * parent.width,
                       parent.y + Mathf::LerpUnclamped(m_anchorMin.y, m_anchorMax.y, m_pivot.y) * parent.height};
  Vector3 local = transform().localPosition();
  Vector2 target = anchored + m_anchorReference;
  if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
  // A mere move ends here: children are placed relative to this element, so nothing changes for
  // them.
  if (rect == m_rect) return;
  // Stored before the notices and the child commits, since the children's ParentRect() reads it.
  m_rect = rect;
  NotifyDimensionsChanged();
  // Children measure against this rect. Index by index: a handler may change the children.
  for (std::size_t i = 0; i < childRects().size(); ++i) childRects()[i]->ParentRectChanged();
}

void RectTransform::CommitKeepingLocalPosition() {
  // With the new reference the same local position gives this anchored position.
  Rect parent = ParentRect();
  // Has to be the same formula as in Commit, which adds back the reference subtracted here.
  Vector2 reference{parent.x + Mathf::LerpUnclamped(m_anchorMin.x, m_anchorMax.x, m_pivot.x) * parent.width,
                    parent.y + Mathf::LerpUnclamped(m_anchorMin.y, m_anchorMax.y, m_pivot.y) * parent.height};
  Vector3 local = transform().localPosition();
  Commit(Vector2(local.x, local.y) - reference);
}

void RectTransform::ParentRectChanged() {
  // An anchored position measured against the former parent means nothing here, so the local
  // position is kept instead.
  if (m_parentTransform != transform().parent()) {
    ResolveParent();
    CommitKeepingLocalPosition();
    return;
  }
  // The stored reference is still the old one, so the distance to the anchors is kept. If a
  // centred parent grows from 200 to 300 wide, a child anchored at its right edge with local x 80
  // has anchored x -20 and moves to 130.
  Commit(anchoredPosition());
}

void RectTransform::NotifyDimensionsChanged() {
  // parts() is asked anew at each step, because a handler may change the components and so cause a
  // refill of the list.
  for (std::size_t i = 0; i < parts().interfaceBehaviours.size(); ++i) {
    UIBehaviour* behaviour = parts().interfaceBehaviours[i];
    if (behaviour->isActiveAndEnabled())
      ObjectLifecycle::Guard(behaviour, [behaviour] { behaviour->OnRectTransformDimensionsChange(); });
  }
}

// --- life cycle ----------------------------------------------------------------------------

void RectTransform::OnAttached() {
  ResolveParent();
  // The parent may have listed its child rects before this one existed.
  if (RectTransform* parent = m_parentRect.Get()) parent->m_childRectsValid = false;
  CommitKeepingLocalPosition();
  // Children made before this rect transform measured against nothing.
  for (std::size_t i = 0; i < childRects().size(); ++i) childRects()[i]->ParentRectChanged();
  MarkParentLayout();
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
  if (m_parentTransform == transform().parent()) return;  // an ancestor moved, not this one
  Vector2 anchored = anchoredPosition();  // the local position was kept: this is the old anchored one
  ResolveParent();
  // With the world pose kept, the local position decides and the anchored position follows from
  // it; otherwise the old anchored position is applied to the new parent's rect.
  if (worldPositionStays)
    CommitKeepingLocalPosition();
  else
    Commit(anchored);
}

void RectTransform::OnEnable() { MarkParentLayout(); }

void RectTransform::OnDisable() { MarkParentLayout(); }

void RectTransform::MarkParentLayout() {
  // Without a parent rect there is no layout above to mark.
  if (RectTransform* parent = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

}  // namespace Platform::UI
