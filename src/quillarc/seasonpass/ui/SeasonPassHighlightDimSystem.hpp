#pragma once
// A dimming blocker behind a highlighted part of the season pass screen, switched by events
// the template binds.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Image.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassHighlightDimSystem final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Image> blocker;
  void ShowDimmedBackground() {
    if (Platform::UI::Image* image = blocker.Get()) image->SetEnabled(true);
  }
  void HideDimmedBackground() {
    if (Platform::UI::Image* image = blocker.Get()) image->SetEnabled(false);
  }
};

}  // namespace Quillarc::UI::SeasonPass
