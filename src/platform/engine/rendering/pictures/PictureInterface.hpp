#pragma once
// The interface in a picture: every enabled root canvas, world-space canvases first, then
// camera canvases, then overlays, each by its sorting order and then in the order the
// canvases were enabled. A camera draws the world-space canvases on a layer it sees and the
// camera canvases that name it; the overlays (and camera canvases naming no camera) go over
// every camera's view. Within a canvas the
// graphics are drawn in hierarchy order, as the engine draws them, clipped by the masks
// above them: images and raw images (their pixels when the sprite or texture keeps them;
// otherwise, as for the interface's pictures known by name alone, their rectangle outlined
// and lightly filled in their colour; filled images up to their fill amount) and texts,
// set in the picture font on
// the lines the text's own layout breaks them into, aligned in the rect less its margins.

namespace Platform {

class PicturePainter;

// Those the painter's camera draws, seen through it.
void DrawCameraCanvases(PicturePainter& painter);
void DrawOverlayCanvases(PicturePainter& painter);
// What the frame drew with the immediate-mode interface (GUI), over everything.
void DrawImmediateGui(PicturePainter& painter);

}  // namespace Platform
