/*
 * Builds one flat red mesh from the collision shapes on the object's direct children. Start adds
 * the renderer and filter, lets each shape write its corners into one shared list, moves that list
 * relative to the object and hands it to the mesh. Shapes that move or change later do not alter
 * the preview.
 */
#include "game/race/devtools/ColRenderer.hpp"

#include <string>
#include <vector>

#include "game/race/collision/ColliderDefault.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void ColRenderer::Start() {
  mesh = std::make_shared<Platform::Mesh>();
  mesh->name = "Collision preview";
  std::shared_ptr<Platform::Shader> shader = Platform::Shader::Find(kShaderName);
  // The engine's sprite shader, declared on first use in this stand-in.
  if (!shader) shader = Platform::Shader::Create(std::string(kShaderName), {"_MainTex", "_Color"});
  gameObject().AddComponent<Platform::MeshRenderer>().SetSharedMaterial(
      std::make_shared<Platform::Material>(shader));
  auto& filter = gameObject().AddComponent<Platform::MeshFilter>();

  std::vector<Vector3> vertices;
  const Platform::Transform& root = transform();
  // Children without a collision shape are skipped, and a shape on this object itself is not
  // looked for.
  for (int i = 0; i < root.childCount(); ++i)
    if (auto* shape = root.GetChild(i).GetComponent<ColliderDefault>()) shape->GenerateMesh(vertices);

  const Vector3 origin = root.position();
  std::vector<int> triangles(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = Vector3(vertices[i].x - origin.x, vertices[i].y - origin.y, kPreviewDepth);
    // Vertices are not shared between triangles: each run of three in the list is one triangle, so
    // the indices simply count up.
    triangles[i] = static_cast<int>(i);
  }
  // Sized before the vertices are moved into the mesh below, as the list's size cannot be relied
  // on after that.
  std::vector<Platform::Color> colors(vertices.size(), Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetColors(std::move(colors));
  filter.SetSharedMesh(mesh);
}

}  // namespace SKV
