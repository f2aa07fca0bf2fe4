#pragma once
// The wall path: collide-and-slide of an upright capsule against vertical walls extruded
// from polylines, done exactly in 2D. A horizontal cross-section of such a wall is its
// polyline, and a capsule moving horizontally meets it with the circle of its straight part,
// so sweeping that circle against the segments gives the same contact as sweeping the
// capsule against the wall's triangles (see CharacterController.hpp for when it applies).
// Rays use the same profile: a ray meets the wall where its track on the ground crosses the
// polyline at a height the wall spans.
//
// Plain data and free functions; nothing allocates after the profile is built.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Vector2.hpp"

namespace Platform {

struct WallRayHit {
  float distance = 0.0f;  // along the ray
  float along = 0.0f;     // where on the segment: 0 at its first point, 1 at its second
  Vector2 normal;         // unit, facing the ray's origin
  int segment = -1;       // index in the polyline's order
};

struct WallSweepHit {
  float fraction = 1.0f;  // of the motion, where the circle first touches
  Vector2 normal;         // unit, from the wall towards the circle's centre
  Vector2 point;          // on the wall
  int segment = -1;
};

// Earliest touch of a circle of `radius` moving from `start` by `delta` with the segment a-b,
// at a fraction below `maxFraction`. Touches the circle moves away from or along are not
// contacts; a circle that starts overlapping the segment touches at 0 when it moves in (by
// more than PhysicsTuning::kGrazingCosine).
bool SweepCircleSegment(Vector2 start, Vector2 delta, float radius, Vector2 a, Vector2 b, float maxFraction,
                        float& fraction, Vector2& normal);

// A wall's polyline in its own plane, with a bounding-volume tree over its segments so a
// sweep only visits the segments near it, and a uniform grid of them for the short sweeps
// of a moving ship: the few cells its swept box covers name the segments to try, which are
// tried in the tree's order, so the result is the tree's.
class WallProfile {
 public:
  WallProfile(std::span<const Vector2> points, bool closed, float height);

  float height() const noexcept { return m_height; }
  std::size_t segmentCount() const noexcept { return m_segments.size(); }

  // The earliest contact of the whole polyline (SweepCircleSegment's rules); false for none.
  // Of two contacts at the same fraction, the segment earlier in the tree's order wins.
  bool SweepCircle(Vector2 start, Vector2 delta, float radius, WallSweepHit& hit) const;
  // The same through the tree alone, for tests and for sweeps too long for the grid.
  bool SweepCircleInTree(Vector2 start, Vector2 delta, float radius, WallSweepHit& hit) const;

  // The first crossing of the ray origin + direction x t with a segment, for t in [from, to];
  // a ray along a segment does not cross it. Of two crossings at the same t, the segment
  // earlier in the tree's order (its `position`) wins.
  bool Raycast(Vector2 origin, Vector2 direction, float from, float to, WallRayHit& hit) const;

  // One segment at a time, for a search that finds the segments its own way (the world's
  // wall grid). The ray is in doubles, as Raycast keeps it.
  struct Ray {
    double ox, oy, dx, dy;
  };
  static Ray MakeRay(Vector2 origin, Vector2 direction) noexcept {
    return {origin.x, origin.y, direction.x, direction.y};
  }
  // Where the ray crosses the line of the segment at `position` (tree order): t along the
  // ray, u along the segment; false when they are parallel. Raycast decides with the same.
  bool Cross(const Ray& ray, std::int32_t position, double& t, double& u) const noexcept;
  // The hit record of a crossing that Cross found.
  void FillHit(const Ray& ray, std::int32_t position, double t, double u, WallRayHit& hit) const noexcept;
  // The segment's end points, for binning.
  Vector2 SegmentStart(std::int32_t position) const noexcept { return m_segments[position].a; }
  Vector2 SegmentEnd(std::int32_t position) const noexcept { return m_segments[position].b; }

 private:
  struct Segment {
    Vector2 a, b;
    std::int32_t index;  // in the polyline's order; the tree reorders them
  };
  struct Node {
    Vector2 lo, hi;
    std::int32_t first = 0;  // leaf: first segment; inner: index of the second child
    std::int32_t count = 0;  // leaf: number of segments; 0 for an inner node (first child follows it)
  };

  std::int32_t Build(std::int32_t first, std::int32_t count, std::vector<Vector2>& centres);
  void BuildGrid();
  // Tries one segment against the best contact so far, as the tree's leaves do.
  void TrySweep(std::int32_t position, Vector2 start, Vector2 delta, float radius, bool& found, float& best,
                WallSweepHit& hit) const;

  std::vector<Segment> m_segments;
  // Each segment's box, in the same order: the grid's sweeps test many boxes per move.
  struct Box {
    Vector2 lo, hi;
  };
  std::vector<Box> m_boxes;
  std::vector<Node> m_nodes;
  // The grid: cells of m_cell square from m_gridOrigin, each naming its segments' positions.
  Vector2 m_gridOrigin;
  float m_cell = 1.0f;
  int m_columns = 0, m_rows = 0;
  std::vector<std::uint32_t> m_cellStart;  // cells + 1 offsets into m_cellSegments
  std::vector<std::int32_t> m_cellSegments;
  float m_height;
};

}  // namespace Platform
