/*
 * Start gives the filter its own mesh and paints it; after that, ChangeColours repaints on demand
 * and Update does so while editMode is on.
 */
#include "game/presentation/effects/ShadeMaterialVertices.hpp"

#include <algorithm>
#include <memory>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

void ShadeMaterialVertices::Start() {
  if (!meshFilter) meshFilter = gameObject().GetComponent<Platform::MeshFilter>();
  Platform::MeshFilter* filter = meshFilter.Get();
  if (!filter || !filter->sharedMesh()) return;
  // The copy must be in place before Paint, which writes to whatever mesh the filter holds.
  filter->SetSharedMesh(std::make_shared<Platform::Mesh>(*filter->sharedMesh()));
  Paint();
}

void ShadeMaterialVertices::Update() {
  if (editMode) Paint();
}

void ShadeMaterialVertices::ChangeColours(Platform::Color a, Platform::Color b) {
  colorA = a;
  colorB = b;
  Paint();
}

void ShadeMaterialVertices::Paint() {
  Platform::MeshFilter* filter = meshFilter.Get();
  Platform::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
  if (!mesh) return;
  std::vector<Platform::Color> colours = mesh->colors();
  colours.resize(mesh->vertices().size(), Platform::Color::white);
  const std::size_t painted = std::min(mesh->uv().size(), colours.size());
  for (std::size_t i = 0; i < painted; ++i) {
    const Platform::Vector2 uv = mesh->uv()[i];
    // With offset 0, a vertex at (0.25, 0.5) lies 0.75 of the way to colorB; where u + v passes 1
    // the ramp stays flat at colorB.
    const float x = Platform::Mathf::Clamp01(offset + uv.x + uv.y);
    colours[i] = colorA + (colorB - colorA) * x;
  }
  mesh->SetColors(std::move(colours));
}

}  // namespace SKV
