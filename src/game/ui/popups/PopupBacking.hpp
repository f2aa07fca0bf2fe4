#pragma once
// The veil under the topmost popup: a full-screen backing that fades in and out, blocks the
// interface beneath while shown, and closes the topmost popup when tapped.

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class PopupBacking : public UIElementAnimated {
 public:
  // --- editor settings ---
  float fadeInDuration = 0.2f;
  float fadeOutDuration = 0.2f;

  void Load() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

  // The backing's button: closes the topmost popup.
  void BackingPressed();

 protected:
  void SetupSequences() override;
  void Played(bool visible) override;

 private:
  Platform::Ref<Platform::UI::CanvasGroup> _group;
  Platform::Ref<Platform::UI::Canvas> _canvas;
  Platform::Ref<Platform::UI::Button> _button;
};

}  // namespace SKV::UI
