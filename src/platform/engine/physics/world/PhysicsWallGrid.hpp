#pragma once
// PhysicsWallGrid: the world's static upright walls, for rays. Their segments are binned in a
// uniform grid over the ground plane, so a ray visits only the cells its track crosses, in
// order along the ray, and a closest-hit query stops once no later cell can hold a hit as
// near as the best one (a DDA walk bounded by the ray's length); a ray that starts and ends
// in one block of two by two cells tries the cells it crosses without the walk. The broad
// phase's tree visits every body whose box the ray crosses and the wall's own tree then
// walks down to its segments; on a track whose two walls enclose everything, both always
// pass.
//
// Each entry names a wall and a segment's place in the wall's profile, and the crossing is
// solved with the arithmetic of WallProfile::Cross (which the profile's own Raycast uses) on
// the entry's copy of the segment, in the wall's frame: hits, distances, normals and
// triangles are the same as the general path's, as the tests check. Of two crossings at the same distance, the one the general path would
// meet first wins within a wall (the earlier segment in the profile's order); between walls,
// the earlier registered one.
//
// The world rebuilds it when its set of static walls changes; queries allocate nothing.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/physics/world/PhysicsBroadphase.hpp"
#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

namespace Platform {

class PhysicsWallGrid {
 public:
  // Every wall is a Mesh body with wallUsable set, in registration order.
  void Build(std::span<PhysicsBody* const> walls);
  void Clear();
  bool empty() const noexcept { return m_walls.empty(); }
  std::size_t cellCount() const noexcept { return m_cellStart.empty() ? 0 : m_cellStart.size() - 1; }

  // The nearest hit of the ray (unit direction) within maxDistance on a wall that
  // accept(const PhysicsBody&) takes.
  template <typename Accept>
  bool Closest(Vector3 origin, Vector3 direction, float maxDistance, Accept&& accept, RayHitLocal& hit,
               const PhysicsBody*& body);

  // The first hit on every wall that accept takes, as visit(PhysicsBody&, const RayHitLocal&),
  // walls in registration order.
  template <typename Accept, typename Visit>
  void Each(Vector3 origin, Vector3 direction, float maxDistance, Accept&& accept, Visit&& visit);

 private:
  // A segment's place and, copied from its profile, what WallProfile::Cross reads of it: its
  // first point and its run in doubles, so a try reads one entry instead of the profile.
  // Its world box, with the binning margin, lets a ray skip it before its wall is set up.
  struct Entry {
    std::uint32_t wall;
    std::int32_t position;  // in the wall's profile (tree order)
    float ax, ay;
    double ex, ey;
    float x0, z0, x1, z1;
  };
  // The ground box of a short ray's track within [0, maxDistance] (ShortCells' rays: both
  // ends inside the grid, whose size bounds the float rounding of the end point far below
  // the binning margin).
  struct Span {
    float x0, z0, x1, z1;
    Span(Vector3 origin, Vector3 direction, float maxDistance) noexcept {
      const float ex = origin.x + direction.x * maxDistance, ez = origin.z + direction.z * maxDistance;
      x0 = std::min(origin.x, ex), x1 = std::max(origin.x, ex);
      z0 = std::min(origin.z, ez), z1 = std::max(origin.z, ez);
    }
    // A crossing lies on both the ray's track and the segment, so a ray that misses the
    // segment's box (with the binning margin, far above the rounding of a crossing) misses
    // the segment. Not-a-number never misses.
    bool Misses(const Entry& e) const noexcept { return e.x1 < x0 || e.x0 > x1 || e.z1 < z0 || e.z0 > z1; }
  };
  // One wall's part in the current query, set up when the walk first meets the wall.
  struct WallQuery {
    std::uint64_t stamp = 0;
    bool usable = false;  // accepted, and the ray is as high as the wall somewhere
    bool found = false;
    float from = 0.0f, to = 0.0f;
    WallProfile::Ray ray{};
    double best = 0.0;
    double along = 0.0;
    std::int32_t position = -1;
  };

