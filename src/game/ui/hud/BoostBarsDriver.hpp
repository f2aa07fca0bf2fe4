#pragma once
// Feeds the HUD's boost bars and the alternative boost button from the player's boost every
// frame: the row of bars takes the boost held while none runs and empties a full bar while one
// does, each single bar follows the charge, and the button shows the ring and cells.

#include <vector>

#include "game/ui/hud/BoostButtonTwo.hpp"
#include "game/ui/hud/BoostingBar.hpp"
#include "game/ui/hud/BoostingBarManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class BoostBarsDriver : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<BoostingBarManager> barRow;
  std::vector<Platform::Ref<BoostingBar>> bars;
  // The alternative boost button beside the bars (BoostButtonTwo).
  Platform::Ref<Platform::GameObject> button;

 protected:
  void Start() override;
  void Update() override;

 private:
  BoostButtonTwo::Parts m_button;
};

}  // namespace SKV
