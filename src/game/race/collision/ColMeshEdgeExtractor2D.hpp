#pragma once
// The outline of a wall mesh as an ordered point list, for the level-editing pieces: the
// mesh's lowest ring of edges in its local XY plane, and the same points placed in the
// world by the owner's transform.

#include <map>
#include <memory>
#include <vector>

#include "game/race/collision/MeshEdgeLoop.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class ColMeshEdgeExtractor2D {
 public:
  struct Edge {
    Platform::Vector3 start;
    Platform::Vector3 end;
  };

  class MeshToEdgeColliderConversion {
   public:
    using Triangle = MeshEdgeLoop::Triangle;
    using Edge = MeshEdgeLoop::Edge;

    // Empty, with an error logged, for a missing mesh or one without an outline.
    static std::vector<Platform::Vector2> ConvertMeshToColliderPoints(const Platform::Mesh* mesh);

    static std::map<int, int> GetDuplicateVerts(const Platform::Mesh& mesh);
    static std::vector<Triangle> GetTriangles(const Platform::Mesh& mesh);
    static std::vector<Edge> GetLowestEdgeLoop(const Platform::Mesh& mesh);
    static std::vector<Edge> SortEdges(const std::vector<Edge>& edges, const Platform::Mesh& mesh);
    static std::vector<Platform::Vector2> ConvertEdgesToPositions(const std::vector<Edge>& edges,
                                                                  const Platform::Mesh& mesh);
  };

  std::shared_ptr<const Platform::Mesh> collisionMesh;
  std::vector<Platform::Vector2> colliderPoints;       // in the mesh's local XY plane
  std::vector<Platform::Vector2> worldColliderPoints;  // the same through owner's transform
  Platform::Ref<Platform::GameObject> owner;

  void ConvertMeshToCollider();
  // Without a live owner the world points are left as they were and an error is logged.
  void UpdateWorldColliderPoints();
};

}  // namespace SKV
