#pragma once
// Faux3DNormalHandler: hands a lit interface material the normal map that travels with an
// image's picture (its first secondary texture).

#include <array>
#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Tessarine::UIKit {

class Faux3DNormalHandler : public Platform::Behaviour {
 public:
  static constexpr const char* kNormalMap = "_NormalMap";

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> myImage;
  std::shared_ptr<Platform::Material> uiMaterial;

 protected:
  void Start() override;

 private:
  std::array<Platform::SecondarySpriteTexture, 1> secondaryTextures;
};

}  // namespace Tessarine::UIKit