  template <typename Accept>
  WallQuery& Enter(std::uint32_t wall, Vector3 origin, Vector3 direction, float maxDistance, Accept& accept);
  // Tries one entry's segment against its wall's best crossing; true when it is the wall's
  // first crossing of the query.
  bool Try(const Entry& entry, WallQuery& query) const noexcept;
  // Calls use(wall) for every wall with a crossing in the current query, in registration
  // order. `found` has bit w set for such a wall w; past kFoundBits walls every wall's query
  // is looked at instead.
  template <typename Use>
  void EachFound(std::uint64_t found, Use&& use) const;
  static std::uint64_t FoundBit(std::uint32_t wall) noexcept { return std::uint64_t{1} << (wall & 63u); }
  static constexpr std::size_t kFoundBits = 64;
  void Finish(std::uint32_t wall, Vector3 origin, Vector3 direction, RayHitLocal& hit) const;
  // Calls cell(first, last, exitT) for the cells the ray's track crosses within
  // [0, maxDistance], in order, until it returns false.
  template <typename Cell>
  void Walk(Vector3 origin, Vector3 direction, float maxDistance, Cell&& cell) const;
  // A ray whose start and end lie inside the grid in one block of two by two cells: writes
  // the cells it crosses (both middle ones when it passes close to their corner) and returns
  // their number. -1 for a ray wholly beyond one side of the grid (a ship off the track),
  // which no binned segment comes near; 0 for any other ray.
  int ShortCells(Vector3 origin, Vector3 direction, float maxDistance, std::size_t (&cells)[4]) const noexcept;

  const Entry* CellBegin(std::size_t cell) const noexcept { return m_entries.data() + m_cellStart[cell]; }

