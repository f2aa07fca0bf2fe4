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
  std::vector<Line> lines;
  std::vector<Vector2> remaining = points;
  while (!remaining.empty()) {
    Line line{remaining.front()};
    remaining.erase(remaining.begin());
    while (!remaining.empty()) {
      const Vector2 next = FindClosestPoint(line.back(), remaining);
      if (Vector2::Distance(line.back(), next) > maxDistanceToConnect) break;
      line.push_back(next);
      remaining.erase(std::find(remaining.begin(), remaining.end(), next));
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
  std::size_t i = 0;
  while (i + 3 < points.size()) {
    const Vector2 p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
    const Vector2 d01 = Unit(p1 - p0), d12 = Unit(p2 - p1), d02 = Unit(p2 - p0), d23 = Unit(p3 - p2);
    const float e = (p1 - p0).magnitude(), h = (p2 - p1).magnitude(), v = (p3 - p2).magnitude();
    if (Cross(d01, d02) < 0.0f && Cross(d12, d02) > 0.0f && e <= simplifyDistance) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));  // a small notch
    } else if (Vector2::Dot(d01, d23) >= 0.95f && std::fabs(e - v) < 5.0f) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 3));  // a zig-zag of equal steps
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else if (e + h <= 2.0f * simplifyDistance &&
               (Vector2::Dot(d01, d02) >= straight || Vector2::Dot(d01, d12) >= simplificationTolerance)) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1));  // short and nearly straight
    } else {
      ++i;
    }
  }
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
