#pragma once
// A minimal overlay between a reward and what follows it: the game's time runs while it is
// shown (overlays otherwise hold it still) and it closes itself on its template's event.

#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassRewardTransitionUI final : public SDKScreen {
 public:
  // Bound in the template.
  void closeOnRewardCallback();

 protected:
  void Start() override;
};

}  // namespace Quillarc::UI::SeasonPass
