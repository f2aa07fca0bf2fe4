#pragma once
// Painting a picture asset that keeps its pixels (a Texture2D after SetPixels32, or one
// uploaded for drawing only, or a render texture something drew into: a video player's) into
// a rectangle of a picture. Textures known by name and size alone have nothing to paint.

#include "platform/engine/math/Rect.hpp"

typedef struct _cairo cairo_t;

namespace Platform {

class Texture;

// Whether the texture has pixels to paint.
bool HasPixels(const Texture* texture);

// Paints the part `uv` (texture-normalised, from the bottom left) of the texture over the
// rectangle (x, y, width, height) of the current user space, whose y runs down.
void PaintTexture(cairo_t* context, const Texture& texture, Rect uv, double x, double y, double width, double height,
                  double alpha);

}  // namespace Platform
