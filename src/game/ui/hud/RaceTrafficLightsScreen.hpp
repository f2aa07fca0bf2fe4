#pragma once
// The screen of the race's start light: the light itself and the go graphic that follows it.

#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

class RacingStartImage;

namespace UI {

class RaceTrafficLightsScreen : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> goText;
  Platform::Ref<RacingStartImage> racingStartImage;
};

}  // namespace UI
}  // namespace SKV
