/*
 * Drives the spectating display from two sides: Sync rereads ships, party and race state, while
 * TickScreen handles what moves every frame, the fade of the watcher count and the end-of-game
 * countdown. The watched racer's name and lap are pushed in through SyncSpectatorDetails. Load has
 * to run before that, because it reads the lap total the lap number is capped to. The widgets are
 * optional, so their uses are guarded by null tests.
 */
#include "game/ui/spectate/SpectateScreen.hpp"

#include <algorithm>
#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/net/visuals/IGrabEmote_Spectate.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/framework/UIElementButton.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::UI {

void SpectateScreen::Load() {
  UIElementAnimated::Load();
  const Multilap* rules = RaceView::MultilapRules();
  // Without multilap rules the total is 0, which RefreshLaps shows as an empty text.
  m_maxLaps = rules ? rules->MultilapConfig.TotalLaps : 0;
  // This drops every handler added before, so listeners have to subscribe after Load, and again
  // after each later Load.
  SwitchPlayerPressed.Clear();
  if (Platform::UI::Button* button = _switchPlayerButton.Get())
    button->onClick().Add([self = Platform::Ref<SpectateScreen>(this)] {
      if (self) self->SwitchPlayerPressed.Invoke();
    });
  if (::UI::Components::UIElementButton* button = _newGameButton.Get())
    button->OnClick = [] {
      if (auto* network = GameManager::Get<Managers::INetworkManager>())
        network->EnterMatchmaking(Managers::CONNECT::NEW);
    };
  if (_leaderboard) _leaderboard->Load();
  if (_toolbar) _toolbar->Load();
}

void SpectateScreen::Show(Completed completed) {
  if (_leaderboard) _leaderboard->Show();
  if (_toolbar) _toolbar->Show();
  UIElementAnimated::Show(std::move(completed));
}

void SpectateScreen::Hide(Completed completed) {
  if (_leaderboard) _leaderboard->Hide();
  if (_toolbar) _toolbar->Hide();
  if (_finishAnimation) _finishAnimation->Deactivate();
  UIElementAnimated::Hide(std::move(completed));
}

void SpectateScreen::Free() {
  UIElementAnimated::Free();
  if (_toolbar) _toolbar->Free();
  if (_leaderboard) _leaderboard->Free();
}

void SpectateScreen::Sync() {
  UIElementAnimated::Sync();
  if (_leaderboard) _leaderboard->Sync();
  if (::UI::Components::UIElementButton* button = _newGameButton.Get()) {
    const IPartySystem* party = GameManager::GetPartySystem();
    const bool alone = !party || party->GetPartyMemberCount() < 2;
    // Shown to a player with no party mates, and hidden when SetRaceFinished(true) marked the
    // visit as following a finished race.
    button->gameObject().SetActive(alone && !m_watchingAfterFinish);
  }

  const NetworkedShip* local = RaceView::PlayerRacer();
  // Starts at 1 for the local player, whom the loop skips. Two other ships spectating the same
  // SpectatingId give 3.
  int watchers = 1;
  if (const auto* ships = GameManager::Get<Managers::ShipManager>(); ships && local)
    for (const auto& ref : ships->LoadedShips) {
      const NetworkedShip* ship = ref.Get();
      if (!ship || ship == local || !ship->localInSpectatorMode) continue;
      if (ship->state != EGameplayState::Placement && ship->state != EGameplayState::LevelComplete) continue;
      if (ship->SpectatingId == local->SpectatingId) ++watchers;
    }
  // m_watchers starts at -1, so the first Sync always differs and writes the text.
  if (watchers != m_watchers && _txtSpectatorCount) _txtSpectatorCount->SetText(std::to_string(watchers));
  m_watchers = watchers;
  RefreshLaps();
  const auto* races = GameManager::Get<Managers::RaceManager>();
  if (_txtDescription) _txtDescription->SetEnabled(races && races->EndingGame);
}

void SpectateScreen::TickScreen() {
  if (_spectatorCountGroup)
    if (IGrabEmote_Spectate* emotes = IGrabEmote_Spectate::Find()) {
      const Platform::Vector3 p = _spectatorCountGroup->transform().position();
      emotes->EmoteUIPosition = {p.x, p.y};
    }
  // At the default rate of 4 per second a full fade takes a quarter of a second. Until the first
  // Sync the count is -1 and the group stays at alpha 0.
  const float step = Platform::Time::deltaTime() * _spectatorCountFadeInRate;
  m_countVisibility = std::clamp(m_countVisibility + (m_watchers > 0 ? step : -step), 0.0f, 1.0f);
  if (_spectatorCountGroup) _spectatorCountGroup->SetAlpha(m_countVisibility);
  const auto* races = GameManager::Get<Managers::RaceManager>();
  if (races && races->EndingGame) {
    if (_txtDescription) _txtDescription->SetEnabled(true);
    if (_countdown) _countdown->SetTime(races->EndGameTimer());
  }
}

void SpectateScreen::SyncSpectatorDetails(const std::string& username, int currentLap) {
  if (_txtName) _txtName->SetText(EscapeRichText(username));
  // currentLap counts from 0: in a 3-lap race 0 shows as 1/3, and 3, after the last lap, is held
  // at 3/3.
  m_currentLaps = std::min(currentLap + 1, m_maxLaps);
  RefreshLaps();
}

void SpectateScreen::RefreshLaps() {
  if (!_txtLaps) return;
  _txtLaps->SetText(m_maxLaps >= 1 ? std::to_string(m_currentLaps) + "/" + std::to_string(m_maxLaps) : std::string());
}

}  // namespace SKV::UI
