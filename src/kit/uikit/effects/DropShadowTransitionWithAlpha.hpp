#pragma once
// DropShadowTransitionWithAlpha: fades an element's shadows with the canvas groups above
// it, toward colourWhenAlphaZero as the groups fade out.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Shadow.hpp"
#include "platform/engine/ui/SoftShadow.hpp"

class DropShadowTransitionWithAlpha : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Color colourWhenAlphaZero{1.0f, 1.0f, 1.0f, 0.0f};

  const std::vector<Platform::Ref<Platform::UI::CanvasGroup>>& canvasGroups() const noexcept { return _canvasGroups; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Ref<Platform::UI::Shadow> _dropShadow;
  Platform::Ref<Platform::UI::SoftShadow> _softShadow;
  Platform::Color _dropShadowColour;
  Platform::Color _softShadowColour;
  std::vector<Platform::Ref<Platform::UI::CanvasGroup>> _canvasGroups;
};
