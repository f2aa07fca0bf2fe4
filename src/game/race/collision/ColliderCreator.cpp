/*
 * Finds a mesh's outline by cancelling the edges that triangles share, and stores each closed loop
 * it walks as one path of a PolygonCollider2D. Start prepares an empty collider and hands the mesh
 * to BuildPaths. That sends the triangle edges through EdgeTable, turns the survivors into a map
 * from vertex to successor and follows it from vertex 0. The collider is written only once a loop
 * has closed, so an error leaves the earlier loops in place.
 */
#include "game/race/collision/ColliderCreator.hpp"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/physics2d/PolygonCollider2D.hpp"

namespace SKV {

using Platform::Vector2;

namespace {

// The boundary edges keyed by "low:high", enumerated the way the editor's hash dictionary
// does: in insertion order, except that an entry added after removals takes the slot of
// the most recently removed one. The walk's start for a vertex with two boundary edges
// depends on that order.
class EdgeTable {
 public:
  // A second call with the same key removes the edge, and a third would bring it back. For
  // triangles (0,1,2) and (0,2,3), 0:2 goes in and out, 2:3 takes over its slot 2, and the order
  // is 0-1, 1-2, 2-3, 3-0.
  void Toggle(const std::string& key, std::pair<int, int> edge) {
    if (auto found = m_index.find(key); found != m_index.end()) {
      m_slots[found->second].used = false;
      m_free.push_back(found->second);
      m_index.erase(found);
      return;
    }
    std::size_t slot;
    if (!m_free.empty()) {
      slot = m_free.back();
      m_free.pop_back();
      m_slots[slot] = {edge, true};
    } else {
      slot = m_slots.size();
      m_slots.push_back({edge, true});
    }
    m_index.emplace(key, slot);
  }

  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : m_slots)
      if (slot.used) visit(slot.edge);
  }

 private:
  struct Slot {
    std::pair<int, int> edge;
    bool used = false;
  };
  std::vector<Slot> m_slots;
  std::vector<std::size_t> m_free;
  std::unordered_map<std::string, std::size_t> m_index;
};

std::string MeshName(const Platform::Mesh& mesh) {
  return mesh.name.empty() ? std::string("(unnamed)") : mesh.name;
}

}  // namespace

void ColliderCreator::Start() {
  if (GetComponent<Platform::PolygonCollider2D>()) return;
  auto* filter = GetComponent<Platform::MeshFilter>();
  if (!filter) return;
  auto& collider = gameObject().AddComponent<Platform::PolygonCollider2D>();
  // BuildPaths appends after the present count, so the new collider has to start from zero.
  collider.SetPathCount(0);
  if (!filter->sharedMesh()) {
    Platform::Console::LogError("[ColliderCreator] The mesh filter has no mesh; the collider has no paths.",
                                this);
    return;
  }
  BuildPaths(*filter->sharedMesh(), collider);
}

void ColliderCreator::BuildPaths(const Platform::Mesh& mesh, Platform::PolygonCollider2D& collider) {
  const std::vector<int>& triangles = mesh.triangles();
  const std::vector<Platform::Vector3>& vertices = mesh.vertices();
  // The walk indexes vertices unchecked, so a bad index must stop the build here.
  for (int index : triangles)
    if (index < 0 || index >= mesh.vertexCount()) {
      Platform::Console::LogError("[ColliderCreator] Mesh " + MeshName(mesh) +
                                  " has a triangle index outside its vertices; no paths added.");
      return;
    }

  EdgeTable edges;
  auto add = [&edges](int a, int b) {
    int low = a < b ? a : b, high = a < b ? b : a;
    // The key ignores direction so that neighbouring triangles meet on it; the stored pair keeps
    // the winding, which gives the walk its direction.
    edges.Toggle(std::to_string(low) + ":" + std::to_string(high), {a, b});
  };
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    add(a, b);
    add(b, c);
    add(c, a);
  }
  std::unordered_map<int, int> next;
  // emplace keeps the first edge for a start vertex and drops later ones, which is why the
  // enumeration order matters.
  edges.ForEach([&next](std::pair<int, int> edge) { next.emplace(edge.first, edge.second); });

  if (!next.contains(0)) {
    Platform::Console::LogError("[ColliderCreator] Vertex 0 of mesh " + MeshName(mesh) +
                                " is not on its boundary; no paths added.");
    return;
  }
  // A walk longer than the boundary is a loop that never comes back to its start (a
  // boundary through a vertex twice).
  const std::size_t longest = next.size();
  int start = 0;
  int highest = 0;
  std::vector<Vector2> path;
  while (next.contains(start)) {
    path.clear();
    int v = start;
    do {
      Platform::Vector3 p = vertices[static_cast<std::size_t>(v)];
      path.emplace_back(p.x, p.y);
      auto found = next.find(v);
      if (found == next.end() || path.size() > longest) {
        Platform::Console::LogError("[ColliderCreator] The boundary of mesh " + MeshName(mesh) +
                                    " does not close from vertex " + std::to_string(start) +
                                    "; no further paths added.");
        return;
      }
      v = found->second;
      if (v > highest) highest = v;
    } while (v != start);
    collider.SetPathCount(collider.pathCount() + 1);
    collider.SetPath(collider.pathCount() - 1, path);
    // Every closed loop contains its start, so highest rises each time and the search ends. After
    // a loop over 0 to 3 it tries 4.
    start = highest + 1;
  }
}

}  // namespace SKV
