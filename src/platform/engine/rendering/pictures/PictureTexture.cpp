/*
 * Turns a texture's stored pixels into a temporary cairo image and paints a chosen part of it,
 * scaled, into a rectangle of the caller's context. HasPixels decides which textures qualify, and
 * PaintTexture relies on that check before it reads a pixel. The image is rebuilt on each call and
 * freed before returning, so nothing is cached, and the context gets its clip, matrix and source
 * back.
 */
#include "platform/engine/rendering/pictures/PictureTexture.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace Platform {

namespace {

// Clamps first, so a render texture's values above 1 become 255 instead of wrapping; 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool HasPixels(const Texture* texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return false;
  if (const auto* picture = dynamic_cast<const Texture2D*>(texture)) return !picture->DrawingPixels().empty();
  const auto* target = dynamic_cast<const RenderTexture*>(texture);
  return target && target->IsCreated() && !target->WrittenPixels().empty();
}

void PaintTexture(cairo_t* context, const Texture& texture, Rect uv, double x, double y, double width, double height,
                  double alpha) {
  // A context in its error state draws nothing more, and the source it hands out then is a
  // new object nobody frees.
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS) return;
  // A zero uv size would divide by zero in the scale below, and a zero width or height would give
  // cairo a matrix it cannot invert.
  if (!HasPixels(&texture) || width == 0.0 || height == 0.0 || uv.width == 0.0f || uv.height == 0.0f) return;
  const int w = texture.width(), h = texture.height();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto* picture = dynamic_cast<const Texture2D*>(&texture);
  // The static cast holds because HasPixels accepts only these two types.
  const auto* target = picture ? nullptr : static_cast<const RenderTexture*>(&texture);
  // The texture's rows go up from the bottom; the surface's go down from the top.
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column);
      Color32 c;
      if (picture) {
        c = picture->DrawingPixels()[at];
      } else {
        const Color f = target->WrittenPixels()[at];
        c = Color32{Byte(f.r), Byte(f.g), Byte(f.b), Byte(f.a)};
      }
      // ARGB32 wants colours already multiplied by alpha; 127 makes the division round: 255 at
      // alpha 128 gives 32767 / 255 = 128.
      const auto premultiplied = [&](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.a + 127) / 255); };
      const std::uint32_t argb = (static_cast<std::uint32_t>(c.a) << 24) | (premultiplied(c.r) << 16) |
                                 (premultiplied(c.g) << 8) | premultiplied(c.b);
      // Rows are placed by stride, which may exceed w * 4; with h = 4, texture row 0 lands in
      // surface row 3.
      std::memcpy(data + static_cast<std::ptrdiff_t>(h - 1 - row) * stride + column * 4, &argb, 4);
    }
  cairo_surface_mark_dirty(surface);

  cairo_save(context);
  cairo_rectangle(context, x, y, width, height);
  cairo_clip(context);
  // The uv part of the texture, in its pixels from the top left, stretched over the rectangle.
  const double u0 = uv.x * w, v0 = (1.0 - uv.y - uv.height) * h;
  // For a 200 by 100 texture and uv (0.25, 0.5, 0.5, 0.25), u0 is 50, v0 is 25, uw is 100 and vh
  // is 25.
  const double uw = uv.width * w, vh = uv.height * h;
  cairo_translate(context, x, y);
  cairo_scale(context, width / uw, height / vh);
  cairo_translate(context, -u0, -v0);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // edges keep their colour
  // Set after the transforms, since cairo fixes the pattern to the matrix in force now. The
  // context holds its own reference, so ours can go at once.
  cairo_set_source(context, pattern);
  cairo_pattern_destroy(pattern);
  cairo_paint_with_alpha(context, alpha);
  cairo_restore(context);
  cairo_surface_destroy(surface);
}

}  // namespace Platform
