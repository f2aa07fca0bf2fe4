#pragma once
// A vignette over the whole screen that fades in and out over a second.

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class VignetteOverlay : public UIElementAnimated {
 public:
  void Load() override;

 protected:
  void SetupSequences() override;

 private:
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
};

}  // namespace SKV::UI
