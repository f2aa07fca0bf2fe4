/*
 * Fills two sample polygons at start and draws both as blue gizmo meshes. The convex one is cut
 * into triangles by a general fan, the concave one by a fixed index list, and both go through the
 * same mesh builder. A new mesh is built on each draw, so edited points show at once.
 */
#include "game/race/devtools/DrawShapes.hpp"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

// Shared by all instances; the five points are all zero until a Start has run.
std::array<Vector3, 5> DrawShapes::convexVerts{};

namespace {

const Platform::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

std::shared_ptr<Platform::Mesh> MakeMesh(std::span<const Vector3> verts, std::vector<int> triangles) {
  auto mesh = std::make_shared<Platform::Mesh>();
  mesh->SetVertices(std::vector<Vector3>(verts.begin(), verts.end()));
  mesh->SetTriangles(std::move(triangles));
  // One normal per vertex, all along +y whatever way the polygon faces.
  mesh->SetNormals(std::vector<Vector3>(verts.size(), Vector3(0.0f, 1.0f, 0.0f)));
  return mesh;
}

}  // namespace

void DrawShapes::Start() {
  convexVerts = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1.5f, 1, 0), Vector3(0.5f, 2, 0),
                 Vector3(-0.5f, 1, 0)};
  // The last point repeats the first, so indices 0 and 7 below name the same corner.
  concaveVerts = {Vector3(0, 0, 0),        Vector3(1, 1, 0),     Vector3(1, 0.5f, 0), Vector3(0.5f, 0.5f, 0),
                  Vector3(0.5f, -0.5f, 0), Vector3(1, -0.5f, 0), Vector3(1, -1, 0),   Vector3(0, 0, 0)};
}

void DrawShapes::DrawConvex(std::span<const Vector3> verts) {
  if (verts.size() < 3) {
    Platform::Console::LogError(
        "Vertices not properly initialized. At least 3 vertices are required for a convex shape.");
    Platform::Console::Log("Size " + std::to_string(verts.size()));
    Platform::Console::Log("Size " + std::to_string(4));
    return;
  }
  std::vector<int> triangles;
  // Each triangle joins point 0 to the next edge, so n points give n - 2 triangles: five give
  // (0,1,2), (0,2,3) and (0,3,4). A fan like this fits convex outlines only.
  for (int i = 0; i + 2 < static_cast<int>(verts.size()); ++i)
    triangles.insert(triangles.end(), {0, i + 1, i + 2});
  Platform::Gizmos::SetColor(kBlue);
  Platform::Gizmos::DrawMesh(MakeMesh(verts, std::move(triangles)),
                             transform().position() + Vector3(10, 0, 0), transform().rotation(),
                             transform().localScale() * 10.0f);
}

void DrawShapes::DrawConcave() {
  if (concaveVerts.size() < 3) {
    Platform::Console::LogError(
        "Vertices not properly initialized. At least 3 vertices are required for a concave shape.");
    return;
  }
  Platform::Gizmos::SetColor(kBlue);
  // The indices are written for the eight points set in Start and reach up to 7; a change to the
  // number or order of the points needs a new list.
  Platform::Gizmos::DrawMesh(MakeMesh(concaveVerts, {0, 1, 3, 1, 2, 3, 3, 4, 7, 4, 5, 7, 5, 6, 7}),
                             transform().position(), transform().rotation(), transform().localScale());
}

void DrawShapes::OnDrawGizmos() {
  DrawConvex(convexVerts);
  DrawConcave();
}

}  // namespace SKV
