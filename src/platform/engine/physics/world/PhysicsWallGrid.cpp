#include "platform/engine/physics/world/PhysicsWallGrid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/physics/world/PhysicsMeshData.hpp"

namespace Platform {

namespace {

// Cells are about this many mean segment lengths wide: short rays then cross two or three
// cells holding a handful of segments each.
constexpr double kCellPerSegment = 2.0;
// The grid never has more cells than this (a few long segments over a wide area would
// otherwise ask for a fine grid of empty cells).
constexpr double kMaxCells = 1 << 20;
// Segments are binned with this slack (plus a share of the coordinates' size), far above the
// rounding between a wall's frame and the world, so a crossing is always in a cell the ray's
// walk visits at its distance.
constexpr double kMargin = 1e-3;
constexpr double kRelativeMargin = 1e-5;

struct Box {
  double x0, z0, x1, z1;
};

// The nearest floats outside a double box, so the float copy holds all of it.
float Below(double v) {
  const float f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float Above(double v) {
  const float f = static_cast<float>(v);
  return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

Box SegmentBox(const WallFrame& frame, Vector2 a, Vector2 b, double margin) {
  const Vector2 wa = frame.PointToWorld(a), wb = frame.PointToWorld(b);
  return {std::min<double>(wa.x, wb.x) - margin, std::min<double>(wa.y, wb.y) - margin,
          std::max<double>(wa.x, wb.x) + margin, std::max<double>(wa.y, wb.y) + margin};
}

}  // namespace

void PhysicsWallGrid::Clear() {
  m_walls.clear();
  m_queries.clear();
  m_cellStart.clear();
  m_entries.clear();
  m_columns = m_rows = 0;
  m_columnsEnd = m_rowsEnd = 0.0;
}

void PhysicsWallGrid::Build(std::span<PhysicsBody* const> walls) {
  Clear();
  double x0 = 0, z0 = 0, x1 = 0, z1 = 0, length = 0, size = 0;
  std::size_t segments = 0;
  for (PhysicsBody* body : walls) {
    const WallProfile& profile = *body->meshData()->wall;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(profile.segmentCount()); ++i) {
      const Vector2 a = body->wall.PointToWorld(profile.SegmentStart(i));
      const Vector2 b = body->wall.PointToWorld(profile.SegmentEnd(i));
      if (segments == 0) x0 = x1 = a.x, z0 = z1 = a.y;
      x0 = std::min({x0, double{a.x}, double{b.x}});
      x1 = std::max({x1, double{a.x}, double{b.x}});
      z0 = std::min({z0, double{a.y}, double{b.y}});
      z1 = std::max({z1, double{a.y}, double{b.y}});
      length += (b - a).magnitude();
      ++segments;
    }
  }
  if (segments == 0) return;
  m_walls.assign(walls.begin(), walls.end());
  m_queries.assign(m_walls.size(), WallQuery{});
  size = std::max({std::fabs(x0), std::fabs(x1), std::fabs(z0), std::fabs(z1)});
  const double margin = kMargin + kRelativeMargin * size;
  x0 -= margin, z0 -= margin, x1 += margin, z1 += margin;
  const double width = x1 - x0, depth = z1 - z0;
  double cell = std::max(kCellPerSegment * length / static_cast<double>(segments), 4.0 * margin);
  cell = std::max(cell, std::sqrt(width * depth / kMaxCells));
  m_columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
  m_rows = std::max(1, static_cast<int>(std::ceil(depth / cell)));
  m_columnsEnd = m_columns;
  m_rowsEnd = m_rows;
  m_minX = x0;
  m_minZ = z0;
  m_cell = cell;
  m_inverseCell = 1.0 / cell;

  // Two passes over the segments' boxes: count per cell, then fill.
  const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  auto forCells = [&](const Box& box, auto&& use) {
    const int cx0 = std::clamp(static_cast<int>(std::floor((box.x0 - m_minX) * m_inverseCell)), 0, m_columns - 1);
    const int cx1 = std::clamp(static_cast<int>(std::floor((box.x1 - m_minX) * m_inverseCell)), 0, m_columns - 1);
    const int cz0 = std::clamp(static_cast<int>(std::floor((box.z0 - m_minZ) * m_inverseCell)), 0, m_rows - 1);
    const int cz1 = std::clamp(static_cast<int>(std::floor((box.z1 - m_minZ) * m_inverseCell)), 0, m_rows - 1);
    for (int z = cz0; z <= cz1; ++z)
      for (int x = cx0; x <= cx1; ++x) use(static_cast<std::size_t>(z) * static_cast<std::size_t>(m_columns) + x);
  };
  auto eachSegment = [&](auto&& use) {
    for (std::uint32_t w = 0; w < m_walls.size(); ++w) {
      const PhysicsBody& body = *m_walls[w];
      const WallProfile& profile = *body.meshData()->wall;
      for (std::int32_t i = 0; i < static_cast<std::int32_t>(profile.segmentCount()); ++i)
        use(w, i, SegmentBox(body.wall, profile.SegmentStart(i), profile.SegmentEnd(i), margin));
    }
  };
  eachSegment([&](std::uint32_t, std::int32_t, const Box& box) {
    forCells(box, [&](std::size_t c) { ++m_cellStart[c + 1]; });
  });
  for (std::size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_entries.resize(m_cellStart[cells]);
  std::vector<std::uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  eachSegment([&](std::uint32_t w, std::int32_t i, const Box& box) {
    const WallProfile& profile = *m_walls[w]->meshData()->wall;
    const Vector2 a = profile.SegmentStart(i), b = profile.SegmentEnd(i);
    const Entry entry{w,           i,           a.x,         a.y,         double{b.x} - a.x, double{b.y} - a.y,
                      Below(box.x0), Below(box.z0), Above(box.x1), Above(box.z1)};
    forCells(box, [&](std::size_t c) { m_entries[fill[c]++] = entry; });
  });
}

void PhysicsWallGrid::Finish(std::uint32_t wall, Vector3 origin, Vector3 direction, RayHitLocal& hit) const {
  const PhysicsBody& body = *m_walls[wall];
  const WallQuery& query = m_queries[wall];
  WallRayHit wallHit;
  body.meshData()->wall->FillHit(query.ray, query.position, query.best, query.along, wallHit);
  WallHitToWorld(origin, direction, body.wall, wallHit, hit);
}

}  // namespace Platform
