#pragma once
// The outline of a wall mesh: its lowest ring of edges, linked into a chain and read in
// the XY plane (z is the wall's height). Two variants of one algorithm share this code:
// the outline extractor's (ColMeshEdgeExtractor2D) and the older one of the edge shape
// (ColEdge2D), which differ in how they merge vertices, measure heights, pick the first
// edge, link the chain and close it (see Variant).
//
// A mesh without triangles, or with an index outside its vertices, has no outline: the
// functions log an error and answer with nothing.

#include <map>
#include <vector>

#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class MeshEdgeLoop {
 public:
  enum class Variant {
    // Vertices merge by XY position and whole-number height (heights rounded half to
    // even); the chain starts at an open end and links through either end of an edge.
    Extractor,
    // Vertices from index (triangle count) on merge into equal ones before it; raw
    // heights; the chain starts at the first edge, links only end-to-start or
    // start-to-end, and the first point closes the loop.
    EdgeShape,
  };

  struct Triangle {
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    friend bool operator==(const Triangle&, const Triangle&) = default;
  };
  // A directed edge between two mesh vertices.
  struct Edge {
    int v1 = 0;
    int v2 = 0;
    friend bool operator==(const Edge&, const Edge&) = default;
  };

  static constexpr const char* kUnlinkedError =
      "MeshToEdgeColliderConversion: Unable to process edge loop of mesh to find linked edges, collider data "
      "will be incomplete.";

  // Duplicate vertex index -> the index it stands for.
  static std::map<int, int> GetDuplicateVerts(const Platform::Mesh& mesh, Variant variant);
  // The index list in threes, duplicates replaced. Empty (with an error) when an index is
  // outside the vertices.
  static std::vector<Triangle> GetTriangles(const Platform::Mesh& mesh, Variant variant);
  // One edge per triangle, the lowest group of them by height, in encounter order.
  static std::vector<Edge> GetLowestEdgeLoop(const Platform::Mesh& mesh, Variant variant);
  // The edges as one chain; a set that does not link logs kUnlinkedError and gives the
  // part that was linked.
  static std::vector<Edge> SortEdges(const std::vector<Edge>& edges, Variant variant);
  static std::vector<Platform::Vector2> ConvertEdgesToPositions(const std::vector<Edge>& edges,
                                                                const Platform::Mesh& mesh, Variant variant);
  // The whole chain: lowest loop, sorted, as points.
  static std::vector<Platform::Vector2> ConvertMeshToColliderPoints(const Platform::Mesh& mesh,
                                                                    Variant variant);

 private:
  static float Height(const Platform::Mesh& mesh, int vertex, Variant variant);
};

}  // namespace SKV
