#include "game/track/building/EdgeColliderGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector2;

namespace {

Vector2 Unit(Vector2 v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : Vector2::zero;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Sampled points bucketed by cells of the spacing, so a candidate pixel is checked against
// the few points near it instead of all of them; the answer is the same.
class PointGrid {
 public:
  explicit PointGrid(float spacing) : m_cell(spacing > 1.0f ? spacing : 1.0f) {}

  bool AnyCloserThan(Vector2 p, float distance) const {
    const int cx = Cell(p.x), cy = Cell(p.y);
    const int reach = static_cast<int>(std::ceil(distance / m_cell));
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        auto found = m_cells.find(Key(cx + dx, cy + dy));
        if (found == m_cells.end()) continue;
        for (Vector2 q : found->second)
          if (Vector2::Distance(p, q) < distance) return true;
      }
    return false;
  }
  void Add(Vector2 p) { m_cells[Key(Cell(p.x), Cell(p.y))].push_back(p); }

 private:
  int Cell(float v) const { return static_cast<int>(std::floor(v / m_cell)); }
  static long long Key(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }

  float m_cell;
  std::unordered_map<long long, std::vector<Vector2>> m_cells;
};

// The points not yet on a line, bucketed by square cells, for the nearest-point search of
// the line joining. Each point is taken once, so the whole joining stays near linear.
class RemainingPoints {
 public:
  RemainingPoints(const std::vector<Vector2>& points, float reach) : m_points(points), m_slot(points.size()) {
    float minX = points.front().x, minY = points.front().y, maxX = minX, maxY = minY;
    for (Vector2 p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    m_minX = minX, m_minY = minY;
    // Cells a little wider than the reach (float rounding of a distance cannot reach past
    // them), so a search looks at its own cell and the eight around it; never so many
    // cells that empty ones outnumber the points.
    const double extent = std::max<double>({static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY, 1.0});
    const double fewest = extent / std::ceil(std::sqrt(static_cast<double>(points.size()) * 4.0));
    m_cell = std::max({std::isfinite(reach) ? static_cast<double>(reach) * 1.0001 : extent, fewest, 1e-3});
    m_columns = CellIndex(maxX, m_minX) + 1;
    m_rows = CellIndex(maxY, m_minY) + 1;
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto& cell = m_cells[CellOf(points[i])];
      m_slot[i] = cell.size();
      cell.push_back(i);
    }
  }

  bool IsTaken(std::size_t index) const { return m_slot[index] == kTaken; }

  void Take(std::size_t index) {
    auto& cell = m_cells[CellOf(m_points[index])];
    const std::size_t slot = m_slot[index];
    cell[slot] = cell.back();
    m_slot[cell[slot]] = slot;
    cell.pop_back();
    m_slot[index] = kTaken;
  }

  // The nearest point not taken within `reach` of p (the first by index among equals).
  bool NearestWithin(Vector2 p, float reach, std::size_t& found) const {
    if (!(reach >= 0.0f)) return false;
    const long long span = std::isfinite(reach) ? 1 : m_columns + m_rows;
    const long long cx = CellIndex(p.x, m_minX), cy = CellIndex(p.y, m_minY);
    const long long x0 = std::max(0LL, cx - span), x1 = std::min(m_columns - 1, cx + span);
    const long long y0 = std::max(0LL, cy - span), y1 = std::min(m_rows - 1, cy + span);
    bool any = false;
    float best = 0.0f;
    for (long long y = y0; y <= y1; ++y)
      for (long long x = x0; x <= x1; ++x)
        for (std::size_t i : m_cells[static_cast<std::size_t>(y * m_columns + x)]) {
          const float d = Vector2::Distance(p, m_points[i]);
          if (!(d <= reach)) continue;
          if (!any || d < best || (d == best && i < found)) {
            any = true;
            best = d;
            found = i;
          }
        }
    return any;
  }

 private:
  static constexpr std::size_t kTaken = static_cast<std::size_t>(-1);

  // Clamped, so a point outside the points' bounds searches from the nearest edge cells.
  long long CellIndex(float v, float min) const {
    const double cell = std::floor((static_cast<double>(v) - min) / m_cell);
    if (!(cell >= 0.0)) return 0;
    return static_cast<long long>(std::min(cell, 4.0e9));
  }
  std::size_t CellOf(Vector2 p) const {
    return static_cast<std::size_t>(CellIndex(p.y, m_minY) * m_columns + CellIndex(p.x, m_minX));
  }

