#pragma once
// The interface part of a picture: every enabled root canvas, world-space canvases first
// (seen through the picture's camera), then camera canvases, then overlays, each by its
// sorting order and then in the order the canvases were enabled. Within a canvas the
// graphics are drawn in hierarchy order, as the engine draws them, clipped by the masks
// above them: images (a sprite's pixels when the sprite keeps them, else its colour;
// filled images up to their fill amount), raw images and texts, set in the picture font on
// the lines the text's own layout breaks them into, aligned in the rect less its margins.

namespace Platform {

class PicturePainter;

void DrawInterface(PicturePainter& painter);

}  // namespace Platform
