#pragma once
// SoftMaskable: the soft-mask package's component on an element under a soft mask: how the
// element shows against each of the four mask layers (inside only, outside only, or
// unmasked). Nothing is drawn headless; the settings are kept.

#include <array>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

AERORIG_ENUM(SpriteMaskInteraction, int, (None, 0), (VisibleInsideMask, 1), (VisibleOutsideMask, 2));

class SoftMaskable final : public UIBehaviour {
 public:
  static constexpr int kLayers = 4;

  void SetMaskInteraction(SpriteMaskInteraction layer0, SpriteMaskInteraction layer1, SpriteMaskInteraction layer2,
                          SpriteMaskInteraction layer3) noexcept {
    m_interactions = {layer0, layer1, layer2, layer3};
  }
  // The interaction with one layer (0 to 3); None for any other.
  SpriteMaskInteraction maskInteraction(int layer) const noexcept {
    return layer >= 0 && layer < kLayers ? m_interactions[static_cast<std::size_t>(layer)]
                                         : SpriteMaskInteraction::None;
  }

 private:
  std::array<SpriteMaskInteraction, kLayers> m_interactions{
      SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleInsideMask,
      SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleInsideMask};
};

}  // namespace Platform::UI
