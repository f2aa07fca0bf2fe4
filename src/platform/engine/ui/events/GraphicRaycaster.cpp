/*
 * Finds the graphics under a pointer by walking the whole tree of the root canvas in drawing
 * order, numbering the active graphics and testing those that belong to this raycaster's canvas.
 * Hits are then sorted topmost first and appended as results carrying the keys for ranking against
 * other canvases. Enabling and disabling the component registers it with the canvas system and
 * removes it. The two member vectors are scratch space, emptied at the start of each raycast.
 */
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

#include <algorithm>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* own = canvas();
  return own ? own->eventCamera() : nullptr;
}

void GraphicRaycaster::OnEnable() { CanvasSystem::Current().Register(*this); }

void GraphicRaycaster::OnDisable() {
  // Find may give null, and then there is nothing to unregister from.
  if (CanvasSystem* system = CanvasSystem::Find()) system->Unregister(*this);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  Canvas* own = canvas();
  if (!own || !own->isActiveAndEnabled() || !IsActive()) return;
  Camera* camera = own->eventCamera();
  Canvas& root = own->rootCanvas();
  const Vector2 point = eventData.position;
  Ray ray = RectTransformUtility::ScreenPointToRay(camera, point);
  const int sortingOrder = own->sortingOrderInEffect();
  const int rootOrder = root.renderOrder();

  std::vector<Hit>& hits = m_hits;
  std::vector<Entry>& pending = m_pending;
  hits.clear();
  pending.clear();

  // Pre-order over the root canvas: the order graphics are drawn in, which gives depth.
  pending.push_back({&root.rectTransform(), &root});
  // Counted from the root canvas, not from this one, so depths from raycasters on nested canvases
  // of the same root can be compared.
  int depth = 0;
  while (!pending.empty()) {
    Entry entry = pending.back();
    pending.pop_back();
    const GameObject& object = entry.rect->gameObject();
    // Skipping here also drops the whole subtree, since its children are never pushed.
    if (!object.activeInHierarchy()) continue;
    const RectTransform::Parts& parts = entry.rect->parts();
    // A disabled nested canvas does not take over: its graphics still count as the enclosing
    // canvas's.
    if (Canvas* c = parts.canvas; c && c->isActiveAndEnabled()) entry.nearest = c;
    if (Graphic* graphic = parts.graphic; graphic && graphic->isActiveAndEnabled()) {
      // The number advances even for graphics that cannot be hit here. With a background, a
      // non-target label and a button in that order, the hits get 0 and 2.
      int graphicDepth = depth++;
      if (entry.nearest == own && graphic->raycastTarget()) {
        const RectTransform& rect = graphic->rectTransform();
        const Transform& t = graphic->transform();
        float distance = 0.0f;
        bool hit = RectTransformUtility::RectangleContainsScreenPoint(rect, point, camera, graphic->raycastPadding());
        if (hit && camera) {
          Vector3 facing = t.forward();
          if (camera->WorldToScreenPoint(t.position()).z > camera->farClipPlane()) hit = false;
          // Facing the same way as the camera gives a positive product; edge-on gives 0 and is
          // rejected too.
          if (m_ignoreReversedGraphics && Vector3::Dot(camera->transform().forward(), facing) <= 0.0f) hit = false;
          float along = Vector3::Dot(facing, ray.direction());
          // Ray against the graphic's plane: for a plane at z 10 facing along z and a ray from the
          // origin straight down z, 10 / 1 = 10. A parallel ray would divide by zero, so it gets
          // 0. A negative result lies behind the ray's start.
          distance = along != 0.0f ? Vector3::Dot(facing, t.position() - ray.origin()) / along : 0.0f;
          if (distance < 0.0f) hit = false;
        }
        if (hit && graphic->Raycast(point, camera)) hits.push_back({graphic, graphicDepth, distance});
      }
    }
    const auto& children = entry.rect->childRects();
    // Pushed in reverse so the first child is popped first, with its whole subtree before the next
    // sibling.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({*it, entry.nearest});
  }

  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });  // depths differ
  for (const Hit& hit : hits) {
    RaycastResult result;
    result.gameObject = &hit.graphic->gameObject();
    result.module = this;
    result.distance = hit.distance;
    // Continues from what the list already holds, so raycasters appending to one list give
    // distinct indices.
    result.index = static_cast<float>(resultAppendList.size());
    result.depth = hit.depth;
    result.sortingOrder = sortingOrder;
    result.screenPosition = point;
    const Transform& t = hit.graphic->transform();
    result.worldNormal = -t.forward();
    result.worldPosition = camera ? ray.GetPoint(hit.distance) : Vector3(point.x, point.y, t.position().z);
    result.overlay = camera == nullptr;
    result.rootOrder = rootOrder;
    result.cameraDepth = camera ? camera->depth() : 0.0f;
    result.rootCanvas = &root;
    resultAppendList.push_back(std::move(result));
  }
}

}  // namespace Platform::UI
