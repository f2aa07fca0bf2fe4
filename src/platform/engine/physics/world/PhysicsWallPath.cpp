/*
 * Finds where a moving circle first touches, or a ray first crosses, a wall given as 2D segments.
 * The WallProfile constructor copies the points into segments, Build reorders them while laying
 * out a box tree, and BuildGrid bins the reordered list into square cells. From then on a position
 * means a place in that list, while a hit reports the polyline's own index. SweepCircle uses the
 * grid and falls back to SweepCircleInTree; both give TrySweep its candidates in ascending
 * position, so ties have the same winner. Raycast walks the tree with Cross and FillHit.
 */
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/engine/physics/world/PhysicsTuning.hpp"

namespace Platform {

namespace {

constexpr int kLeafSize = 4;
// Size of the fixed traversal stacks. Each split halves the count, so a 32-bit count is down to a
// leaf after about 30 levels, and a walk keeps at most one waiting sibling per level.
constexpr int kMaxDepth = 64;
// Grid cells are about this many mean segment lengths wide, and there are at most so many.
constexpr float kGridCellPerSegment = 1.0f;
constexpr double kGridMaxCells = 1 << 18;
// Segments are binned with this slack around their boxes, as a share of the cell.
constexpr float kGridMargin = 1e-3f;
// A sweep whose box covers more cells or names more segments than this goes to the tree.
constexpr int kGridMaxSweepCells = 64;
constexpr int kGridMaxSweepSegments = 128;

struct D2 {
  double x, y;
};
D2 Sub(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
D2 ToD(Vector2 v) { return {v.x, v.y}; }

}  // namespace

// Treats the circle as a point moving against the segment thickened by `radius`: two straight
// sides and two round ends, the earliest touch winning. The outputs are written only when the
// result is true. Example: start (0, 5), delta (0, -10), radius 1 and a wall from (-5, 0) to (5,
// 0) give s = 5, vn = -10 and t = (5 - 1) / 10 = 0.4, at u = 0.5 with normal (0, 1).
bool SweepCircleSegment(Vector2 start, Vector2 delta, float radius, Vector2 a, Vector2 b, float maxFraction,
                        float& fraction, Vector2& normal) {
  // Doubles: the two paths are compared to a few thousandths, and long walls far from the
  // origin would otherwise lose that in the quadratic.
  const D2 p = ToD(start), d = ToD(delta), pa = ToD(a), pb = ToD(b);
  const double r = radius, r2 = r * r;
  const D2 e = Sub(pb, pa);
  const double ee = Dot(e, e);
  const double dd = Dot(d, d);
  if (dd <= 0.0) return false;

  // Starting inside the wall's reach: a contact now when moving deeper, none when moving out
  // or along it.
  double u0 = ee > 0.0 ? std::clamp(Dot(Sub(p, pa), e) / ee, 0.0, 1.0) : 0.0;
  D2 w = Sub(p, {pa.x + e.x * u0, pa.y + e.y * u0});
  double ww = Dot(w, w);
  if (ww < r2) {
    if (Dot(w, d) >= -PhysicsTuning::kGrazingCosine * std::sqrt(ww * dd)) return false;
    double len = std::sqrt(ww);
    if (len > 1e-12) {
      normal = {static_cast<float>(w.x / len), static_cast<float>(w.y / len)};
    } else {
      double dl = std::sqrt(dd);
      normal = {static_cast<float>(-d.x / dl), static_cast<float>(-d.y / dl)};
    }
    // maxFraction is not consulted here, so a caller whose best is already 0 can be offered
    // another 0, which TrySweep turns down itself.
    fraction = 0.0f;
    return true;
  }

  double best = maxFraction;
  D2 bestNormal{0.0, 0.0};
  bool found = false;

  // The long sides: the segment's line pushed out by the radius towards the start.
  if (ee > 0.0) {
    double el = std::sqrt(ee);
    D2 n{-e.y / el, e.x / el};
    double s = Dot(Sub(p, pa), n);
    if (s < 0.0) n = {-n.x, -n.y}, s = -s;
    double vn = Dot(d, n);
    // With s below r the start is near the segment's line but past one of its ends, since an
    // overlapping start has already returned, so only the round ends can be met. From r upwards t
    // cannot be negative.
    if (vn < 0.0 && s >= r) {
      double t = (s - r) / -vn;
      if (t < best) {
        D2 c{p.x + d.x * t, p.y + d.y * t};
        double u = Dot(Sub(c, pa), e) / ee;
        // The line is endless, the wall is not: a touch whose foot falls outside the segment is
        // left to the round ends.
        if (u >= 0.0 && u <= 1.0) {
          best = t;
          bestNormal = n;
          found = true;
        }
      }
    }
  }
  // The rounded ends.
  for (const D2& end : {pa, pb}) {
    // Solves |f + d t| = r for the smaller root, where the circle enters. With f = (0, 5), d = (0,
    // -10) and r = 1: bq = -50, c = 24, disc = 2500 - 2400 = 100 and t = (50 - 10) / 100 = 0.4.
    D2 f = Sub(p, end);
    double bq = Dot(f, d);
    if (bq >= 0.0) continue;
    double c = Dot(f, f) - r2;
    double disc = bq * bq - dd * c;
    if (disc < 0.0) continue;
    double t = (-bq - std::sqrt(disc)) / dd;
    // An overlapping start has returned above, so a root below zero comes from rounding and means
    // touching now.
    if (t < 0.0) t = 0.0;
    if (t < best) {
      D2 at{p.x + d.x * t - end.x, p.y + d.y * t - end.y};
      double len = std::sqrt(Dot(at, at));
      if (len <= 1e-12) continue;
      best = t;
      bestNormal = {at.x / len, at.y / len};
      found = true;
    }
  }
  if (!found) return false;
  fraction = static_cast<float>(best);
  normal = {static_cast<float>(bestNormal.x), static_cast<float>(bestNormal.y)};
  return true;
}

WallProfile::WallProfile(std::span<const Vector2> points, bool closed, float height) : m_height(height) {
  const std::size_t n = points.size();
  // The tree then stays empty, which the sweeps and Raycast check first. Four points make 4
  // segments when closed, the last joining point 3 to point 0, and 3 when open.
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  m_segments.reserve(segments);
  for (std::size_t i = 0; i < segments; ++i)
    m_segments.push_back({points[i], points[(i + 1) % n], static_cast<std::int32_t>(i)});
  std::vector<Vector2> centres(m_segments.size());
  for (std::size_t i = 0; i < m_segments.size(); ++i) centres[i] = (m_segments[i].a + m_segments[i].b) * 0.5f;
  m_nodes.reserve(m_segments.size() * 2 / kLeafSize + 2);
  Build(0, static_cast<std::int32_t>(m_segments.size()), centres);
  m_boxes.reserve(m_segments.size());
  for (const Segment& s : m_segments)
    m_boxes.push_back({{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y)}, {std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)}});
  BuildGrid();
}

