/*
 * Turns world-space shapes into paths and paint on a cairo context, seen through one camera.
 * Points are cut at the near plane, projected to screen pixels, then scaled and flipped into
 * picture pixels. The Append methods only add to the current path and return false when they add
 * nothing, so a caller can gather shapes and paint them together with FillPath or StrokePath. The
 * one-shot methods append and paint in a single call and share that same path, so they must not be
 * called between an append and its paint.
 */
#include "platform/engine/rendering/pictures/PicturePainter.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace Platform {

// Channels are limited separately, so (2, 0.5, 0) becomes (1, 0.5, 0): the hue may shift, as
// nothing is scaled down in proportion.
Color Clamped(Color color) {
  return {Mathf::Clamp01(color.r), Mathf::Clamp01(color.g), Mathf::Clamp01(color.b), Mathf::Clamp01(color.a)};
}

// The scales, near distance, eye and forward are taken once here, while Project asks the camera at
// each call, so a camera moved afterwards would make Depth and Project disagree. A 1920-pixel-wide
// camera drawn into a 960-pixel picture gives m_scaleX 0.5. The floors keep the scales from
// dividing by zero and the near plane in front of the eye.
PicturePainter::PicturePainter(cairo_t* context, const Camera& camera, int imageWidth, int imageHeight,
                               const PictureStyle& style)
    : m_context(context),
      m_camera(camera),
      m_style(style),
      m_width(imageWidth),
      m_height(imageHeight),
      m_scaleX(static_cast<float>(imageWidth) / static_cast<float>(std::max(camera.pixelWidth(), 1))),
      m_scaleY(static_cast<float>(imageHeight) / static_cast<float>(std::max(camera.pixelHeight(), 1))),
      m_near(std::max(camera.nearClipPlane(), 1e-3f)),
      m_eye(camera.transform().position()),
      m_forward(camera.transform().forward()) {}

bool PicturePainter::Draws(const GameObject& object) const { return m_camera.DrawsLayer(object.layer()); }

// The camera's view depth, without the rest of its projection: asked several times for
// every corner of every face.
float PicturePainter::Depth(Vector3 world) const { return Vector3::Dot(world - m_eye, m_forward); }

// Leaves `image` untouched when it returns false. There is no far-plane test here; callers make
// their own.
bool PicturePainter::Project(Vector3 world, Vector2& image) const {
  const Vector3 screen = m_camera.WorldToScreenPoint(world);
  // The tolerance lets through points that ClipRing and ClipSegment have just cut to the near
  // plane, which rounding may leave a hair in front of it.
  if (screen.z < m_near - 1e-4f) return false;
  image = ScreenToImage({screen.x, screen.y});
  return true;
}

Vector2 PicturePainter::ScreenToImage(Vector2 screen) const {
  // Screen y runs up and picture y runs down. With a screen 100 high and a picture 50 high, screen
  // y 100 lands on 0, the top row, and y 0 lands on 50.
  return {screen.x * m_scaleX, static_cast<float>(m_height) - screen.y * m_scaleY};
}

// Picture pixels that one world unit covers at this depth, measured vertically. With a 90 degree
// field of view, a 1000-pixel screen and scale 1, depth 10 has a half height of 10 and gives 50
// pixels; depth 20 gives 25. An orthographic camera gives the same answer at every depth.
float PicturePainter::PixelsPerUnit(float depth) const {
  const float screenHeight = static_cast<float>(m_camera.pixelHeight());
  if (m_camera.orthographic()) return screenHeight / (2.0f * std::max(m_camera.orthographicSize(), 1e-6f)) * m_scaleY;
  const float halfHeight = std::tan(m_camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * std::max(depth, m_near);
  return screenHeight / (2.0f * std::max(halfHeight, 1e-6f)) * m_scaleY;
}

void PicturePainter::SetSource(Color color) const {
  // A cairo context that has failed stays failed, so setting a source on it would achieve nothing.
  if (cairo_status(m_context) != CAIRO_STATUS_SUCCESS) return;
  const Color c = Clamped(color);
  cairo_set_source_rgba(m_context, c.r, c.g, c.b, c.a);
}

// Sutherland-Hodgman against the near plane. Depth is an affine function of the world
// point, so the crossing is found on the world segment and then projected.
void PicturePainter::ClipRing(std::span<const Vector3> points) {
  m_ring.clear();
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 a = points[i], b = points[(i + 1) % n];
    const float da = Depth(a), db = Depth(b);
    Vector2 image;
    if (da >= m_near && Project(a, image)) m_ring.push_back(image);
    // Exactly one end is in front, so db - da cannot be zero. With near 1, da 0.5 and db 2.5, t is
    // 0.25. A triangle with one corner behind the plane comes out with four points, one with two
    // corners behind comes out with three.
    if ((da >= m_near) != (db >= m_near)) {
      const float t = (m_near - da) / (db - da);
      if (Project(a + (b - a) * t, image)) m_ring.push_back(image);
    }
  }
}

