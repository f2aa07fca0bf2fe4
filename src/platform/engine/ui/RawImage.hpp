#pragma once
// RawImage: a graphic that shows a texture (a picture from the web, a render target),
// optionally a part of it (uvRect, in texture-normalised units).

#include <memory>

#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/math/Rect.hpp"
#include "platform/engine/rendering/Texture.hpp"

namespace Platform::UI {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const noexcept { return m_texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  Rect uvRect() const noexcept { return m_uvRect; }
  void SetUvRect(Rect rect);
  // The shown part of the texture at its pixel size (anchors collapsed to anchorMin).
  void SetNativeSize() override;

 private:
  std::shared_ptr<Texture> m_texture;
  Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Platform::UI
