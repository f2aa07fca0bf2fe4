/*
 * Reduces a wall mesh to a 2D outline in steps without shared state: merge equal vertices, take
 * one edge per triangle, keep the lowest group, link it into a chain and read off the XY points.
 * ConvertMeshToColliderPoints runs the steps, each on the result of the one before. The same
 * variant has to go through all of them, since the merging, height and linking rules belong
 * together. An empty result stays empty through the later steps.
 */
#include "game/race/collision/MeshEdgeLoop.hpp"

#include <cstddef>
#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;

namespace {

bool Shares(const MeshEdgeLoop::Edge& a, const MeshEdgeLoop::Edge& b) {
  return a.v1 == b.v1 || a.v1 == b.v2 || a.v2 == b.v1 || a.v2 == b.v2;
}

bool SameXY(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < Vector3::kEpsilon * Vector3::kEpsilon;
}

std::string MeshName(const Mesh& mesh) { return mesh.name.empty() ? std::string("(unnamed)") : mesh.name; }

}  // namespace

float MeshEdgeLoop::Height(const Mesh& mesh, int vertex, Variant variant) {
  float z = mesh.vertices()[static_cast<std::size_t>(vertex)].z;
  // Rounding gives nearby heights the same number, 1.8 and 2.3 both 2, so that exact comparison
  // and the map keys agree.
  return variant == Variant::Extractor ? Mathf::Round(z) : z;
}

std::map<int, int> MeshEdgeLoop::GetDuplicateVerts(const Mesh& mesh, Variant variant) {
  std::map<int, int> duplicates;
  const std::vector<Vector3>& vertices = mesh.vertices();
  const int count = mesh.vertexCount();
  if (variant == Variant::Extractor) {
    for (int k = 0; k < count; ++k) {
      // A merged vertex must not become a target itself. With 0, 4 and 7 equal, 4 and 7 map to 0;
      // without this test, 4 would then map 0 back to 4.
      if (duplicates.contains(k)) continue;
      const float height = Height(mesh, k, variant);
      for (int j = 0; j < count; ++j) {
        if (j == k) continue;
        if (SameXY(vertices[static_cast<std::size_t>(j)], vertices[static_cast<std::size_t>(k)]) &&
            Height(mesh, j, variant) == height)
          duplicates[j] = k;
      }
    }
    return duplicates;
  }
  // The older rule compares against the first (triangle count) vertices only.
  if (mesh.triangles().size() < 3) return duplicates;
  // With 4 triangles and 12 vertices, 4 to 11 are compared with 0 to 3. Vertices below firstKept
  // are never keys here, so one lookup resolves a duplicate.
  const int firstKept = Mathf::Min(mesh.triangleCount(), count);
  for (int k = firstKept; k < count; ++k)
    for (int i = 0; i < firstKept; ++i)
      if (vertices[static_cast<std::size_t>(k)] == vertices[static_cast<std::size_t>(i)]) {
        duplicates[k] = i;
        break;
      }
  return duplicates;
}

std::vector<MeshEdgeLoop::Triangle> MeshEdgeLoop::GetTriangles(const Mesh& mesh, Variant variant) {
  const std::vector<int>& indices = mesh.triangles();
  for (int index : indices)
    if (index < 0 || index >= mesh.vertexCount()) {
      Platform::Console::LogError("[MeshToEdgeColliderConversion] Mesh " + MeshName(mesh) +
                                  " has a triangle index outside its vertices; no outline.");
      return {};
    }
  const std::map<int, int> duplicates = GetDuplicateVerts(mesh, variant);
  auto kept = [&duplicates](int index) {
    auto found = duplicates.find(index);
    return found == duplicates.end() ? index : found->second;
  };
  std::vector<Triangle> triangles;
  triangles.reserve(indices.size() / 3);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    triangles.push_back({kept(indices[i]), kept(indices[i + 1]), kept(indices[i + 2])});
  return triangles;
}

std::vector<MeshEdgeLoop::Edge> MeshEdgeLoop::GetLowestEdgeLoop(const Mesh& mesh, Variant variant) {
  // The map is ordered by height, so begin() is the lowest group.
  std::map<float, std::vector<Edge>> byHeight;
  for (const Triangle& t : GetTriangles(mesh, variant)) {
    float za = Height(mesh, t.v1, variant);
    float zb = Height(mesh, t.v2, variant);
    float zc = Height(mesh, t.v3, variant);
    // The first pair at equal height is the triangle's edge; v1-v3 is the untested remainder.
    // Heights 0, 5, 0 give v1-v3 under 0, while 0, 5, 5 give v2-v3 under 5, outside the lowest
    // group.
    if (Mathf::Approximately(zb, za))
      byHeight[za].push_back({t.v1, t.v2});
    else if (Mathf::Approximately(zc, zb))
      byHeight[zb].push_back({t.v2, t.v3});
    else
      byHeight[zc].push_back({t.v1, t.v3});
  }
  if (byHeight.empty()) {
    Platform::Console::LogError("[MeshToEdgeColliderConversion] Mesh " + MeshName(mesh) +
                                " has no triangles; no outline.");
    return {};
  }
  return byHeight.begin()->second;
}

