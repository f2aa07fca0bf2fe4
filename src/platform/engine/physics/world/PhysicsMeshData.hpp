#pragma once
// A mesh as the physics keeps it once a MeshCollider takes it: its own copy of the
// triangles, Bullet's bounding-volume tree over them, and, for a wall extruded from a
// polyline, the 2D profile the wall path sweeps against. Shared by the bodies that use it.
//
// The tree is built at the first query that reads the triangles: a track's walls are swept
// through their profile, and building its meshes' trees took two thirds of what a lap takes.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

namespace Platform {

class Mesh;

struct PhysicsMeshData {
  // Null, with an error on the console, for a mesh without a usable triangle.
  static std::shared_ptr<const PhysicsMeshData> Bake(const Mesh& mesh);
  // The same, shared process-wide with every other caller whose mesh has exactly the same
  // content (vertices, triangles, bounds, wall profile; the name does not count), for as long
  // as one of them holds it: devices in one process loading one track bake its walls once.
  // The data is read-only once baked. A mesh the bake reports a problem with is baked again
  // on every call, so each caller sees the report.
  static std::shared_ptr<const PhysicsMeshData> BakeShared(const Mesh& mesh);

  PhysicsMeshData() = default;
  PhysicsMeshData(const PhysicsMeshData&) = delete;
  PhysicsMeshData& operator=(const PhysicsMeshData&) = delete;

  std::vector<btScalar> vertices;  // x, y, z per vertex
  std::vector<int> indices;        // three per triangle
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  // Its tree may not be built yet: ask Triangles() before reading the triangles through it.
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  Bounds localBounds;
  std::optional<WallProfile> wall;

  // The shape with its tree built. Safe from any thread: bakes are shared across devices.
  btBvhTriangleMeshShape& Triangles() const;

 private:
  mutable std::once_flag m_treeBuilt;
};

}  // namespace Platform
