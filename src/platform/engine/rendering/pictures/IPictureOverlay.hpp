#pragma once
// What a picture adds beyond the engine's own objects: the game draws what only it knows
// (a booster's flame, the name over a racer) through the painter, in world space.

namespace Platform {

class PicturePainter;

class IPictureOverlay {
 public:
  virtual ~IPictureOverlay() = default;

  // After the scene's objects, before the interface is drawn over them; once for every
  // camera that draws, which may be a stacked one. A mark whose object is on a layer the
  // painter's camera does not draw is left out (PicturePainter::Draws).
  virtual void DrawWorld(PicturePainter& painter) = 0;
};

}  // namespace Platform
