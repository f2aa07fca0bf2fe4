#pragma once
// PicturePainter: draws into a picture through a camera. World shapes are cut at the
// camera's near plane before they are projected, so a wall that passes behind the camera
// is drawn up to the edge of the view instead of folding back across it. Image points are
// cairo's: pixels from the top left.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/pictures/PictureStyle.hpp"
#include "platform/engine/rendering/pictures/PictureTextRuns.hpp"
#include "platform/engine/ui/RichText.hpp"

typedef struct _cairo cairo_t;

namespace Platform {

class Camera;
class GameObject;

class PicturePainter {
 public:
  // Text sizes in the style are for a picture this many pixels high.
  static constexpr float kStyleHeight = 360.0f;

  PicturePainter(cairo_t* context, const Camera& camera, int imageWidth, int imageHeight, const PictureStyle& style);

  cairo_t* context() const noexcept { return m_context; }
  const Camera& camera() const noexcept { return m_camera; }
  const PictureStyle& style() const noexcept { return m_style; }
  int imageWidth() const noexcept { return m_width; }
  int imageHeight() const noexcept { return m_height; }
  // Style pixels to image pixels.
  float textScale() const noexcept { return static_cast<float>(m_height) / kStyleHeight; }

  // Whether the camera draws what is on the object's layer: what the game draws itself
  // follows the culling mask as the scene's renderers do.
  bool Draws(const GameObject& object) const;

  // Distance in front of the camera along its view.
  float Depth(Vector3 world) const;
  // False behind the near plane.
  bool Project(Vector3 world, Vector2& image) const;
  // Screen points (pixels of the camera's screen, from the lower left) to image points.
  Vector2 ScreenToImage(Vector2 screen) const;
  // Image pixels one world unit spans at that depth.
  float PixelsPerUnit(float depth) const;

  void Polygon(std::span<const Vector3> points, Color fill, Color outline = Color::clear, float outlinePixels = 1.0f);
  void Polyline(std::span<const Vector3> points, bool closed, Color color, float pixels);
  void Line(Vector3 from, Vector3 to, Color color, float pixels);
  // A segment as wide as the world widths at its ends, seen at their depths.
  void WideLine(Vector3 from, Vector3 to, float fromWidth, float toWidth, Color color);
  void Disc(Vector3 center, float radius, Color color);
  // The text (rich text, its markup applied) centred over the point on a rounded backing
  // (clear: none), set at `pixels`.
  void Label(Vector3 world, std::string_view text, Color color, Color backing, float pixels);

  // The same shapes added to the current path, for many of one look to be filled (or
  // stroked) at once: a fill or a stroke costs far more than the shape. Each is false when
  // none of it shows. FillPath and StrokePath clear the path (even-odd: rings leave holes;
  // otherwise the shapes of one path add up, each polygon turned the same way).
  bool AppendPolygon(std::span<const Vector3> points);
  bool AppendWideLine(Vector3 from, Vector3 to, float fromWidth, float toWidth);
  bool AppendDisc(Vector3 center, float radius);
  bool AppendSegment(Vector3 from, Vector3 to);
  void FillPath(Color color, bool evenOdd = false);
  void StrokePath(Color color, float pixels);

  void SetSource(Color color) const;

 private:
  // The points in front of the near plane, projected; `closed` polygons are clipped as one
  // ring, open lines as segments (a run per visible stretch, split where it leaves).
  void ClipRing(std::span<const Vector3> points);
  bool ClipSegment(Vector3& from, Vector3& to) const;
  // Whether a box of image points misses the picture.
  bool Outside(float left, float right, float top, float bottom) const;

  cairo_t* m_context;
  const Camera& m_camera;
  const PictureStyle& m_style;
  int m_width;
  int m_height;
  float m_scaleX;
  float m_scaleY;
  float m_near;
  Vector3 m_eye;
  Vector3 m_forward;
  std::vector<Vector2> m_ring;  // scratch: the clipped ring in image points
  UI::ParsedRichText m_labelText;  // scratch: the label being drawn
  PictureTextRuns m_labelRuns;
};

// Colour components into [0, 1].
Color Clamped(Color color);

}  // namespace Platform
