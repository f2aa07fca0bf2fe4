#pragma once
// SlidingPanelController: a stack of full-width panels, like the pages of a navigation
// stack: showing a panel slides it in from the right over the current one, hiding the top
// panel slides back to the one below. Panels are placed by their horizontal anchors in units
// of the parent's width (0 to 1 fills it, 1.5 to 2.5 is parked to the right); the slides run
// on unscaled time. The first panel always stays at the bottom of the stack.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace Tessarine::UIKit {

class SlidingPanelController : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<Platform::Ref<Platform::UI::RectTransform>> _panels;
  float _animationDuration = 0.5f;
  Platform::Tweening::Ease _animEase = Platform::Tweening::Ease::OutCubic;

  // Showing the panel already on top does nothing: sliding a panel out and in over itself
  // would leave it deactivated.
  void ShowPanel(int panelToShow);
  void HidePanel();
  void ResetPanels();
  int CurrentPanelIndex() const noexcept { return m_currentPanelIndex; }
  // Bottom first.
  const std::vector<int>& panelStack() const noexcept { return _panelStack; }

 protected:
  void Start() override;

 private:
  void SlidePanels(int oldPanel, int newPanel, bool slideLeft);
  Platform::UI::RectTransform* Panel(int index) const;

  std::vector<int> _panelStack;
  int m_currentPanelIndex = 0;
};

}  // namespace Tessarine::UIKit