// Bins by counting: one pass counts each cell's segments, a running sum turns the counts into
// offsets, and a second pass writes the positions. Counts 2, 0, 3 become offsets 0, 2, 2, 5, so
// cell 2 owns entries 2 to 4. Build must have run, as the root box sets the extent.
void WallProfile::BuildGrid() {
  const Node& root = m_nodes.front();
  double length = 0.0;
  for (const Segment& s : m_segments) length += (s.b - s.a).magnitude();
  const float width = root.hi.x - root.lo.x, depth = root.hi.y - root.lo.y;
  float cell = kGridCellPerSegment * static_cast<float>(length / static_cast<double>(m_segments.size()));
  // The other terms are lower limits: the area term keeps the grid to about kGridMaxCells (1024 by
  // 1024 units gives at least sqrt(1048576 / 262144) = 2), the next keeps a long thin wall to
  // about a thousand cells along its length, and the last keeps the divisor above zero when all
  // points coincide.
  cell = std::max({cell, static_cast<float>(std::sqrt(double{width} * depth / kGridMaxCells)),
                   1e-3f * std::max(width, depth), 1e-6f});
  const float margin = kGridMargin * cell;
  m_gridOrigin = root.lo - Vector2(margin, margin);
  m_cell = cell;
  m_columns = std::max(1, static_cast<int>(std::ceil((width + 2 * margin) / cell)));
  m_rows = std::max(1, static_cast<int>(std::ceil((depth + 2 * margin) / cell)));
  const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  // Both passes must visit the same cells, or the second would write outside the room the first
  // one counted. The slack puts a segment on a cell border into the cells on both sides, so
  // rounding does not decide which one names it.
  auto eachCell = [&](const Segment& s, auto&& use) {
    const Vector2 lo = Vector2::Min(s.a, s.b) - Vector2(margin, margin) - m_gridOrigin;
    const Vector2 hi = Vector2::Max(s.a, s.b) + Vector2(margin, margin) - m_gridOrigin;
    const int x0 = std::clamp(static_cast<int>(std::floor(lo.x / cell)), 0, m_columns - 1);
    const int x1 = std::clamp(static_cast<int>(std::floor(hi.x / cell)), 0, m_columns - 1);
    const int z0 = std::clamp(static_cast<int>(std::floor(lo.y / cell)), 0, m_rows - 1);
    const int z1 = std::clamp(static_cast<int>(std::floor(hi.y / cell)), 0, m_rows - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) use(static_cast<std::size_t>(z) * static_cast<std::size_t>(m_columns) + x);
  };
  for (const Segment& s : m_segments) eachCell(s, [&](std::size_t c) { ++m_cellStart[c + 1]; });
  for (std::size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_cellSegments.resize(m_cellStart[cells]);
  std::vector<std::uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(m_segments.size()); ++i)
    eachCell(m_segments[i], [&](std::size_t c) { m_cellSegments[fill[c]++] = i; });
}

