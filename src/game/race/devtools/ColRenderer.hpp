#pragma once
// The editor's red preview of the 2D collision shapes on the direct children of an
// object, built once when it starts.

#include <memory>
#include <string_view>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Mesh.hpp"

namespace SKV {

class ColRenderer final : public Platform::Behaviour {
 public:
  static constexpr std::string_view kShaderName = "Sprites/Diffuse";
  static constexpr float kPreviewDepth = 200.0f;

  std::shared_ptr<Platform::Mesh> mesh;

 protected:
  void Start() override;
};

}  // namespace SKV