  const std::vector<Vector2>& m_points;
  std::vector<std::size_t> m_slot;  // each point's place in its cell, kTaken once on a line
  std::vector<std::vector<std::size_t>> m_cells;
  double m_cell = 1.0;
  float m_minX = 0.0f, m_minY = 0.0f;
  long long m_columns = 1, m_rows = 1;
};

}  // namespace

void EdgeColliderGenerator::DetectAndDrawPointsAndLines() {
  auto* renderer = GetComponent<Platform::SpriteRenderer>();
  trackTexture = renderer && renderer->sprite() ? renderer->sprite()->texture() : nullptr;
  if (!trackTexture) return;
  std::vector<Line> lines = ConnectLines(DetectEdgePoints(*trackTexture));
  for (Line& line : lines) NewSimplifyLine(line);
  CreateEdgeColliders(lines);
}

std::vector<Vector2> EdgeColliderGenerator::DetectEdgePoints(const Platform::Texture2D& texture) const {
  std::vector<Vector2> points;
  if (!texture.isReadable()) return points;
  PointGrid grid(neighborDistanceThreshold);
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) {
      const Platform::Color32 pixel = texture.GetPixel32(x, y);
      if (pixel.r != 0 || pixel.g != 0 || pixel.b != 0) continue;  // alpha does not matter
      const Vector2 candidate(static_cast<float>(x), static_cast<float>(y));
      if (grid.AnyCloserThan(candidate, neighborDistanceThreshold)) continue;
      points.push_back(candidate);
      grid.Add(candidate);
    }
  return points;
}

