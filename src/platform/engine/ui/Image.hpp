#pragma once
// Image: a graphic that shows a sprite, plain, nine-sliced, tiled or filled. As a layout
// element it prefers the sprite's size in canvas units (sliced and tiled: its borders),
// min 0, no flexible size, priority 0.

#include <memory>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/events/ICanvasRaycastFilter.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Platform::UI {

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
 public:
  AERORIG_NESTED_ENUM(Type, int, (Simple, 0), (Sliced, 1), (Tiled, 2), (Filled, 3));
  AERORIG_NESTED_ENUM(FillMethod, int, (Horizontal, 0), (Vertical, 1), (Radial90, 2), (Radial180, 3), (Radial360, 4));
  // fillOrigin values by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360
  // Bottom 0, Left 1, Top 2, Right 3.

  const std::shared_ptr<Sprite>& sprite() const noexcept { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& overrideSprite() const noexcept { return m_overrideSprite; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
  // The override sprite when set, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const noexcept { return m_overrideSprite ? m_overrideSprite : m_sprite; }

  Type type() const noexcept { return m_type; }
  void SetType(Type type);
  bool preserveAspect() const noexcept { return m_preserveAspect; }
  void SetPreserveAspect(bool value);
  bool fillCenter() const noexcept { return m_fillCenter; }
  void SetFillCenter(bool value) noexcept { m_fillCenter = value; }
  FillMethod fillMethod() const noexcept { return m_fillMethod; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const noexcept { return m_fillAmount; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool fillClockwise() const noexcept { return m_fillClockwise; }
  void SetFillClockwise(bool value) noexcept { m_fillClockwise = value; }
  int fillOrigin() const noexcept { return m_fillOrigin; }
  void SetFillOrigin(int origin) noexcept { m_fillOrigin = origin; }
  float pixelsPerUnitMultiplier() const noexcept { return m_pixelsPerUnitMultiplier; }
  void SetPixelsPerUnitMultiplier(float value);
  bool useSpriteMesh() const noexcept { return m_useSpriteMesh; }
  void SetUseSpriteMesh(bool value) noexcept { m_useSpriteMesh = value; }
  // Pixels are not kept, so any threshold in (0, 1] accepts the whole rectangle; above 1 none.
  float alphaHitTestMinimumThreshold() const noexcept { return m_alphaHitTestMinimumThreshold; }
  void SetAlphaHitTestMinimumThreshold(float value) noexcept { m_alphaHitTestMinimumThreshold = value; }

  bool hasBorder() const;
  // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;
  // The sprite at its pixel size (anchors collapsed to anchorMin).
  void SetNativeSize() override;

  // --- layout element ---
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

 private:
  float PreferredSize(int axis) const;

  std::shared_ptr<Sprite> m_sprite;
  std::shared_ptr<Sprite> m_overrideSprite;
  Type m_type = Type::Simple;
  bool m_preserveAspect = false;
  bool m_fillCenter = true;
  FillMethod m_fillMethod = FillMethod::Radial360;
  float m_fillAmount = 1.0f;
  bool m_fillClockwise = true;
  int m_fillOrigin = 0;
  float m_pixelsPerUnitMultiplier = 1.0f;
  bool m_useSpriteMesh = false;
  float m_alphaHitTestMinimumThreshold = 0.0f;
};

}  // namespace Platform::UI