// Moves an end that lies behind the near plane onto it, in place. The far plane does not cut: a
// segment is dropped only when both ends are beyond it.
bool PicturePainter::ClipSegment(Vector3& from, Vector3& to) const {
  const float da = Depth(from), db = Depth(to);
  if (da < m_near && db < m_near) return false;
  const float farPlane = m_camera.farClipPlane();
  if (da > farPlane && db > farPlane) return false;
  // At most one end can still be behind here, so one branch is enough and the divisor is not zero.
  if (da < m_near) from = from + (to - from) * ((m_near - da) / (db - da));
  else if (db < m_near) to = to + (from - to) * ((m_near - db) / (da - db));
  return true;
}

bool PicturePainter::AppendPolygon(std::span<const Vector3> points) {
  if (points.size() < 3) return false;
  const float farPlane = m_camera.farClipPlane();
  // A polygon that merely crosses the far plane is kept whole.
  if (std::all_of(points.begin(), points.end(), [&](Vector3 p) { return Depth(p) > farPlane; })) return false;
  ClipRing(points);
  if (m_ring.size() < 3) return false;
  // Wholly outside the picture: nothing to fill (most of a track's wall is).
  float left = m_ring[0].x, right = left, top = m_ring[0].y, bottom = top;
  for (const Vector2& p : m_ring) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  if (Outside(left, right, top, bottom)) return false;
  // Every ring goes round the same way in the picture: under the non-zero rule a mesh's far
  // faces, seen from behind and so turned the other way, would cancel its near ones and
  // leave a closed mesh hollow.
  double twiceArea = 0.0;
  for (std::size_t i = 0, j = m_ring.size() - 1; i < m_ring.size(); j = i++)
    twiceArea += static_cast<double>(m_ring[j].x) * m_ring[i].y - static_cast<double>(m_ring[i].x) * m_ring[j].y;
  // For (0,0), (1,0), (1,1) the sum is 1 and the order stays; the same corners backwards give -1
  // and are turned round.
  if (twiceArea < 0.0) std::reverse(m_ring.begin(), m_ring.end());
  cairo_move_to(m_context, m_ring[0].x, m_ring[0].y);
  for (std::size_t i = 1; i < m_ring.size(); ++i) cairo_line_to(m_context, m_ring[i].x, m_ring[i].y);
  cairo_close_path(m_context);
  return true;
}

// With `evenOdd`, an area covered twice is left clear, which is how one shape cuts a hole in
// another.
void PicturePainter::FillPath(Color color, bool evenOdd) {
  cairo_set_fill_rule(m_context, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  SetSource(color);
  cairo_fill(m_context);
  // Polygon and Label fill without choosing a rule, so the winding rule has to be back in place.
  cairo_set_fill_rule(m_context, CAIRO_FILL_RULE_WINDING);
}

void PicturePainter::Polygon(std::span<const Vector3> points, Color fill, Color outline, float outlinePixels) {
  if (!AppendPolygon(points)) return;
  if (fill.a > 0.0f) {
    SetSource(fill);
    // Filling normally consumes the path; it is kept here because the outline strokes the same
    // one.
    if (outline.a > 0.0f) cairo_fill_preserve(m_context);
    else cairo_fill(m_context);
  }
  if (outline.a > 0.0f) {
    SetSource(outline);
    cairo_set_line_width(m_context, outlinePixels);
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_context);
  }
  cairo_new_path(m_context);
}