  std::vector<PhysicsBody*> m_walls;
  mutable std::vector<WallQuery> m_queries;
  std::vector<std::uint32_t> m_cellStart;  // cells + 1 offsets into m_entries
  std::vector<Entry> m_entries;
  double m_minX = 0.0, m_minZ = 0.0, m_cell = 1.0, m_inverseCell = 1.0;
  int m_columns = 0, m_rows = 0;
  double m_columnsEnd = 0.0, m_rowsEnd = 0.0;  // the same as doubles
  std::uint64_t m_stamp = 0;
};

// --- details -------------------------------------------------------------------------------

template <typename Cell>
void PhysicsWallGrid::Walk(Vector3 origin, Vector3 direction, float maxDistance, Cell&& cell) const {
  const double px = origin.x, pz = origin.z, vx = direction.x, vz = direction.z;
  if (vx == 0.0 && vz == 0.0) return;  // straight up or down: no upright wall is crossed
  double t0 = 0.0, t1 = maxDistance;
  const double lo[2] = {m_minX, m_minZ};
  const double hi[2] = {m_minX + m_columns * m_cell, m_minZ + m_rows * m_cell};
  const double p[2] = {px, pz}, v[2] = {vx, vz};
  for (int axis = 0; axis < 2; ++axis) {
    if (v[axis] == 0.0) {
      if (p[axis] < lo[axis] || p[axis] > hi[axis]) return;
      continue;
    }
    double a = (lo[axis] - p[axis]) / v[axis], b = (hi[axis] - p[axis]) / v[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  auto clampCell = [](double c, int n) {
    return c < 0.0 ? 0 : c >= n ? n - 1 : static_cast<int>(c);
  };
  int cx = clampCell(std::floor((px + vx * t0 - m_minX) * m_inverseCell), m_columns);
  int cz = clampCell(std::floor((pz + vz * t0 - m_minZ) * m_inverseCell), m_rows);
  const int stepX = vx > 0.0 ? 1 : -1, stepZ = vz > 0.0 ? 1 : -1;
  constexpr double kNever = 1e300;
  const double deltaX = vx != 0.0 ? m_cell / std::fabs(vx) : kNever;
  const double deltaZ = vz != 0.0 ? m_cell / std::fabs(vz) : kNever;
  double nextX = vx != 0.0 ? (m_minX + (cx + (vx > 0.0 ? 1 : 0)) * m_cell - px) / vx : kNever;
  double nextZ = vz != 0.0 ? (m_minZ + (cz + (vz > 0.0 ? 1 : 0)) * m_cell - pz) / vz : kNever;
  for (;;) {
    const std::size_t index = static_cast<std::size_t>(cz) * static_cast<std::size_t>(m_columns) +
                              static_cast<std::size_t>(cx);
    const double exit = std::min({nextX, nextZ, t1});
    if (!cell(m_entries.data() + m_cellStart[index], m_entries.data() + m_cellStart[index + 1], exit)) return;
    if (exit >= t1) return;
    if (nextX < nextZ) {
      cx += stepX;
      nextX += deltaX;
      if (cx < 0 || cx >= m_columns) return;
    } else {
      cz += stepZ;
      nextZ += deltaZ;
      if (cz < 0 || cz >= m_rows) return;
    }
  }
}

template <typename Accept>
PhysicsWallGrid::WallQuery& PhysicsWallGrid::Enter(std::uint32_t wall, Vector3 origin, Vector3 direction,
                                                   float maxDistance, Accept& accept) {
  WallQuery& query = m_queries[wall];
  if (query.stamp == m_stamp) return query;
  query.stamp = m_stamp;
  query.found = false;
  query.usable = false;
  const PhysicsBody& body = *m_walls[wall];
  if (!accept(body)) return query;
  // The general path reaches a wall only through the broad phase's box test. A ray that
  // starts strictly inside the box (a ship between a track's walls) passes it whatever its
  // direction and length: every slab is entered behind its start and left ahead of it.
  const Vector3 lo = body.bounds.min(), hi = body.bounds.max();
  const bool inside = origin.x > lo.x && origin.x < hi.x && origin.y > lo.y && origin.y < hi.y &&
                      origin.z > lo.z && origin.z < hi.z;
  if (!inside && !PhysicsBroadphase::RayReachesBox(origin, direction, maxDistance, body.bounds)) return query;
  if (!WallRayStretch(origin, direction, maxDistance, body.wall, query.from, query.to)) return query;
  query.usable = true;
  query.ray = WallProfile::MakeRay(body.wall.ToLocal({origin.x, origin.z}),
                                   body.wall.DirectionToLocal({direction.x, direction.z}));
  query.best = query.to;
  return query;
}

inline bool PhysicsWallGrid::Try(const Entry& entry, WallQuery& query) const noexcept {
  // WallProfile::Cross, step for step, on the entry's copy of the segment.
  const WallProfile::Ray& ray = query.ray;
  const double denominator = ray.dx * entry.ey - ray.dy * entry.ex;
  if (denominator == 0.0) return false;
  const double ax = entry.ax - ray.ox, ay = entry.ay - ray.oy;
  const double t = (ax * entry.ey - ay * entry.ex) / denominator;
  const double u = (ax * ray.dy - ay * ray.dx) / denominator;
  // The profile's own rule (WallProfile::Raycast), with the tie it settles by visiting
  // segments in their order settled here by that order.
  if (t < query.from || t > query.best || u < 0.0 || u > 1.0) return false;
  if (query.found && t == query.best && entry.position >= query.position) return false;
  const bool first = !query.found;
  query.found = true;
  query.best = t;
  query.along = u;
  query.position = entry.position;
  return first;
}

template <typename Use>
void PhysicsWallGrid::EachFound(std::uint64_t found, Use&& use) const {
  // Most rays cross no wall or one: the bits name them without a pass over every wall.
  if (m_walls.size() <= kFoundBits) {
    for (; found != 0; found &= found - 1) use(static_cast<std::uint32_t>(std::countr_zero(found)));
    return;
  }
  for (std::uint32_t w = 0; w < m_walls.size(); ++w) {
    const WallQuery& query = m_queries[w];
    if (query.stamp == m_stamp && query.found) use(w);
  }
}

inline int PhysicsWallGrid::ShortCells(Vector3 origin, Vector3 direction, float maxDistance,
                                       std::size_t (&cells)[4]) const noexcept {
  // A ray straight up or down tries its one cell and crosses nothing there.
  const double vx = direction.x, vz = direction.z;
  const double x0 = (origin.x - m_minX) * m_inverseCell, z0 = (origin.z - m_minZ) * m_inverseCell;
  const double x1 = (origin.x + vx * maxDistance - m_minX) * m_inverseCell;
  const double z1 = (origin.z + vz * maxDistance - m_minZ) * m_inverseCell;
  // Each test false for not-a-number; all of them made, without a branch between.
  const bool within = (x0 >= 0.0) & (x0 < m_columnsEnd) & (x1 >= 0.0) & (x1 < m_columnsEnd) & (z0 >= 0.0) &
                      (z0 < m_rowsEnd) & (z1 >= 0.0) & (z1 < m_rowsEnd);
  if (!within) {
    // Both ends beyond the same side: so is the whole ray, and every segment lies inside the
    // grid by the binning margin, far more than the rounding of a crossing. Not-a-number
    // ends take the walk.
    const bool beyond = (x0 < 0.0 && x1 < 0.0) || (x0 >= m_columnsEnd && x1 >= m_columnsEnd) ||
                        (z0 < 0.0 && z1 < 0.0) || (z0 >= m_rowsEnd && z1 >= m_rowsEnd);
    return beyond ? -1 : 0;
  }
  const int cx0 = static_cast<int>(x0), cx1 = static_cast<int>(x1);
  const int cz0 = static_cast<int>(z0), cz1 = static_cast<int>(z1);
  const int dx = cx1 - cx0, dz = cz1 - cz0;
  if (dx < -1 || dx > 1 || dz < -1 || dz > 1) return 0;
  auto index = [this](int cx, int cz) {
    return static_cast<std::size_t>(cz) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(cx);
  };
  cells[0] = index(cx0, cz0);
  if (dx == 0 && dz == 0) return 1;
  cells[1] = index(cx1, cz1);
  if (dx == 0 || dz == 0) return 2;
  // Diagonal neighbours: the ray passes the cells' shared corner on one side, through the
  // cell beside the start or the one above it. Where it crosses the column boundary tells
  // which; close to the corner (a tiny share of a cell, far inside the binning margin) both.
  const double boundaryX = std::max(cx0, cx1), boundaryZ = std::max(cz0, cz1);
  const double zAtBoundary = z0 + (z1 - z0) * (boundaryX - x0) / (x1 - x0);
  const double offCorner = zAtBoundary - boundaryZ;
  constexpr double kNearCorner = 1e-6;
  const bool rowOfStart = (offCorner < 0.0) == (cz0 < cz1);
  int count = 2;
  if (rowOfStart || std::fabs(offCorner) < kNearCorner) cells[count++] = index(cx1, cz0);
  if (!rowOfStart || std::fabs(offCorner) < kNearCorner) cells[count++] = index(cx0, cz1);
  return count;
}

template <typename Accept>
bool PhysicsWallGrid::Closest(Vector3 origin, Vector3 direction, float maxDistance, Accept&& accept,
                              RayHitLocal& hit, const PhysicsBody*& body) {
  if (m_walls.empty()) return false;
  ++m_stamp;
  bool any = false;
  double nearest = 0.0;
  std::uint64_t found = 0;
  auto tryCell = [&](const Entry* first, const Entry* last, const Span* span) __attribute__((always_inline)) {
    for (const Entry* e = first; e != last; ++e) {
      if (span && span->Misses(*e)) continue;
      WallQuery& query = Enter(e->wall, origin, direction, maxDistance, accept);
      if (!query.usable) continue;
      if (Try(*e, query)) found |= FoundBit(e->wall);
      if (query.found && (!any || query.best < nearest)) any = true, nearest = query.best;
    }
  };
  // A short ray (a ship's buffer line) lies in one or two cells: it tries them whole. The
  // answer depends only on which crossings were tried, and a crossing in a cell the walk
  // would not reach lies a binning margin beyond the best one, so this is the walk's answer.
  std::size_t cells[4];
  const int count = ShortCells(origin, direction, maxDistance, cells);
  if (count < 0) return false;
  if (count > 0) {
    const Span span(origin, direction, maxDistance);
    for (int i = 0; i < count; ++i) tryCell(CellBegin(cells[i]), CellBegin(cells[i] + 1), &span);
  } else {
    Walk(origin, direction, maxDistance, [&](const Entry* first, const Entry* last, double exit) {
      tryCell(first, last, nullptr);
      // A crossing beyond this cell lies in a later one; one at the same distance may still
      // come, so the walk goes on while the cell ends no later than the best crossing.
      return !any || exit <= nearest + 1e-9 * (1.0 + nearest);
    });
  }
  if (!any) return false;
  // The nearest in float, as the general path compares walls; ties keep the earlier wall.
  int chosen = -1;
  float distance = 0.0f;
  EachFound(found, [&](std::uint32_t w) {
    const float d = static_cast<float>(m_queries[w].best);
    if (d > maxDistance) return;
    if (chosen < 0 || d < distance) chosen = static_cast<int>(w), distance = d;
  });
  if (chosen < 0) return false;
  Finish(static_cast<std::uint32_t>(chosen), origin, direction, hit);
  body = m_walls[static_cast<std::size_t>(chosen)];
  return true;
}

template <typename Accept, typename Visit>
void PhysicsWallGrid::Each(Vector3 origin, Vector3 direction, float maxDistance, Accept&& accept, Visit&& visit) {
  if (m_walls.empty()) return;
  ++m_stamp;
  std::uint64_t found = 0;
  auto tryCell = [&](const Entry* first, const Entry* last, const Span* span) __attribute__((always_inline)) {
    for (const Entry* e = first; e != last; ++e) {
      if (span && span->Misses(*e)) continue;
      WallQuery& query = Enter(e->wall, origin, direction, maxDistance, accept);
      if (query.usable && Try(*e, query)) found |= FoundBit(e->wall);
    }
  };
  std::size_t cells[4];
  const int count = ShortCells(origin, direction, maxDistance, cells);
  if (count < 0) return;
  if (count > 0) {
    const Span span(origin, direction, maxDistance);
    for (int i = 0; i < count; ++i) tryCell(CellBegin(cells[i]), CellBegin(cells[i] + 1), &span);
  } else {
    Walk(origin, direction, maxDistance, [&](const Entry* first, const Entry* last, double) {
      tryCell(first, last, nullptr);
      return true;
    });
  }
  EachFound(found, [&](std::uint32_t w) {
    if (static_cast<float>(m_queries[w].best) > maxDistance) return;
    RayHitLocal hit;
    Finish(w, origin, direction, hit);
    visit(*m_walls[w], hit);
  });
}

}  // namespace Platform
