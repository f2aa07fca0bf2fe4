#pragma once
// Mesh: triangle geometry as plain data (vertices, triangle indices, optional normals,
// texture coordinates and vertex colours) with its local bounds. Colliders and renderers share one through
// std::shared_ptr; a collider takes its copy when the mesh is assigned, so later edits need
// a new assignment.
//
// A mesh made by ExtrudePolyline remembers the polyline it came from. The physics uses that
// record to collide with the wall in 2D; any edit of the vertices or triangles drops it.

#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

// A wall profile in the mesh's local space: points on the x-z plane, the wall rising from
// y = 0 to y = height.
struct ExtrudedPolyline {
  std::vector<Vector2> points;  // (x, z)
  bool closed = false;
  float height = 0.0f;
};

class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const noexcept { return m_vertices; }
  void SetVertices(std::vector<Vector3> vertices);
  // Three indices per triangle.
  const std::vector<int>& triangles() const noexcept { return m_triangles; }
  void SetTriangles(std::vector<int> triangles);
  const std::vector<Vector3>& normals() const noexcept { return m_normals; }
  void SetNormals(std::vector<Vector3> normals) { m_normals = std::move(normals); }
  // The first texture coordinates, one per vertex, or none.
  const std::vector<Vector2>& uv() const noexcept { return m_uv; }
  void SetUVs(std::vector<Vector2> uv) { m_uv = std::move(uv); }
  // One per vertex, or none.
  const std::vector<Color>& colors() const noexcept { return m_colors; }
  void SetColors(std::vector<Color> colors) { m_colors = std::move(colors); }

  int vertexCount() const noexcept { return static_cast<int>(m_vertices.size()); }
  int triangleCount() const noexcept { return static_cast<int>(m_triangles.size() / 3); }

  const Bounds& bounds() const noexcept { return m_bounds; }
  void RecalculateBounds();
  void Clear();

  // The polyline this mesh was extruded from, or null.
  const ExtrudedPolyline* extrusion() const noexcept { return m_hasExtrusion ? &m_extrusion : nullptr; }

  // A vertical wall along the polyline, from y = 0 up to `height`: one quad (two triangles)
  // per segment, closing the loop when asked. Points repeated back to back are merged; fewer
  // than two distinct points, a height that is not positive, or a point that is not finite
  // give an empty mesh and an error on the console.
  static Mesh ExtrudePolyline(std::span<const Vector2> points, float height, bool closed);

 private:
  std::vector<Vector3> m_vertices;
  std::vector<int> m_triangles;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<Color> m_colors;
  Bounds m_bounds;
  ExtrudedPolyline m_extrusion;
  bool m_hasExtrusion = false;
};

}  // namespace Platform
