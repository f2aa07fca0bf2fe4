/*
 * Copies one render texture's pixels into another, straight across when the sizes match, otherwise
 * by sampling.
 */
#include "platform/engine/rendering/IRenderImageEffect.hpp"

#include "platform/engine/rendering/RenderTexture.hpp"

namespace Platform {

void Blit(RenderTexture& source, RenderTexture& destination) {
  if (!destination.IsCreated() || destination.width() <= 0 || destination.height() <= 0) return;
  if (&source == &destination) return;
  const int w = destination.width(), h = destination.height();
  if (source.width() == w && source.height() == h && source.IsCreated()) {
    destination.Pixels() = source.Pixels();
    return;
  }
  // Multiplying before dividing keeps the ratio in integers: from width 4 to 8, x = 5 reads 20 / 8
  // = 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      destination.SetPixel(x, y, source.GetPixel(x * source.width() / w, y * source.height() / h));
}

}  // namespace Platform
