/*
 * Turns a mesh into the triangle shape Bullet collides with. Vertices and indices are checked and
 * copied into flat arrays, the Bullet objects are built on top of those, and the result is shared
 * as read-only data, or null when the mesh cannot be used.
 */
#include "platform/engine/PhysicsMeshData.hpp"

#include <cmath>
#include <string>

#include "platform/engine/Console.hpp"
#include "platform/engine/Mesh.hpp"

namespace Platform {

std::shared_ptr<const PhysicsMeshData> PhysicsMeshData::Bake(const Mesh& mesh) {
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  auto data = std::make_shared<PhysicsMeshData>();
  data->vertices.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) {
    // One bad vertex rejects the whole mesh, since a NaN would spoil the boxes of the tree built
    // below.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Console::LogError("MeshCollider: mesh '" + mesh.name +
                        "' has a vertex that is not finite; it is not used");
      return nullptr;
    }
    data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
  }
  const int vertexCount = static_cast<int>(vertices.size());
  std::size_t dropped = 0;
  // Leftover indices are ignored without being counted: 7 indices give triangles at 0 and 3, and
  // index 6 is unused.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++dropped;
      continue;
    }
    data->indices.insert(data->indices.end(), {a, b, c});
  }
  if (dropped > 0)
    Console::LogError("MeshCollider: mesh '" + mesh.name + "' has " + std::to_string(dropped) +
                      " triangles with indices outside its vertices; they are left out");
  if (data->indices.empty()) {
    Console::LogError("MeshCollider: mesh '" + mesh.name + "' has no triangles to collide with");
    return nullptr;
  }
  // Bullet keeps pointers into both vectors instead of copying them, so neither may be resized
  // after this, and they must live as long as the shape.
  data->arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      vertexCount, data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, true);
  data->shape->setMargin(0.0f);
  data->localBounds = mesh.bounds();
  if (const ExtrudedPolyline* wall = mesh.extrusion())
    data->wall.emplace(wall->points, wall->closed, wall->height);
  return data;
}

}  // namespace Platform