void PicturePainter::Polyline(std::span<const Vector3> points, bool closed, Color color, float pixels) {
  if (points.size() < 2 || color.a <= 0.0f) return;
  // Four points make three segments open and four closed. The closing stretch is an ordinary
  // segment, so it is clipped like the others.
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  bool drawing = false;
  Vector2 last;
  for (std::size_t i = 0; i < segments; ++i) {
    Vector3 a = points[i], b = points[(i + 1) % points.size()];
    Vector2 ia, ib;
    if (!ClipSegment(a, b) || !Project(a, ia) || !Project(b, ib) ||
        Outside(std::min(ia.x, ib.x), std::max(ia.x, ib.x), std::min(ia.y, ib.y), std::max(ia.y, ib.y))) {
      // The next visible segment must start with a fresh move, or the stroke would bridge the
      // hidden gap.
      drawing = false;
      continue;
    }
    // A stretch goes on as one path while its ends meet, so its corners are joined.
    if (!drawing || std::fabs(ia.x - last.x) > 1e-3f || std::fabs(ia.y - last.y) > 1e-3f)
      cairo_move_to(m_context, ia.x, ia.y);
    cairo_line_to(m_context, ib.x, ib.y);
    last = ib;
    drawing = true;
  }
  StrokePath(color, pixels);
}

void PicturePainter::Line(Vector3 from, Vector3 to, Color color, float pixels) {
  const Vector3 points[] = {from, to};
  Polyline(points, false, color, pixels);
}

bool PicturePainter::AppendWideLine(Vector3 from, Vector3 to, float fromWidth, float toWidth) {
  Vector3 a = from, b = to;
  if (!ClipSegment(a, b)) return false;
  Vector2 ia, ib;
  if (!Project(a, ia) || !Project(b, ib)) return false;
  // The widths of the cut ends follow the segment.
  const float length = (to - from).magnitude();
  const auto widthAt = [&](Vector3 p) {
    // The fraction is measured along the uncut line: with widths 2 and 4, an end cut a quarter of
    // the way along is 2.5 wide. A line of no length takes `fromWidth`.
    const float t = length > 1e-6f ? Mathf::Clamp01((p - from).magnitude() / length) : 0.0f;
    return fromWidth + (toWidth - fromWidth) * t;
  };
  // Half the width in pixels. The full width is at least half a pixel, so distant lines do not
  // vanish.
  const float wa = std::max(widthAt(a) * PixelsPerUnit(Depth(a)), 0.5f) * 0.5f;
  const float wb = std::max(widthAt(b) * PixelsPerUnit(Depth(b)), 0.5f) * 0.5f;
  if (Outside(std::min(ia.x, ib.x) - std::max(wa, wb), std::max(ia.x, ib.x) + std::max(wa, wb),
              std::min(ia.y, ib.y) - std::max(wa, wb), std::max(ia.y, ib.y) + std::max(wa, wb)))
    return false;
  const Vector2 d = ib - ia;
  const float len = d.magnitude();
  // Seen end-on, the line has no direction to build sides from, so a disc of the larger half width
  // stands in.
  if (len < 1e-4f) {
    cairo_new_sub_path(m_context);
    cairo_arc(m_context, ia.x, ia.y, std::max(wa, wb), 0.0, 2.0 * Mathf::PI);
    return true;
  }
  // Unit vector across the line; each end is offset by its own half width, which gives the taper.
  const Vector2 n{-d.y / len, d.x / len};
  cairo_move_to(m_context, ia.x + n.x * wa, ia.y + n.y * wa);
  cairo_line_to(m_context, ib.x + n.x * wb, ib.y + n.y * wb);
  cairo_line_to(m_context, ib.x - n.x * wb, ib.y - n.y * wb);
  cairo_line_to(m_context, ia.x - n.x * wa, ia.y - n.y * wa);
  cairo_close_path(m_context);
  return true;
}

void PicturePainter::WideLine(Vector3 from, Vector3 to, float fromWidth, float toWidth, Color color) {
  if (color.a > 0.0f && AppendWideLine(from, to, fromWidth, toWidth)) FillPath(color);
  cairo_new_path(m_context);
}

