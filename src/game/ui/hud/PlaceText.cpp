/*
 * Gives a finishing place its localised suffix term and its text colours, both worked out from the
 * number alone.
 */
#include "game/ui/hud/PlaceText.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/net/race/ShipManager.hpp"

namespace SKV::UI {

LocalizationLookUp::Term OrdinalSuffixTerm(std::int32_t place) {
  using Term = LocalizationLookUp::Term;
  // The modulo 100 test catches the teens in later hundreds: 111 takes "th", 121 takes "st".
  if (place % 10 == 1 && place % 100 != 11) return Term::Skvgame_Placement_TERMINATION_ST;
  if (place % 10 == 2 && place % 100 != 12) return Term::Skvgame_Placement_TERMINATION_ND;
  if (place % 10 == 3 && place % 100 != 13) return Term::Skvgame_Placement_TERMINATION_RD;
  return Term::Skvgame_Placement_TERMINATION_TH;
}

void ApplyPlaceColours(Platform::UI::Text& text, std::int32_t place) {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships) return;
  const auto& colours = ships->PlacementGradients();
  // Pairs lie one after another: place 2 uses entries 2 and 3, while 4 and up, or below 1, use 6
  // and 7. A list too short for the pair leaves the text unchanged.
  const std::size_t pair = static_cast<std::size_t>(place >= 1 && place <= 3 ? place - 1 : 3) * 2;
  if (colours.size() < pair + 2) return;
  Platform::UI::VertexGradient gradient{colours[pair], colours[pair], colours[pair + 1], colours[pair + 1]};
  text.SetEnableVertexGradient(true);
  text.SetColorGradient(gradient);
}

}  // namespace SKV::UI
