#pragma once
// The short screen right after the local player crosses the line or drops out: the finish
// banner, the player's place and race time, shown half a second after the screen appears.

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class FinishAnimation;

class PlacementScreen : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> placementText, timeText;
  Platform::Ref<FinishAnimation> finishAnimation;

  void DisplayStats();
  bool StatsShown() const noexcept { return m_shown; }

 protected:
  void Awake() override;

 private:
  Platform::Routine ShowStats();

  bool m_shown = false;
};

}  // namespace SKV::UI
