/*
 * Turns a wall mesh into an ordered outline in its local XY plane, then places a copy of it in the
 * world. The MeshEdgeLoop functions do the mesh work, and the wrappers here fix the variant they
 * run with. ConvertMeshToCollider has to run before UpdateWorldColliderPoints, which reads the
 * stored points; converting again does not refresh the world copy.
 */
#include "game/race/collision/ColMeshEdgeExtractor2D.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;
using Conversion = ColMeshEdgeExtractor2D::MeshToEdgeColliderConversion;
constexpr auto kVariant = MeshEdgeLoop::Variant::Extractor;

std::vector<Vector2> Conversion::ConvertMeshToColliderPoints(const Mesh* mesh) {
  if (!mesh) {
    Platform::Console::LogError("[MeshToEdgeColliderConversion] No mesh to take an outline from.");
    return {};
  }
  // The stages run from the inside out: pick the lowest loop, put its edges in order, then turn
  // them into positions.
  return ConvertEdgesToPositions(SortEdges(GetLowestEdgeLoop(*mesh), *mesh), *mesh);
}

std::map<int, int> Conversion::GetDuplicateVerts(const Mesh& mesh) {
  return MeshEdgeLoop::GetDuplicateVerts(mesh, kVariant);
}

std::vector<Conversion::Triangle> Conversion::GetTriangles(const Mesh& mesh) {
  return MeshEdgeLoop::GetTriangles(mesh, kVariant);
}

std::vector<Conversion::Edge> Conversion::GetLowestEdgeLoop(const Mesh& mesh) {
  return MeshEdgeLoop::GetLowestEdgeLoop(mesh, kVariant);
}

std::vector<Conversion::Edge> Conversion::SortEdges(const std::vector<Edge>& edges, const Mesh&) {
  return MeshEdgeLoop::SortEdges(edges, kVariant);
}

std::vector<Vector2> Conversion::ConvertEdgesToPositions(const std::vector<Edge>& edges, const Mesh& mesh) {
  return MeshEdgeLoop::ConvertEdgesToPositions(edges, mesh, kVariant);
}

void ColMeshEdgeExtractor2D::ConvertMeshToCollider() {
  // An empty result replaces the earlier points too, so a failed conversion clears the local
  // outline but leaves worldColliderPoints alone.
  colliderPoints = MeshToEdgeColliderConversion::ConvertMeshToColliderPoints(collisionMesh.get());
}

void ColMeshEdgeExtractor2D::UpdateWorldColliderPoints() {
  Platform::GameObject* object = owner.Get();
  if (!object) {
    Platform::Console::LogError(
        "[ColMeshEdgeExtractor2D] No owner to place the outline; world points unchanged.");
    return;
  }
  const Platform::Transform& transform = object->transform();
  std::vector<Vector2> world(colliderPoints.size());
  for (std::size_t i = 0; i < colliderPoints.size(); ++i) {
    // For an owner moved by (10, 5, 0) without turn or scale, the point (1, 2) becomes (11, 7);
    // world z is dropped.
    Vector3 p = transform.TransformPoint(Vector3(colliderPoints[i].x, colliderPoints[i].y, 0.0f));
    world[i] = Vector2(p.x, p.y);
  }
  worldColliderPoints = std::move(world);
}

}  // namespace SKV
