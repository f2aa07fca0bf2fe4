/*
 * Follows the local ship's leave flag to the visible results screen, its bottom bar and the button
 * there, and presses that button; a missing link anywhere ends the search with false.
 */
#include "road/KeepPlaying.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/TrackBottomBar.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace Aerorig {

bool KeepPlayingForTheNextRace() {
  const auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
  const SKV::NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
  if (!player || !player->LeaveAfterLevelCompleteFlag()) return false;
  const auto* screen = Platform::Object::FindFirstObjectOfType<SKV::UI::LevelCompleteScreen>();
  const SKV::UI::TrackBottomBar* bar = screen && screen->IsVisible() ? screen->BottomBar() : nullptr;
  Platform::UI::Button* keep = bar ? bar->_keepPlayingButton.Get() : nullptr;
  // The caller asks again on later frames of the results, so a button that is not up yet only
  // delays the press.
  if (!keep || !keep->gameObject().activeInHierarchy()) return false;
  keep->Press();
  return true;
}

}  // namespace Aerorig
