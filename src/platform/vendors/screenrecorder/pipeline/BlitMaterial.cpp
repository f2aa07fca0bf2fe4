/*
 * Blends the watermark texture into a picture's pixels on the CPU, then hands the picture to the
 * native converter that fills the encoder frame. The rectangle is kept as fractions, so the same
 * material fits any picture size. Blit changes the picture it is given: the watermark stays in it
 * afterwards.
 */
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

void BlitMaterial::DrawWatermark(Platform::PictureImage& picture) const {
  const auto& [fx, fy, fw, fh] = WatermarkOffset;
  if (!WatermarkTex || !WatermarkTex->isReadable() || fw <= 0.0f || fh <= 0.0f) return;
  const int width = picture.width(), height = picture.height();
  const int left = static_cast<int>(std::lround(fx * width));
  // At least one pixel, because w and h are divisors in the sampling below.
  const int w = std::max(1, static_cast<int>(std::lround(fw * width)));
  const int bottom = static_cast<int>(std::lround(fy * height));
  const int h = std::max(1, static_cast<int>(std::lround(fh * height)));
  std::uint8_t* pixels = picture.data();
  if (!pixels) return;
  const int stride = picture.stride();
  const Platform::Texture2D& texture = *WatermarkTex;
  // Clipped to the picture, while sampling still counts from the unclipped edge: with bottom = -5
  // the first drawn row is the mark's sixth.
  for (int y = std::max(0, bottom); y < std::min(height, bottom + h); ++y) {
    const int ty = (y - bottom) * texture.height() / h;
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(height - 1 - y) * stride;
    for (int x = std::max(0, left); x < std::min(width, left + w); ++x) {
      const Platform::Color32 c = texture.GetPixel32((x - left) * texture.width() / w, ty);
      std::uint8_t* p = row + x * 4;  // B, G, R, A, premultiplied
      const int a = c.a, keep = 255 - a;
      // The texture's colour is multiplied by its alpha here, the picture's already is: 255 at
      // alpha 128 over 100 gives (32640 + 12700) / 255 = 177.
      p[0] = static_cast<std::uint8_t>((c.b * a + p[0] * keep) / 255);
      p[1] = static_cast<std::uint8_t>((c.g * a + p[1] * keep) / 255);
      p[2] = static_cast<std::uint8_t>((c.r * a + p[2] * keep) / 255);
      p[3] = static_cast<std::uint8_t>(a + p[3] * keep / 255);
    }
  }
  picture.MarkDirty();
}

bool BlitMaterial::Blit(Platform::PictureImage& picture, std::uint8_t* frame, int frameWidth, int frameHeight, int pass) {
  DrawWatermark(picture);
  const std::uint8_t* pixels = picture.data();
  return m_blit.Blit(pixels, picture.width(), picture.height(), picture.stride(), frame, frameWidth, frameHeight, pass,
                     FlipY >= 0.5f);
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
