/*
 * Shows a texture or a part of it, marking the graphic's vertices or material dirty when these
 * change.
 */
#include "platform/engine/ui/RawImage.hpp"

#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == m_texture) return;
  m_texture = std::move(texture);
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetUvRect(Rect rect) {
  m_uvRect = rect;
  SetVerticesDirty();
}

void RawImage::SetNativeSize() {
  if (!m_texture) return;
  RectTransform& rect = rectTransform();
  // With the anchors together sizeDelta alone is the size: a texture 200 wide with uvRect width
  // 0.5 gives 100.
  rect.SetAnchorMax(rect.anchorMin());
  rect.SetSizeDelta({static_cast<float>(m_texture->width()) * m_uvRect.width,
                     static_cast<float>(m_texture->height()) * m_uvRect.height});
}

}  // namespace Platform::UI
