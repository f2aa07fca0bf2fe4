/*
 * Awake starts a coroutine that waits half a second and then has DisplayStats fill in the banner,
 * place and time from the local racer. StatsShown turns true once a local racer was found, whether
 * they finished or not, and stays false without one.
 */
#include "game/ui/results/PlacementScreen.hpp"

#include <exception>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::UI {

using Term = LocalizationLookUp::Term;

void PlacementScreen::Awake() { StartCoroutine(ShowStats()); }

Platform::Routine PlacementScreen::ShowStats() {
  co_await Platform::WaitForSeconds{0.5f};
  // An exception is logged here and ends the routine normally instead of escaping from the
  // coroutine.
  try {
    DisplayStats();
  } catch (const std::exception& error) {
    Platform::Console::LogError(std::string("[PlacementScreen] the placement could not be shown: ") + error.what(), this);
  }
}

void PlacementScreen::DisplayStats() {
  // Called ahead of reading the place below; its result is not used here.
  if (auto* races = GameManager::Get<Managers::RaceManager>()) races->GetFinalPlacement();
  if (FinishAnimation* banner = finishAnimation.Get()) banner->Activate("");
  const NetworkedShip* local = RaceView::PlayerRacer();
  if (!local) return;
  m_shown = true;
  const int place = local->placement.Place();
  // A place of 0 or less means none was assigned and is shown like a retirement.
  if (place <= 0 || local->DNF()) {
    if (Platform::UI::Text* text = placementText.Get()) {
      text->SetText(Localize(Term::Skvgame_Placement_LABEL_DNF));
      const Platform::Vector3 p = text->transform().localPosition();
      // The retirement label stands alone without a time, so it is moved to x = 0; height and
      // depth are kept.
      text->transform().SetLocalPosition({0.0f, p.y, p.z});
    }
    if (timeText) timeText->SetText("");
    return;
  }
  const Term suffix = place == 1   ? Term::Skvgame_Placement_TERMINATION_ST
                      : place == 2 ? Term::Skvgame_Placement_TERMINATION_ND
                      : place == 3 ? Term::Skvgame_Placement_TERMINATION_RD
                                   : Term::Skvgame_Placement_TERMINATION_TH;
  // For place 2 with the English ending this gives "2<sup>nd", so the text must have rich text
  // enabled for the ending to be raised.
  if (placementText) placementText->SetText(std::to_string(place) + "<sup>" + Localize(suffix));
  if (timeText)
    timeText->SetText(Utilities::ConvertFloatToMinSec(local->GameTime) + Utilities::ConvertFloatToMilli(local->GameTime));
}

}  // namespace SKV::UI
