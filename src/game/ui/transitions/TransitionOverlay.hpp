#pragma once
// The full-screen wipe the transition manager draws: its material reads the wipe value as
// "_TransitionLerp", and it turns half a turn between covering and clearing. While any of it
// shows, it takes the touches meant for the interface beneath.

#include <memory>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

class TransitionOverlay : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> img;

  void Load() override {}
  void Setup(const TransitionConfig& config);
  void SetFlipState(bool transitionIn);
  void UpdateCanvas(float value);

  float ShownValue() const noexcept { return m_shown; }

 private:
  TransitionConfig _config;
  std::shared_ptr<Platform::Material> _mat;
  Platform::Ref<Platform::UI::RectTransform> _rect;
  Platform::Ref<Platform::UI::CanvasGroup> _group;
  float m_shown = 0.0f;
};

}  // namespace SKV::UI
