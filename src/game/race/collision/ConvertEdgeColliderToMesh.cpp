/*
 * Lays the collider's n points out twice, at depth 0 and at zOffset, and joins them into one mesh
 * that the filter and the mesh collider share.
 */
#include "game/race/collision/ConvertEdgeColliderToMesh.hpp"

#include <memory>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/rendering/Mesh.hpp"

namespace SKV {

using Platform::Vector2;
using Platform::Vector3;

void ConvertEdgeColliderToMesh::GenerateMesh() {
  Platform::EdgeCollider2D* edges = edgeCollider.Get();
  if (!edges) {
    Platform::Console::LogError("[ConvertEdgeColliderToMesh] No edge collider to build the wall from.", this);
    return;
  }
  const std::vector<Vector2>& p = edges->points();
  const int n = static_cast<int>(p.size());
  Vector3 source = edges->transform().position();
  transform().SetPosition(Vector3(source.x, 0.0f, source.y));

  std::vector<Vector3> vertices(static_cast<std::size_t>(2 * n));
  std::vector<Vector3> normals(static_cast<std::size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    vertices[static_cast<std::size_t>(i)] = Vector3(p[i].x, p[i].y, 0.0f);
    // The far copy of point i sits at n + i; the index arithmetic below depends on this layout.
    vertices[static_cast<std::size_t>(n + i)] = Vector3(p[i].x, p[i].y, zOffset);
    normals[static_cast<std::size_t>(i)] = Vector3(0.0f, 0.0f, -1.0f);
    normals[static_cast<std::size_t>(n + i)] = Vector3(0.0f, 0.0f, 1.0f);
  }
  std::vector<int> triangles;
  // Each segment takes four triangles, 12 indices. With no points 12 * (n - 1) is negative and
  // would become a huge size, hence the guard.
  if (n >= 2) triangles.reserve(static_cast<std::size_t>(12 * (n - 1)));
  for (int s = 0; s + 1 < n; ++s) {
    int a = s, b = n + s, c = s + 1, d = n + s + 1;
    // With three points the first segment has a=0, b=3, c=1, d=4: two triangles, then the same two
    // reversed.
    triangles.insert(triangles.end(), {a, b, c, c, b, d, c, b, a, d, b, c});
  }
  auto mesh = std::make_shared<Platform::Mesh>();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetNormals(std::move(normals));
  mesh->RecalculateBounds();
  if (Platform::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(mesh);
  if (Platform::MeshCollider* collider = meshCollider.Get()) collider->SetSharedMesh(mesh);
}

}  // namespace SKV
