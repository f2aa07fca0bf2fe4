/*
 * Reads the player's boost each frame and passes it to the row, the single bars and the button.
 */
#include "game/ui/hud/BoostBarsDriver.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/ui/hud/RaceView.hpp"

namespace SKV {

void BoostBarsDriver::Start() {
  // Without a button object, m_button keeps its default parts.
  if (Platform::GameObject* shown = button.Get()) m_button = BoostButtonTwo::Find(*shown);
}

void BoostBarsDriver::Update() {
  const NetworkedShip* player = RaceView::PlayerRacer();
  const BoostAbility_PlayerAssist* boost = player ? player->BoostAbility.Get() : nullptr;
  // With no player or boost yet, the displays are left as they were.
  if (!boost) return;
  const bool active = boost->BoostActive();
  if (BoostingBarManager* row = barRow.Get()) active ? row->UseBoostBar() : row->FillMostFilledBar(boost->BoostCharge());
  for (const auto& ref : bars)
    if (BoostingBar* bar = ref.Get()) bar->Fill(boost->BoostCharge(), active, boost->BoostDuration(), boost->BoostAmount());
  BoostButtonTwo::Update(*boost, m_button);
}

}  // namespace SKV
