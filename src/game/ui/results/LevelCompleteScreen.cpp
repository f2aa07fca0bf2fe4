/*
 * Passes each stage of the screen's life on to its four child elements and ties the season-pass
 * toast's button to a confirmation dialogue. SetData comes before Sync: it hands the bar its data
 * at once but only stores the entry list, which Sync then gives to the leaderboard. The toast
 * subscription lives from Load to Free, or to OnDestroy if Free was not called.
 */
#include "game/ui/results/LevelCompleteScreen.hpp"

#include <utility>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/HubState.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "game/ui/results/TrackBottomBar.hpp"

namespace SKV::UI {

std::vector<UIElement*> LevelCompleteScreen::Children() const {
  std::vector<UIElement*> children;
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  // Children that are unassigned or gone are left out.
  for (UIElement* child : {static_cast<UIElement*>(_leaderboardUI.Get()), static_cast<UIElement*>(_bottomBar.Get()),
                           _toolbar.Get(), _display.Get()})
    if (child) children.push_back(child);
  return children;
}

void LevelCompleteScreen::SetData(NetworkedShip* playerShip, const LevelConfig* levelConfig,
                                  const Entries* leaderboardEntries, MapVote* mapVote,
                                  std::function<void()> onKeepRacingPressed) {
  // The pointer is stored, not the list, so the caller's list must stay alive while this screen
  // syncs.
  _leaderboardEntries = leaderboardEntries;
  if (TrackBottomBar* bar = _bottomBar.Get())
    bar->SetData(playerShip, levelConfig, mapVote, std::move(onKeepRacingPressed));
}

void LevelCompleteScreen::Load() {
  for (UIElement* child : Children()) child->Load();
  InitSeasonPassToast();
}

void LevelCompleteScreen::Sync() {
  if (LeaderboardUI* leaderboard = _leaderboardUI.Get()) {
    leaderboard->SetEntries(_leaderboardEntries);
    leaderboard->Sync();
  }
  if (_bottomBar) _bottomBar->Sync();
  if (_toolbar) _toolbar->Sync();
  if (_display) _display->Sync();
}

void LevelCompleteScreen::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  for (UIElement* child : Children()) child->Show();
}

void LevelCompleteScreen::Hide(Completed completed) {
  UIElement::Hide(std::move(completed));
  for (UIElement* child : Children()) child->Hide();
}

void LevelCompleteScreen::Free() {
  UIElement::Free();
  for (UIElement* child : Children()) child->Free();
  SeasonPassToastUI::OnSeasonPassButtonPressed().Remove(m_seasonPassHandle);
  // With the handle emptied, OnDestroy does not remove the subscription a second time.
  m_seasonPassHandle = {};
}

void LevelCompleteScreen::OnDestroy() {
  if (m_seasonPassHandle) SeasonPassToastUI::OnSeasonPassButtonPressed().Remove(m_seasonPassHandle);
}

void LevelCompleteScreen::SetBottomBarTimer(int seconds) {
  if (TrackBottomBar* bar = _bottomBar.Get())
    if (CountdownTimer* countdown = bar->Countdown()) countdown->SetTime(seconds);
}

void LevelCompleteScreen::InitSeasonPassToast() {
  // Dropping the earlier subscription first means that a repeated Load still leaves one handler,
  // so one press opens one dialogue.
  SeasonPassToastUI::OnSeasonPassButtonPressed().Remove(m_seasonPassHandle);
  // The event is reached through a static accessor and does not belong to this screen, so the
  // handler holds a reference it can test instead of a bare this.
  m_seasonPassHandle = SeasonPassToastUI::OnSeasonPassButtonPressed().Add([self = Platform::Ref<LevelCompleteScreen>(this)] {
    if (self) self->HandleSeasonPassButtonPressed();
  });
  SeasonPassToastUI::SetAnchor(_seasonPassAnchor.Get());
}

void LevelCompleteScreen::HandleSeasonPassButtonPressed() {
  auto* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  ui->ConfigureAndShowConfirmationDialogue(
      "Leave your current game to view your season pass rewards?",
      [] {
        // The flag is set before LeaveGame so that it is already in place if that call leads into
        // the hub.
        States::HubState::ShowSeasonPassOnEnter = true;
        if (auto* races = GameManager::Get<Managers::RaceManager>()) races->LeaveGame(true);
      },
      {});
}

}  // namespace SKV::UI
