#pragma once
// TMPOutlineOverrideHandler: gives a text an outline colour from the colour palette. Texts
// of the same font material and outline colour share one outline material, made once.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit {

class TMPOutlineOverrideHandler : public Platform::Behaviour {
 public:
  static constexpr const char* kOutlineColor = "_OutlineColor";

  // --- editor settings ---
  std::string overrideOutlineColor;  // palette entry id

  void SetOutlineColor(Platform::Color colour);

  // The outline material of a font material in a colour, made (and kept) on first request.
  static std::shared_ptr<Platform::Material> OutlineMaterial(const std::shared_ptr<Platform::Material>& fontMaterial,
                                                             Platform::Color colour);
  static std::size_t cachedMaterialCount();

 protected:
  void Awake() override;

 private:
  Platform::Ref<Platform::UI::Text> text;
};

}  // namespace Tessarine::UIKit
