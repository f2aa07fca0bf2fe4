/*
 * Watches the player's lap count and rewrites the label when it differs from the lap last shown.
 * Update waits until the rules, ship and label are all there.
 */
#include "game/ui/hud/FinishLineText.hpp"

#include <string>

#include "game/race/ship/Ship.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Term = LocalizationLookUp::Term;

void FinishLineText::Start() { m_startText = UI::Localize(Term::Skvgame_Track_LABEL_STARTRACE); }

void FinishLineText::Update() {
  const Multilap* rules = RaceView::MultilapRules();
  const Ship* ship = RaceView::PlayerShip();
  Platform::TextMesh* label = text.Get();
  if (!rules || !ship || !label) return;
  const int lap = ship->myLapCount;
  if (lap == oldLap) return;
  if (lap != -1) {
    // Runs only while a change is pending; if the lap changes again meanwhile, the wait goes on
    // and the newest lap is shown.
    m_timer += Platform::Time::deltaTime();
    if (m_timer < textChangeDelay) return;
  }
  m_timer = 0.0f;
  oldLap = lap;
  // With 3 laps in total, count 0 reads lap 1/3, 1 the final lap and 2 the finish.
  const int total = rules->MultilapConfig.TotalLaps;
  std::string shown;
  if (lap == -1)
    shown = m_startText;
  else if (total == lap + 2)
    shown = UI::Localize(Term::Skvgame_Track_LABEL_FINALLAP);
  else if (total <= lap + 1)
    // Past the finish the lap term would read total + 1 over the total: the finish term stays.
    shown = UI::Localize(Term::Skvgame_Track_LABEL_FINISH);
  else
    shown = UI::Localize(Term::Skvgame_Track_LABEL_LAP) + " " + std::to_string(lap + 1) + "/" + std::to_string(total);
  if (label->text != shown) label->text = std::move(shown);
}

}  // namespace SKV