// Lays out the node, then the first child's whole subtree, then the second's, and returns the
// node's index. The first child thus sits at index + 1 and only the second's index is stored. Ten
// segments split 5 and 5, each again 2 and 3: seven nodes, with the root's second child at 4.
std::int32_t WallProfile::Build(std::int32_t first, std::int32_t count, std::vector<Vector2>& centres) {
  // An index and not a reference, because the recursive calls push to m_nodes and may move its
  // storage.
  const std::int32_t index = static_cast<std::int32_t>(m_nodes.size());
  m_nodes.push_back({});
  Vector2 lo = m_segments[first].a, hi = lo;
  for (std::int32_t i = first; i < first + count; ++i) {
    lo = Vector2::Min(lo, Vector2::Min(m_segments[i].a, m_segments[i].b));
    hi = Vector2::Max(hi, Vector2::Max(m_segments[i].a, m_segments[i].b));
  }
  m_nodes[index].lo = lo;
  m_nodes[index].hi = hi;
  if (count <= kLeafSize) {
    m_nodes[index].first = first;
    m_nodes[index].count = count;
    return index;
  }
  // Split at the median centre along the longer side.
  const bool alongX = hi.x - lo.x >= hi.y - lo.y;
  std::vector<std::int32_t> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), first);
  // Splitting by count, not by coordinate, leaves both halves non-empty even when all centres
  // coincide, so the recursion ends.
  const std::int32_t half = count / 2;
  std::nth_element(order.begin(), order.begin() + half, order.end(), [&](std::int32_t l, std::int32_t r) {
    return alongX ? centres[l].x < centres[r].x : centres[l].y < centres[r].y;
  });
  std::vector<Segment> segments(static_cast<std::size_t>(count));
  std::vector<Vector2> sortedCentres(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    segments[i] = m_segments[order[i]];
    sortedCentres[i] = centres[order[i]];
  }
  std::copy(segments.begin(), segments.end(), m_segments.begin() + first);
  std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + first);
  Build(first, half, centres);
  const std::int32_t second = Build(first + half, count - half, centres);
  m_nodes[index].first = second;
  m_nodes[index].count = 0;
  return index;
}

void WallProfile::TrySweep(std::int32_t position, Vector2 start, Vector2 delta, float radius, bool& found,
                           float& best, WallSweepHit& hit) const {
  float t;
  Vector2 n;
  const Segment& s = m_segments[position];
  // A later segment replaces the best only when strictly earlier: ties keep the first.
  if (!SweepCircleSegment(start, delta, radius, s.a, s.b, found ? best : 1.0f, t, n) || (found && !(t < best)))
    return;
  found = true;
  best = t;
  hit.fraction = t;
  hit.normal = n;
  hit.point = start + delta * t - n * radius;
  hit.segment = s.index;
}

