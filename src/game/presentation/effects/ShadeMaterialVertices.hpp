#pragma once
// Paints a mesh's vertex colours as a two-colour ramp over its texture coordinates, on a
// private copy of the mesh so the shared one stays as it was.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/MeshFilter.hpp"

namespace SKV {

class ShadeMaterialVertices final : public Platform::Behaviour {
 public:
  // Repaints every frame, for tuning the colours by hand.
  bool editMode = false;
  Platform::Ref<Platform::MeshFilter> meshFilter;
  Platform::Color colorA{0.0f, 0.0f, 0.0f, 1.0f};
  Platform::Color colorB{1.0f, 1.0f, 1.0f, 1.0f};
  float offset = 0.0f;

  void ChangeColours(Platform::Color a, Platform::Color b);
  // A vertex at (u, v) takes A + (B - A) x clamp01(offset + u + v); vertices without
  // coordinates keep their colour.
  void Paint();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
