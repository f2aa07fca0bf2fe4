/*
 * Turns a mesh into the data its colliders use: checked vertices and indices, a Bullet triangle
 * shape over them, and a wall profile when the mesh is an extrusion. Bake makes a new copy each
 * time, while BakeShared first looks in a process-wide cache, by hash and then by the full content
 * bytes. The cache holds weak references, so a bake lives as long as its users do. Bullet's
 * triangle tree is left out of the bake and built on the first call to Triangles.
 */
#include "platform/engine/physics/world/PhysicsMeshData.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/rendering/Mesh.hpp"

namespace Platform {

namespace {

// What a bake reads from a mesh, kept as bytes so two meshes share an entry only when every
// bit of their content is the same (0 and -0 differ, as they may bake differently).
struct MeshContent {
  static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector2) == 2 * sizeof(float),
                "mesh content is compared as bytes: no padding may take part");
  std::vector<std::byte> bytes;

  // With 8-byte sizes and 1-byte flags, a mesh of one triangle and no wall reserves 36 + 12 + 54 =
  // 102 bytes and fills 89; the wall's fixed fields are reserved regardless. Anything new that a
  // bake reads must be added here, or meshes differing in it would share an entry.
  explicit MeshContent(const Mesh& mesh) {
    const ExtrudedPolyline* wall = mesh.extrusion();
    // Sized up front: a track's wall runs to tens of kilobytes, and every device looks it up.
    bytes.reserve(mesh.vertices().size() * sizeof(Vector3) + mesh.triangles().size() * sizeof(int) +
                  (wall ? wall->points.size() * sizeof(Vector2) : 0) + kFixedSize);
    Append(mesh.vertices().data(), mesh.vertices().size() * sizeof(Vector3));
    AppendValue(mesh.vertices().size());
    Append(mesh.triangles().data(), mesh.triangles().size() * sizeof(int));
    AppendValue(mesh.triangles().size());
    AppendValue(mesh.bounds().center);
    AppendValue(mesh.bounds().extents);
    AppendValue(wall != nullptr);
    if (wall) {
      Append(wall->points.data(), wall->points.size() * sizeof(Vector2));
      AppendValue(wall->points.size());
      AppendValue(wall->closed);
      AppendValue(wall->height);
    }
  }
  std::size_t Hash() const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Sizes are compared first, since memcmp reads this many bytes from both.
  bool operator==(const MeshContent& other) const {
    return bytes.size() == other.bytes.size() && std::memcmp(bytes.data(), other.bytes.data(), bytes.size()) == 0;
  }

 private:
  // The sizes, bounds and flags appended beside the arrays.
  static constexpr std::size_t kFixedSize = 3 * sizeof(std::size_t) + 2 * sizeof(Vector3) + 2 * sizeof(bool) + sizeof(float);

  void Append(const void* data, std::size_t size) {
    const auto* from = static_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), from, from + size);
  }
  // Copies the value's raw bytes, so T must have no padding, whose stray contents would make equal
  // meshes differ.
  template <typename T>
  void AppendValue(const T& value) {
    Append(&value, sizeof value);
  }
};

struct SharedBake {
  MeshContent content;
  // Weak, so the cache never keeps a bake alive; an expired entry stays until the next
  // DropExpired.
  std::weak_ptr<const PhysicsMeshData> data;
};

struct BakeCache {
  std::mutex mutex;
  // A multimap, because different contents can share a hash.
  std::unordered_multimap<std::size_t, SharedBake> entries;

  // The caller must hold the mutex.
  void DropExpired() {
    for (auto it = entries.begin(); it != entries.end();)
      it = it->second.data.expired() ? entries.erase(it) : std::next(it);
  }
};

BakeCache& Cache() {
  static BakeCache cache;
  return cache;
}

// Bake with a note of whether anything was reported, since a reported bake is not shared.
std::shared_ptr<const PhysicsMeshData> BakeReporting(const Mesh& mesh, bool& reported);

}  // namespace

std::shared_ptr<const PhysicsMeshData> PhysicsMeshData::Bake(const Mesh& mesh) {
  bool reported = false;
  return BakeReporting(mesh, reported);
}

// An entry whose bake has expired does not count as found, and the mesh is baked anew.
std::shared_ptr<const PhysicsMeshData> PhysicsMeshData::BakeShared(const Mesh& mesh) {
  MeshContent content(mesh);
  const std::size_t hash = content.Hash();
  BakeCache& cache = Cache();
  {
    std::lock_guard lock(cache.mutex);
    auto [first, last] = cache.entries.equal_range(hash);
    for (auto it = first; it != last; ++it)
      if (it->second.content == content)
        if (auto data = it->second.data.lock()) return data;
  }
  // Baked outside the lock: two callers racing on one mesh may both bake, and the later one
  // is kept; each gets a whole, correct bake.
  bool reported = false;
  std::shared_ptr<const PhysicsMeshData> data = BakeReporting(mesh, reported);
  // A failed or reported bake stays out of the cache, so the next caller with the same mesh gets
  // its own error message.
  if (!data || reported) return data;
  std::lock_guard lock(cache.mutex);
  cache.DropExpired();
  cache.entries.emplace(hash, SharedBake{std::move(content), data});
  return data;
}

btBvhTriangleMeshShape& PhysicsMeshData::Triangles() const {
  // Callers arriving during the build wait for it, and later ones pass straight through, so
  // concurrent queries see a finished tree.
  std::call_once(m_treeBuilt, [this] { shape->buildOptimizedBvh(); });
  return *shape;
}

namespace {

std::shared_ptr<const PhysicsMeshData> BakeReporting(const Mesh& mesh, bool& reported) {
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  auto data = std::make_shared<PhysicsMeshData>();
  data->vertices.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) {
    // One such vertex rejects the whole mesh, even if no triangle uses it.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      Console::LogError("MeshCollider: mesh '" + mesh.name +
                        "' has a vertex that is not finite; it is not used");
      return nullptr;
    }
    data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
  }
  const int vertexCount = static_cast<int>(vertices.size());
  std::size_t dropped = 0;
  // Leftover indices that make no full triangle are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // With 4 vertices the valid indices are 0 to 3; a triangle naming 4 is dropped whole, as
    // Bullet would read past the array.
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++dropped;
      continue;
    }
    data->indices.insert(data->indices.end(), {a, b, c});
  }
  if (dropped > 0) {
    reported = true;
    Console::LogError("MeshCollider: mesh '" + mesh.name + "' has " + std::to_string(dropped) +
                      " triangles with indices outside its vertices; they are left out");
  }
  // Reached by an empty mesh and by one whose triangles were all dropped.
  if (data->indices.empty()) {
    Console::LogError("MeshCollider: mesh '" + mesh.name + "' has no triangles to collide with");
    return nullptr;
  }
  // Bullet keeps pointers into these arrays rather than copies, so both must be complete by now
  // and must not grow or move while the shape lives.
  data->arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
      vertexCount, data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, /*buildBvh=*/false);
  data->shape->setMargin(0.0f);
  // Taken from the mesh as it stands, not measured again from the triangles that were kept.
  data->localBounds = mesh.bounds();
  if (const ExtrudedPolyline* wall = mesh.extrusion())
    data->wall.emplace(wall->points, wall->closed, wall->height);
  return data;
}

}  // namespace

}  // namespace Platform
