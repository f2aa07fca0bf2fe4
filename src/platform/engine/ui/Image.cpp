/*
 * Adds sprite handling to Graphic: it stores how a sprite is shown and derives the sizes that
 * layout asks for. Setters that can alter the preferred size mark everything dirty, while those
 * that affect only the look mark just the vertices. Sizes go through pixelsPerUnit(), which
 * relates the sprite's density to that of the canvas.
 */
#include "platform/engine/ui/Image.hpp"

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // Compares pointers, so setting the same sprite object again after changing its contents marks
  // nothing.
  if (sprite == m_sprite) return;
  m_sprite = std::move(sprite);
  SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == m_overrideSprite) return;
  m_overrideSprite = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(Type type) {
  if (type == m_type) return;
  m_type = type;
  SetAllDirty();
}

void Image::SetPreserveAspect(bool value) {
  m_preserveAspect = value;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == m_fillMethod) return;
  m_fillMethod = method;
  // An origin belongs to its method, so a new method starts from 0; set the origin after the
  // method.
  m_fillOrigin = 0;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  m_fillAmount = Mathf::Clamp01(amount);
  SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
  // Kept above zero because PreferredSize() divides by it.
  m_pixelsPerUnitMultiplier = Mathf::Max(0.01f, value);
  SetAllDirty();
}

bool Image::hasBorder() const {
  const auto& sprite = activeSprite();
  return sprite && sprite->border().sqrMagnitude() > 0.0f;
}

float Image::pixelsPerUnit() const {
  float spritePixels = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
  float reference = 100.0f;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
  // A sprite at 200 on a canvas at 100 gives 2, so 64 sprite pixels take up 32 units.
  return spritePixels / reference;
}

float Image::PreferredSize(int axis) const {
  const auto& sprite = activeSprite();
  if (!sprite) return 0.0f;
  // The middle of these types can stretch or repeat, so only the borders need room: borders of 10
  // and 10 at density 1 and multiplier 2 ask for 10.
  if (m_type == Type::Sliced || m_type == Type::Tiled) {
    Vector4 border = sprite->border();
    float sum = axis == 0 ? border.x + border.z : border.y + border.w;
    return sum / (pixelsPerUnit() * m_pixelsPerUnitMultiplier);
  }
  Rect r = sprite->rect();
  return (axis == 0 ? r.width : r.height) / pixelsPerUnit();
}

float Image::preferredWidth() const { return PreferredSize(0); }
float Image::preferredHeight() const { return PreferredSize(1); }

void Image::SetNativeSize() {
  const auto& sprite = activeSprite();
  if (!sprite) return;
  RectTransform& rect = rectTransform();
  float ppu = pixelsPerUnit();
  // With both anchors at one point the size delta is the size itself, not an addition to the
  // parent's span.
  rect.SetAnchorMax(rect.anchorMin());
  rect.SetSizeDelta({sprite->rect().width / ppu, sprite->rect().height / ppu});
  SetAllDirty();
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
  return m_alphaHitTestMinimumThreshold <= 1.0f;
}

}  // namespace Platform::UI
