/*
 * Finds the canvas that governs an object and fits a root canvas to the screen or to its camera's
 * view. Being a root is not stored: it is worked out on each call by walking up the transforms
 * past disabled canvases, so mode, sorting and camera queries follow the current hierarchy. The
 * setters store their value on any canvas, but only an active root passes it on to its rect
 * through RefreshRootRect.
 */
#include "platform/engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) return canvas;
  return nullptr;
}

void Canvas::ForceUpdateCanvases() { CanvasSystem::Current().PerformLayoutUpdate(); }

// The search starts at the parent transform, since Of would otherwise return this canvas itself
// when it is enabled.
Canvas* Canvas::parentCanvas() const {
  const Transform* parent = transform().parent();
  return parent ? Of(parent->gameObject()) : nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas& Canvas::rootCanvas() {
  Canvas* canvas = this;
  while (Canvas* parent = canvas->parentCanvas()) canvas = parent;
  return *canvas;
}

RenderMode Canvas::renderMode() const {
  const Canvas* canvas = this;
  while (Canvas* parent = canvas->parentCanvas()) canvas = parent;
  return canvas->m_renderMode;
}

// Climbs until a canvas overrides sorting or has no parent canvas. With a root of order 5 and a
// nested canvas of order 9, the nested one gives 5, or 9 once it overrides.
int Canvas::sortingOrderInEffect() const {
  const Canvas* canvas = this;
  while (!canvas->m_overrideSorting) {
    Canvas* parent = canvas->parentCanvas();
    if (!parent) break;
    canvas = parent;
  }
  return canvas->m_sortingOrder;
}

Camera* Canvas::eventCamera() const {
  switch (renderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return const_cast<Canvas*>(this)->rootCanvas().worldCamera();
    case RenderMode::WorldSpace: {
      Camera* camera = const_cast<Canvas*>(this)->rootCanvas().worldCamera();
      return camera ? camera : Camera::main();
    }
  }
  return nullptr;
}

// Counts the roots registered ahead of this canvas; nested canvases in the list are passed over
// without raising the count.
int Canvas::renderOrder() const {
  const CanvasSystem* system = CanvasSystem::Find();
  if (!system) return 0;
  int order = 0;
  for (const Canvas* canvas : system->canvases()) {
    if (canvas == this) return order;
    if (canvas->isRootCanvas()) ++order;
  }
  return order;
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (m_renderMode == mode) return;
  m_renderMode = mode;
  if (IsActive() && isRootCanvas()) RefreshRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
  m_worldCamera = camera;
  if (IsActive() && isRootCanvas()) RefreshRootRect();
}

void Canvas::SetPlaneDistance(float distance) {
  m_planeDistance = distance;
  if (IsActive() && isRootCanvas()) RefreshRootRect();
}

void Canvas::SetScaleFactor(float factor) {
  // The negated comparison also turns away NaN. Zero must not get through because RefreshRootRect
  // divides by the factor.
  if (!(factor > 0.0f) || !std::isfinite(factor) || factor == m_scaleFactor) return;
  m_scaleFactor = factor;
  if (IsActive() && isRootCanvas()) RefreshRootRect();
}

void Canvas::RefreshRootRect() {
  RenderMode mode = m_renderMode;
  Camera* camera = m_worldCamera.Get();
  if (mode == RenderMode::WorldSpace) return;
  // Only the local copy falls back to overlay, so m_renderMode still asks for a camera and a later
  // SetWorldCamera takes effect.
  if (mode == RenderMode::ScreenSpaceCamera && !camera) mode = RenderMode::ScreenSpaceOverlay;

  float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  RectTransform& rect = rectTransform();
  rect.SetPivot({0.5f, 0.5f});
  // At factor 2 a 1920 x 1080 screen gives a rect of 960 x 540, which the scale set below brings
  // back to full coverage.
  rect.SetAnchorsSizeAndPosition(Vector2::zero, Vector2::zero, {width / m_scaleFactor, height / m_scaleFactor},
                                 rect.anchoredPosition());
  Transform& t = transform();
  if (mode == RenderMode::ScreenSpaceOverlay) {
    t.SetPositionAndRotation({width * 0.5f, height * 0.5f, 0.0f}, Quaternion::identity);
    t.SetLocalScale({m_scaleFactor, m_scaleFactor, m_scaleFactor});
    return;
  }
  // In front of the camera, filling its view at planeDistance.
  Transform& eye = camera->transform();
  float worldHeight = camera->orthographic()
                          ? 2.0f * camera->orthographicSize()
                          : 2.0f * m_planeDistance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
  // World units per canvas unit. With orthographic size 5, height 1000 and factor 2, worldHeight
  // is 10 and scale 0.02, so the 500-unit rect spans 10.
  float scale = worldHeight / height * m_scaleFactor;
  t.SetPositionAndRotation(eye.position() + eye.forward() * m_planeDistance, eye.rotation());
  t.SetLocalScale({scale, scale, scale});
}

void Canvas::OnEnable() {
  CanvasSystem& system = CanvasSystem::Current();
  system.Register(*this);
  if (isRootCanvas()) RefreshRootRect();
}

void Canvas::OnDisable() {
  if (CanvasSystem* system = CanvasSystem::Find()) system->Unregister(*this);
}

void Canvas::OnTransformParentChanged(bool worldPositionStays) {
  CanvasSystem::Current().CanvasHierarchyChanged();
  // A move can turn a nested canvas into a root, which then needs its rect fitted.
  if (IsActive() && isRootCanvas()) RefreshRootRect();
}

}  // namespace Platform::UI