std::vector<MeshEdgeLoop::Edge> MeshEdgeLoop::SortEdges(const std::vector<Edge>& edges, Variant variant) {
  if (edges.empty()) return {};
  // Stays 0 for a simple closed ring, where each edge meets two others. For {1,2}, {0,1}, {2,3}
  // the extractor picks 1, since {0,1} meets only {1,2}.
  std::size_t start = 0;
  if (variant == Variant::Extractor && edges.size() >= 2) {
    // An open end of the chain: an edge that meets exactly one other.
    for (std::size_t i = 0; i < edges.size(); ++i) {
      int neighbours = 0;
      for (std::size_t j = 0; j < edges.size(); ++j)
        if (j != i && Shares(edges[i], edges[j])) ++neighbours;
      if (neighbours == 1) {
        start = i;
        break;
      }
    }
  }
  std::vector<Edge> result{edges[start]};
  std::vector<Edge> remaining;
  // The early return for an empty list keeps size() - 1 from wrapping.
  remaining.reserve(edges.size() - 1);
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (i != start) remaining.push_back(edges[i]);
  Edge current = edges[start];
  while (result.size() < edges.size()) {
    if (remaining.size() == 1) {
      result.push_back(remaining.front());
      break;
    }
    if (remaining.empty()) {
      Platform::Console::LogError(kUnlinkedError);
      break;
    }
    bool linked = false;
    // The edge that slides into a removed slot waits for the next pass.
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      if (!Shares(remaining[i], current)) continue;
      // current moves on within the pass, so one pass can link several edges.
      current = remaining[i];
      result.push_back(current);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      linked = true;
    }
    // A pass without a link would repeat for ever, so it ends the chain.
    if (!linked) {
      Platform::Console::LogError(kUnlinkedError);
      break;
    }
  }
  return result;
}

std::vector<Vector2> MeshEdgeLoop::ConvertEdgesToPositions(const std::vector<Edge>& edges, const Mesh& mesh,
                                                           Variant variant) {
  std::vector<Vector2> points;
  if (edges.empty()) return points;
  const std::vector<Vector3>& vertices = mesh.vertices();
  auto at = [&vertices](int index) {
    Vector3 v = vertices[static_cast<std::size_t>(index)];
    return Vector2(v.x, v.y);
  };
  // Two points for the first edge, at most one for each further edge, and the closing point.
  points.reserve(edges.size() + 2);
  const Edge& first = edges.front();
  bool startsAtEnd = false;  // a later edge starts where the first one ends
  bool endsAtStart = false;  // a later edge, not starting there, ends where the first one starts
  if (edges.size() >= 2) {
    for (std::size_t i = 1; i < edges.size(); ++i) {
      if (edges[i].v1 == first.v2)
        startsAtEnd = true;
      else if (edges[i].v2 == first.v1)
        endsAtStart = true;
    }
  }
  // The chain may run against the first edge: {1,2} then {0,1} is read 2, 1, 0. In an evenly wound
  // ring both flags are set and the edge keeps its own direction.
  if (endsAtStart && !startsAtEnd) {
    points.push_back(at(first.v2));
    points.push_back(at(first.v1));
  } else {
    points.push_back(at(first.v1));
    points.push_back(at(first.v2));
  }
  Edge current = first;
  std::size_t last = 0;
  const bool allRules = variant == Variant::Extractor;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (i == last) continue;
    const Edge& e = edges[i];
    int emitted;
    // The emitted point is the end of e that does not touch current. The extractor also links
    // edges that point at each other: {0,1} then {2,1} emits 2. An edge that fits no rule adds no
    // point and leaves current as it is.
    if (current.v2 == e.v1)
      emitted = e.v2;
    else if (current.v1 == e.v2)
      emitted = e.v1;
    else if (allRules && current.v1 == e.v1)
      emitted = e.v2;
    else if (allRules && current.v2 == e.v2)
      emitted = e.v1;
    else
      continue;
    points.push_back(at(emitted));
    current = e;
    last = i;
  }
  if (variant == Variant::EdgeShape) points.push_back(points.front());
  return points;
}

std::vector<Vector2> MeshEdgeLoop::ConvertMeshToColliderPoints(const Mesh& mesh, Variant variant) {
  return ConvertEdgesToPositions(SortEdges(GetLowestEdgeLoop(mesh, variant), variant), mesh, variant);
}

}  // namespace SKV