// The disc always faces the viewer and is sized by the depth of its centre; if the centre is in
// front of the near plane's limit, nothing is added. A radius of 0.01 at 50 pixels per unit would
// be 0.5 pixels and is raised to 0.75.
bool PicturePainter::AppendDisc(Vector3 center, float radius) {
  Vector2 image;
  if (!Project(center, image)) return false;
  const float depth = Depth(center);
  if (depth > m_camera.farClipPlane()) return false;
  const float pixels = std::max(radius * PixelsPerUnit(depth), 0.75f);
  if (Outside(image.x - pixels, image.x + pixels, image.y - pixels, image.y + pixels)) return false;
  cairo_new_sub_path(m_context);
  cairo_arc(m_context, image.x, image.y, pixels, 0.0, 2.0 * Mathf::PI);
  return true;
}

void PicturePainter::Disc(Vector3 center, float radius, Color color) {
  if (color.a > 0.0f && AppendDisc(center, radius)) FillPath(color);
  cairo_new_path(m_context);
}

// The ends are copies, so clipping does not reach the caller's points. The result has no area and
// needs StrokePath.
bool PicturePainter::AppendSegment(Vector3 from, Vector3 to) {
  Vector2 ia, ib;
  if (!ClipSegment(from, to) || !Project(from, ia) || !Project(to, ib)) return false;
  if (Outside(std::min(ia.x, ib.x), std::max(ia.x, ib.x), std::min(ia.y, ib.y), std::max(ia.y, ib.y))) return false;
  cairo_move_to(m_context, ia.x, ia.y);
  cairo_line_to(m_context, ib.x, ib.y);
  return true;
}

void PicturePainter::StrokePath(Color color, float pixels) {
  SetSource(color);
  cairo_set_line_width(m_context, pixels);
  cairo_set_line_join(m_context, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(m_context, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(m_context);
}

bool PicturePainter::Outside(float left, float right, float top, float bottom) const {
  // A little slack for the width of an outline.
  constexpr float kSlack = 4.0f;
  // Only a box wholly beyond one side counts: a right edge at -3 is still drawn, at -5 it is not.
  return right < -kSlack || bottom < -kSlack || left > static_cast<float>(m_width) + kSlack ||
         top > static_cast<float>(m_height) + kSlack;
}

void PicturePainter::Label(Vector3 world, std::string_view text, Color color, Color backing, float pixels) {
  Vector2 image;
  if (text.empty() || !Project(world, image) || Depth(world) > m_camera.farClipPlane()) return;
  if (!std::isfinite(image.x) || !std::isfinite(image.y) || !std::isfinite(pixels) || pixels <= 0.0f) return;
  // A world text shows its markup applied, as a canvas text does; the parse also reads
  // names from other devices that are not UTF-8 safely.
  UI::RichText::Parse(text, UI::RichTextStyle{pixels, Color::white, nullptr}, true, m_labelText);
  m_labelRuns.Build(m_labelText, 0, static_cast<int>(m_labelText.characters.size()),
                    static_cast<int>(m_labelText.characters.size()), color);
  double ascent = 0.0, descent = 0.0;
  const double advance = m_labelRuns.Measure(m_context, ascent, descent);
  // Written as a negation so that NaN is turned away too.
  if (!(advance > 0.0) || !std::isfinite(advance)) return;
  const double pad = pixels * 0.3;
  const double w = advance + 2.0 * pad, h = ascent + descent + pad;
  // Centred on the point and standing on it. With pixels 10, advance 40, ascent 8 and descent 2,
  // pad is 3 and the box 46 by 13, starting 23 left of the point and 13 above it.
  const double x = image.x - w * 0.5, y = image.y - h;
  if (backing.a > 0.0f) {
    // Staying under half the height and width keeps opposite corners from overlapping.
    const double r = std::min(h * 0.4, w * 0.5);
    cairo_new_sub_path(m_context);
    cairo_arc(m_context, x + w - r, y + r, r, -Mathf::PI / 2, 0);
    cairo_arc(m_context, x + w - r, y + h - r, r, 0, Mathf::PI / 2);
    cairo_arc(m_context, x + r, y + h - r, r, Mathf::PI / 2, Mathf::PI);
    cairo_arc(m_context, x + r, y + r, r, Mathf::PI, 3 * Mathf::PI / 2);
    cairo_close_path(m_context);
    SetSource(backing);
    cairo_fill(m_context);
  }
  m_labelRuns.Draw(*this, x + pad, y + pad * 0.5 + ascent, 0.0, 0.0, 0.0f);
  cairo_new_path(m_context);
}

}  // namespace Platform