bool WallProfile::SweepCircle(Vector2 start, Vector2 delta, float radius, WallSweepHit& hit) const {
  if (m_nodes.empty()) return false;
  const Vector2 end = start + delta;
  const Vector2 lo = Vector2::Min(start, end) - Vector2(radius, radius);
  const Vector2 hi = Vector2::Max(start, end) + Vector2(radius, radius);
  const Node& root = m_nodes.front();
  if (root.hi.x < lo.x || root.lo.x > hi.x || root.hi.y < lo.y || root.lo.y > hi.y) return false;
  const Vector2 cl = (lo - m_gridOrigin) / m_cell, ch = (hi - m_gridOrigin) / m_cell;
  // NaN makes the comparisons above false and so gets this far. Casting it or an infinity to int
  // is undefined, so such a sweep goes to the tree.
  if (!(std::isfinite(cl.x) && std::isfinite(cl.y) && std::isfinite(ch.x) && std::isfinite(ch.y)))
    return SweepCircleInTree(start, delta, radius, hit);
  // The cells of floor(): the box meets the root's, so every reading lies in [-1, count], where
  // cutting towards zero differs from floor() only inside (-1, 0), which both clamp to 0.
  const int x0 = std::clamp(static_cast<int>(std::max(cl.x, -1.0f)), 0, m_columns - 1);
  const int x1 = std::clamp(static_cast<int>(std::min(ch.x, static_cast<float>(m_columns))), 0, m_columns - 1);
  const int z0 = std::clamp(static_cast<int>(std::max(cl.y, -1.0f)), 0, m_rows - 1);
  const int z1 = std::clamp(static_cast<int>(std::min(ch.y, static_cast<float>(m_rows))), 0, m_rows - 1);
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kGridMaxSweepCells) return SweepCircleInTree(start, delta, radius, hit);
  // The segments of the covered cells whose boxes meet the sweep's (no other can be
  // touched), once each, in the tree's order.
  std::int32_t positions[kGridMaxSweepSegments];
  int count = 0;
  for (int z = z0; z <= z1; ++z) {
    // The cells of a row follow one another, so their segments are one stretch of the list,
    // cell after cell.
    const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(m_columns);
    const std::uint32_t end = m_cellStart[row + static_cast<std::size_t>(x1) + 1];
    for (std::uint32_t k = m_cellStart[row + static_cast<std::size_t>(x0)]; k < end; ++k) {
      const std::int32_t p = m_cellSegments[k];
      const Box& box = m_boxes[static_cast<std::size_t>(p)];
      if (box.hi.x < lo.x || box.lo.x > hi.x || box.hi.y < lo.y || box.lo.y > hi.y) continue;
      // Insertion into a sorted list. With 3, 7, 9 held, p = 5 stops at slot 1 and shifts 7 and 9
      // up; p = 7 stops at slot 2, finds itself in slot 1 and is skipped.
      int at = count;
      while (at > 0 && positions[at - 1] > p) --at;
      if (at > 0 && positions[at - 1] == p) continue;
      // Checked after the duplicate test, so a repeat does not count against the limit. `hit` is
      // still untouched, so the tree can start over.
      if (count == kGridMaxSweepSegments) return SweepCircleInTree(start, delta, radius, hit);
      for (int m = count; m > at; --m) positions[m] = positions[m - 1];
      positions[at] = p;
      ++count;
    }
  }
  bool found = false;
  float best = 1.0f;
  for (int i = 0; i < count; ++i) TrySweep(positions[i], start, delta, radius, found, best, hit);
  return found;
}

bool WallProfile::SweepCircleInTree(Vector2 start, Vector2 delta, float radius, WallSweepHit& hit) const {
  if (m_nodes.empty()) return false;
  const Vector2 end = start + delta;
  const Vector2 lo = Vector2::Min(start, end) - Vector2(radius, radius);
  const Vector2 hi = Vector2::Max(start, end) + Vector2(radius, radius);
  std::int32_t stack[kMaxDepth];
  int depth = 0;
  stack[depth++] = 0;
  bool found = false;
  float best = 1.0f;
  while (depth > 0) {
    const Node& node = m_nodes[stack[--depth]];
    if (node.hi.x < lo.x || node.lo.x > hi.x || node.hi.y < lo.y || node.lo.y > hi.y) continue;
    if (node.count == 0) {
      const std::int32_t self = static_cast<std::int32_t>(&node - m_nodes.data());
      // The tree is balanced by median splits, so it never gets near this depth.
      if (depth + 2 > kMaxDepth) continue;
      // The second child goes on first so that the first is popped first: leaves come up in
      // ascending position, on which ties depend.
      stack[depth++] = node.first;
      stack[depth++] = self + 1;
      continue;
    }
    for (std::int32_t i = node.first; i < node.first + node.count; ++i)
      TrySweep(i, start, delta, radius, found, best, hit);
  }
  return found;
}

