/*
 * Stores a corner and a size, and computes the maximum edges, the centre and the corner points
 * from them on demand. Edge setters change the size, while SetPosition and SetCenter keep it.
 * Negative sizes are stored as given; the allowInverse overloads work on mirrored copies made by
 * Normalized.
 */
#pragma once
// Axis-aligned 2D rectangle: position (x, y) is its minimum corner. Contains includes the
// minimum edges and excludes the maximum ones.

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static const Rect zero;
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Moving one edge keeps the opposite edge where it was.
  constexpr void SetXMin(float value) {
    // xMax depends on x, so it must be read before x changes. With x = 2 and width = 6, SetXMin(5)
    // keeps the edge at 8 and leaves width 3.
    float oldXMax = xMax();
    x = value;
    width = oldXMax - x;
  }
  constexpr void SetYMin(float value) {
    float oldYMax = yMax();
    y = value;
    height = oldYMax - y;
  }
  // A value below x gives a negative width.
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr void SetPosition(Vector2 p) { x = p.x, y = p.y; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr void SetSize(Vector2 s) { width = s.x, height = s.y; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Uses the current size, so when both change, call SetSize first; a later SetSize holds the
  // corner and shifts the centre.
  constexpr void SetCenter(Vector2 c) { x = c.x - width / 2.0f, y = c.y - height / 2.0f; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  constexpr bool Contains(Vector2 point) const {
    // With a zero or negative width or height no point passes.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
  // With allowInverse, a rectangle of negative width or height counts as its mirror image.
  constexpr bool Contains(Vector3 point, bool allowInverse) const {
    return allowInverse ? Normalized().Contains(point) : Contains(point);
  }
  constexpr bool Overlaps(const Rect& other) const {
    // Strict comparisons mean that rectangles which only share an edge, such as 0 to 2 and 2 to 4,
    // do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
  constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
    return allowInverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
  }

  // Compares the four floats exactly, unlike the approximate == of Vector2.
  friend constexpr bool operator==(const Rect&, const Rect&) = default;

 private:
  constexpr Rect Normalized() const {
    Rect r = *this;
    // The corner moves before the sign flips: x = 5 with width -3 becomes x = 2 with width 3.
    if (r.width < 0.0f) r.x += r.width, r.width = -r.width;
    if (r.height < 0.0f) r.y += r.height, r.height = -r.height;
    return r;
  }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace Platform