std::vector<EdgeColliderGenerator::Line> EdgeColliderGenerator::ConnectLines(const std::vector<Vector2>& points) const {
  // Same lines as taking the nearest remaining point by a search of all of them (the first
  // of equals by list order), but only the cells around the line's end are searched: a
  // point farther than maxDistanceToConnect ends the line whichever it is.
  std::vector<Line> lines;
  if (points.empty()) return lines;
  RemainingPoints remaining(points, maxDistanceToConnect);
  std::size_t start = 0;
  while (true) {
    while (start < points.size() && remaining.IsTaken(start)) ++start;
    if (start == points.size()) break;
    Line line{points[start]};
    remaining.Take(start);
    for (std::size_t next; remaining.NearestWithin(line.back(), maxDistanceToConnect, next);) {
      line.push_back(points[next]);
      remaining.Take(next);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

Vector2 EdgeColliderGenerator::FindClosestPoint(Vector2 currentPoint, const std::vector<Vector2>& points) {
  Vector2 closest = Vector2::zero;
  float best = Mathf::Infinity;
  for (Vector2 p : points) {
    const float d = Vector2::Distance(currentPoint, p);
    if (d < best) {
      best = d;
      closest = p;
    }
  }
  return closest;
}

EdgeColliderGenerator::Line& EdgeColliderGenerator::NewSimplifyLine(Line& points, float /*tolerance*/) const {
  if (points.size() <= 3) return points;
  const float straight = std::cos(simplificationAngle * Mathf::Deg2Rad);
  // In one pass instead of an erase per removal: points[0, kept) are the line so far, its
  // last one p0; p1, p2, p3 are read from `next` on. A removal only moves `next` (and, for
  // the zig-zag, moves p2 into p3's place), so each point is moved at most once.
  std::size_t kept = 1, next = 1;
  while (next + 2 < points.size()) {
    const Vector2 p0 = points[kept - 1], p1 = points[next], p2 = points[next + 1], p3 = points[next + 2];
    const Vector2 d01 = Unit(p1 - p0), d12 = Unit(p2 - p1), d02 = Unit(p2 - p0), d23 = Unit(p3 - p2);
    const float e = (p1 - p0).magnitude(), h = (p2 - p1).magnitude(), v = (p3 - p2).magnitude();
    if (Cross(d01, d02) < 0.0f && Cross(d12, d02) > 0.0f && e <= simplifyDistance) {
      next += 1;  // a small notch: p1 goes
    } else if (Vector2::Dot(d01, d23) >= 0.95f && std::fabs(e - v) < 5.0f) {
      points[next + 2] = p2;  // a zig-zag of equal steps: p1 and p3 go
      next += 2;
    } else if (e + h <= 2.0f * simplifyDistance &&
               (Vector2::Dot(d01, d02) >= straight || Vector2::Dot(d01, d12) >= simplificationTolerance)) {
      next += 1;  // short and nearly straight: p1 goes
    } else {
      points[kept++] = points[next++];
    }
  }
  while (next < points.size()) points[kept++] = points[next++];
  points.resize(kept);
  return points;
}

void EdgeColliderGenerator::CreateEdgeColliders(const std::vector<Line>& continuousLines) {
  std::vector<Platform::EdgeCollider2D*> existing = GetComponentsInChildren<Platform::EdgeCollider2D>(true);
  std::size_t used = 0;
  std::vector<Vector2> world;
  for (const Line& line : continuousLines) {
    if (line.size() < 2) continue;
    Platform::EdgeCollider2D* collider = nullptr;
    if (used < existing.size()) {
      collider = existing[used++];
    } else {
      Platform::GameObject& child =
          Platform::GameObject::Create("EdgeCollider_" + std::to_string(line.size()), transform());
      collider = &child.AddComponent<Platform::EdgeCollider2D>();
    }
    collider->transform().SetLocalPosition(Platform::Vector3::zero);
    collider->transform().SetLocalRotation(Platform::Quaternion::identity);
    world.clear();
    for (Vector2 p : line) world.push_back(ConvertPixelToWorld(p));
    collider->SetPoints(world);
  }
}

Vector2 EdgeColliderGenerator::ConvertPixelToWorld(Vector2 pixelPosition) const {
  auto* renderer = GetComponent<Platform::SpriteRenderer>();
  const Platform::Sprite* sprite = renderer ? renderer->sprite().get() : nullptr;
  const Platform::Texture2D* texture = trackTexture ? trackTexture.get() : (sprite ? sprite->texture().get() : nullptr);
  if (!sprite || !texture || texture->width() <= 0 || texture->height() <= 0) return Vector2::zero;
  const float u = Mathf::Clamp01(pixelPosition.x / static_cast<float>(texture->width()));
  const float v = Mathf::Clamp01(pixelPosition.y / static_cast<float>(texture->height()));
  // The sprite's bounds in its object's space: its rectangle around the pivot, in units.
  const float ppu = sprite->pixelsPerUnit() > 0.0f ? sprite->pixelsPerUnit() : 100.0f;
  const Vector2 min = Vector2::zero - sprite->pivot() / ppu;
  const Vector2 max = (Vector2(sprite->rect().width, sprite->rect().height) - sprite->pivot()) / ppu;
  const Platform::Vector3 local(min.x + u * (max.x - min.x), min.y + v * (max.y - min.y), 0.0f);
  const Platform::Vector3 world = transform().TransformPoint(local);
  return {world.x, world.y};
}

void EdgeColliderGenerator::DrawPoints(Platform::Texture2D& texture, const std::vector<Vector2>& points,
                                       Platform::Color color) {
  for (Vector2 p : points) texture.SetPixel(static_cast<int>(p.x), static_cast<int>(p.y), color);
}

void EdgeColliderGenerator::DrawLine(Platform::Texture2D& texture, Vector2 start, Vector2 end, Platform::Color color) {
  const int steps = static_cast<int>(Mathf::Max(std::fabs(end.x - start.x), std::fabs(end.y - start.y))) + 1;
  for (int i = 0; i < steps; ++i) {
    const float t = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0.0f;
    const Vector2 p = Vector2::Lerp(start, end, t);
    texture.SetPixel(Mathf::RoundToInt(p.x), Mathf::RoundToInt(p.y), color);
  }
}

float EdgeColliderGenerator::PerpendicularDistance(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
  const Vector2 chord = lineEnd - lineStart;
  const float length = chord.magnitude();
  if (length <= 0.00001f) return Vector2::Distance(point, lineStart);
  return std::fabs(Cross(chord, point - lineStart)) / length;
}

void EdgeColliderGenerator::SimplifyLineRecursive(const Line& points, int first, int last, float tolerance,
                                                  std::vector<bool>& keep) {
  if (last - first < 2) return;
  float farthest = 0.0f;
  int index = -1;
  for (int i = first + 1; i < last; ++i) {
    const float d = PerpendicularDistance(points[i], points[first], points[last]);
    if (d > farthest) {
      farthest = d;
      index = i;
    }
  }
  if (index < 0 || farthest <= tolerance) return;
  keep[index] = true;
  SimplifyLineRecursive(points, first, index, tolerance, keep);
  SimplifyLineRecursive(points, index, last, tolerance, keep);
}

EdgeColliderGenerator::Line EdgeColliderGenerator::SimplifyLine(const Line& points, float tolerance) {
  if (points.size() < 3) return points;
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  SimplifyLineRecursive(points, 0, static_cast<int>(points.size()) - 1, tolerance, keep);
  Line result;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (keep[i]) result.push_back(points[i]);
  return result;
}

}  // namespace SKV
