/*
 * Stores triangle geometry and builds walls from polylines. ExtrudePolyline first tidies the
 * points, then makes two vertices per point and two triangles per segment, and finally records the
 * profile; the setters and Clear discard that record.
 */
#include "platform/engine/rendering/Mesh.hpp"

#include <cmath>

#include "platform/engine/core/Console.hpp"

namespace Platform {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  m_vertices = std::move(vertices);
  m_hasExtrusion = false;
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  m_triangles = std::move(triangles);
  m_hasExtrusion = false;
}

void Mesh::RecalculateBounds() {
  if (m_vertices.empty()) {
    m_bounds = Bounds();
    return;
  }
  // Starts from a real vertex, since starting at zero would stretch the box to the origin.
  Vector3 lo = m_vertices.front(), hi = m_vertices.front();
  for (const Vector3& v : m_vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  m_bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
  m_vertices.clear();
  m_triangles.clear();
  m_normals.clear();
  m_uv.clear();
  m_colors.clear();
  m_bounds = Bounds();
  m_hasExtrusion = false;
}

Mesh Mesh::ExtrudePolyline(std::span<const Vector2> points, float height, bool closed) {
  Mesh mesh;
  mesh.name = "Extruded polyline";
  if (!std::isfinite(height) || height <= 0.0f) {
    Console::LogError("Mesh::ExtrudePolyline: the height must be a positive number");
    return mesh;
  }
  std::vector<Vector2> profile;
  profile.reserve(points.size());
  for (Vector2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      Console::LogError("Mesh::ExtrudePolyline: a point is not a finite number");
      return mesh;
    }
    if (profile.empty() || profile.back().x != p.x || profile.back().y != p.y) profile.push_back(p);
  }
  // The closing segment is added by index, so a repeated first point would give it zero length.
  // One removal is enough, as neighbouring duplicates are already merged.
  if (closed && profile.size() > 1 && profile.front().x == profile.back().x &&
      profile.front().y == profile.back().y)
    profile.pop_back();
  if (profile.size() < 2) {
    Console::LogError("Mesh::ExtrudePolyline: a wall needs at least two distinct points");
    return mesh;
  }
  // Two points cannot close a loop; their one segment is the whole wall.
  if (profile.size() == 2) closed = false;

  const int n = static_cast<int>(profile.size());
  std::vector<Vector3> vertices;
  vertices.reserve(static_cast<std::size_t>(n) * 2);
  for (Vector2 p : profile) {
    vertices.emplace_back(p.x, 0.0f, p.y);    // 2i: foot
    vertices.emplace_back(p.x, height, p.y);  // 2i + 1: top
  }
  // Four points give four segments closed, three open.
  const int segments = closed ? n : n - 1;
  std::vector<int> triangles;
  triangles.reserve(static_cast<std::size_t>(segments) * 6);
  for (int i = 0; i < segments; ++i) {
    // The modulo only wraps in a closed wall: with n = 4, segment 3 joins point 3 to point 0.
    int j = (i + 1) % n;
    int a = 2 * i, b = 2 * i + 1, c = 2 * j, d = 2 * j + 1;
    // Segment 0 has a, b, c, d = 0, 1, 2, 3, giving triangles (0, 1, 2) and (2, 1, 3), which share
    // edge 1-2 and wind the same way.
    triangles.insert(triangles.end(), {a, b, c, c, b, d});
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetTriangles(std::move(triangles));
  // Recorded last, because SetVertices and SetTriangles above each clear the flag.
  mesh.m_extrusion = ExtrudedPolyline{std::move(profile), closed, height};
  mesh.m_hasExtrusion = true;
  return mesh;
}

}  // namespace Platform
