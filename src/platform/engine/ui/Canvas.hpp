#pragma once
// Canvas: the root of an interface tree (or a nested part of one with its own sorting).
//
// A root canvas in screen space drives its own RectTransform from the screen: overlay
// canvases cover the screen in pixels (world units are screen pixels, origin at the
// bottom left), sized screen / scaleFactor and scaled by scaleFactor; camera canvases do the
// same on a plane planeDistance in front of their camera (without a camera they behave
// as overlay). World-space canvases are placed by hand.
//
// Raycast order (EventSystem::RaycastAll): overlay canvases above the others; then the
// higher sorting order (a nested canvas has its own only with overrideSorting); between
// root canvases of equal order, the one enabled later; within one root canvas, the graphic
// drawn later (later in the hierarchy) first.

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

AERORIG_ENUM(RenderMode, int, (ScreenSpaceOverlay, 0), (ScreenSpaceCamera, 1), (WorldSpace, 2));

class Canvas final : public UIBehaviour {
 public:
  RenderMode renderMode() const;  // a nested canvas reports its root's
  void SetRenderMode(RenderMode mode);
  Camera* worldCamera() const noexcept { return m_worldCamera.Get(); }
  void SetWorldCamera(Camera* camera);
  float planeDistance() const noexcept { return m_planeDistance; }
  void SetPlaneDistance(float distance);

  // The canvas's own sorting order; see sortingOrderInEffect.
  int sortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }
  bool overrideSorting() const noexcept { return m_overrideSorting; }
  void SetOverrideSorting(bool value) noexcept { m_overrideSorting = value; }
  // What sorts this canvas's graphics: its own order when root or overriding, else its parent canvas's.
  int sortingOrderInEffect() const;

  // Set by the canvas scaler; a root screen-space canvas is sized screen / scaleFactor.
  float scaleFactor() const noexcept { return m_scaleFactor; }
  void SetScaleFactor(float factor);
  float referencePixelsPerUnit() const noexcept { return m_referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float value) noexcept { m_referencePixelsPerUnit = value; }

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  // Null for a root canvas.
  Canvas* parentCanvas() const;
  // The camera events on this canvas's graphics are seen through: null for overlay.
  Camera* eventCamera() const;
  // Position of this root canvas among the enabled root canvases, in enable order.
  int renderOrder() const;

  // The nearest enabled canvas on the object or above it, or null.
  static Canvas* Of(const GameObject& object);
  // Runs the pending layout passes now.
  static void ForceUpdateCanvases();

  // Drives the rect of a root screen-space canvas from the screen (called on screen and
  // scale changes).
  void RefreshRootRect();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged(bool worldPositionStays) override;

 private:
  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100.0f;
  int m_sortingOrder = 0;
  bool m_overrideSorting = false;
  float m_scaleFactor = 1.0f;
  float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace Platform::UI
