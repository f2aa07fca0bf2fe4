#pragma once
// Graphic: the base of what an interface shows (images, raw images, texts). Nothing is
// drawn; a graphic keeps its colour, material and hit-test settings, and the canvas it
// belongs to (the nearest enabled one above it) raycasts it.
//
// The canvas renderer's tint (what a button's colour transition sets) is kept apart from
// the graphic's own colour, as on a device, and is applied at once: headless fades have no
// duration.

#include <memory>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {
class Camera;
}

namespace Platform::UI {

class Canvas;

class Graphic : public UIBehaviour {
 public:
  Color color() const noexcept { return m_color; }
  void SetColor(Color color);
  bool raycastTarget() const noexcept { return m_raycastTarget; }
  void SetRaycastTarget(bool value) noexcept { m_raycastTarget = value; }
  // Grows (negative: shrinks) the hit area: left, bottom, right, top.
  Vector4 raycastPadding() const noexcept { return m_raycastPadding; }
  void SetRaycastPadding(Vector4 padding) noexcept { m_raycastPadding = padding; }

  // The material set, else the default one.
  std::shared_ptr<Material> material() const;
  void SetMaterial(std::shared_ptr<Material> material);
  virtual std::shared_ptr<Material> materialForRendering() const { return material(); }
  // The material every graphic without one shares (per engine).
  static std::shared_ptr<Material> defaultGraphicMaterial();

  Canvas* canvas() const;
  // Place in the drawing order of its root canvas (0 first); -1 when it is on no canvas.
  int depth() const;

  // The canvas renderer's tint and alpha, set by transitions.
  Color canvasRendererColor() const noexcept { return m_rendererColor; }
  void SetCanvasRendererColor(Color color) noexcept { m_rendererColor = color; }
  void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The canvas groups' alpha at this graphic.
  float inheritedAlpha() const;

  // A hit at the screen point as far as the filters at and above this object allow
  // (canvas groups, masks...); the rectangle test is the raycaster's.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera);

  // Layout, vertices or material changed. Layout: the element's layout root is marked.
  void SetAllDirty();
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty() {}
  virtual void SetMaterialDirty() {}
  virtual void SetNativeSize() {}

 protected:
  Graphic() = default;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged(bool worldPositionStays) override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

 private:
  Color m_color = Color::white;
  Color m_rendererColor = Color::white;
  bool m_raycastTarget = true;
  Vector4 m_raycastPadding;
  std::shared_ptr<Material> m_material;
  mutable Canvas* m_canvas = nullptr;
  mutable std::uint64_t m_canvasVersion = 0;  // the canvas system's version m_canvas was found at
};

}  // namespace Platform::UI