// Solves origin + d t = a + e u by determinants, without limiting t or u; the caller checks the
// ranges. Example: a ray from (0, 0) along (1, 0) and a segment from (4, -1) to (4, 3) give
// denominator 4, t = 16 / 4 = 4 and u = 1 / 4 = 0.25.
bool WallProfile::Cross(const Ray& ray, std::int32_t position, double& t, double& u) const noexcept {
  const Segment& s = m_segments[position];
  const double ex = double{s.b.x} - s.a.x, ey = double{s.b.y} - s.a.y;
  const double denominator = ray.dx * ey - ray.dy * ex;
  if (denominator == 0.0) return false;
  const double ax = s.a.x - ray.ox, ay = s.a.y - ray.oy;
  t = (ax * ey - ay * ex) / denominator;
  u = (ax * ray.dy - ay * ray.dx) / denominator;
  return true;
}

void WallProfile::FillHit(const Ray& ray, std::int32_t position, double t, double u,
                          WallRayHit& hit) const noexcept {
  const Segment& s = m_segments[position];
  const double ex = double{s.b.x} - s.a.x, ey = double{s.b.y} - s.a.y;
  // Not zero for a crossing Cross accepted: a segment of no length makes its denominator zero.
  const double length = std::sqrt(ex * ex + ey * ey);
  double nx = -ey / length, ny = ex / length;
  if (nx * ray.dx + ny * ray.dy > 0.0) nx = -nx, ny = -ny;
  hit.distance = static_cast<float>(t);
  hit.along = static_cast<float>(u);
  hit.normal = {static_cast<float>(nx), static_cast<float>(ny)};
  hit.segment = s.index;
}

bool WallProfile::Raycast(Vector2 origin, Vector2 direction, float from, float to, WallRayHit& hit) const {
  if (m_nodes.empty() || !(from <= to)) return false;
  const Ray ray = MakeRay(origin, direction);
  const double ox = ray.ox, oy = ray.oy, dx = ray.dx, dy = ray.dy;
  // The infinity for a zero component is a filler: `reaches` handles that axis without the
  // inverse, since 0 times infinity would be NaN.
  const double ix = dx != 0.0 ? 1.0 / dx : std::numeric_limits<double>::infinity();
  const double iy = dy != 0.0 ? 1.0 / dy : std::numeric_limits<double>::infinity();
  double best = to;
  bool found = false;
  // Slab test of the ray's stretch [from, best] against a node's box.
  auto reaches = [&](const Node& node) {
    double lo = from, hi = best;
    const double bounds[2][2] = {{node.lo.x, node.hi.x}, {node.lo.y, node.hi.y}};
    const double o[2] = {ox, oy}, d[2] = {dx, dy}, inverse[2] = {ix, iy};
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] == 0.0) {
        if (o[axis] < bounds[axis][0] || o[axis] > bounds[axis][1]) return false;
        continue;
      }
      double t1 = (bounds[axis][0] - o[axis]) * inverse[axis],
             t2 = (bounds[axis][1] - o[axis]) * inverse[axis];
      if (t1 > t2) std::swap(t1, t2);
      lo = std::max(lo, t1);
      hi = std::min(hi, t2);
      if (lo > hi) return false;
    }
    return true;
  };
  std::int32_t stack[kMaxDepth];
  int depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    const std::int32_t self = stack[--depth];
    const Node& node = m_nodes[self];
    if (!reaches(node)) continue;
    if (node.count == 0) {
      if (depth + 2 > kMaxDepth) continue;
      stack[depth++] = node.first;
      stack[depth++] = self + 1;
      continue;
    }
    for (std::int32_t i = node.first; i < node.first + node.count; ++i) {
      double t, u;
      if (!Cross(ray, i, t, u)) continue;
      // Both ends of the segment and both `from` and `to` count, so a ray through a shared corner
      // can cross both segments, and the earlier position keeps it.
      if (t < from || t > best || u < 0.0 || u > 1.0 || (found && t == best)) continue;
      best = t;
      found = true;
      FillHit(ray, i, t, u, hit);
    }
  }
  return found;
}

}  // namespace Platform
