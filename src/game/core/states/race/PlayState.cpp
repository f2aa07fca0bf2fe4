/*
 * Runs the race from the start of the ships to the player's finish. Enter readies input, camera
 * and music before StartShips; from then on Update checks the connection first and the finish
 * second, both through the player's ship. The state leaves by a finish flag that the ship raises
 * and FinishCheck consumes, or by a timeout asked of the race manager.
 */
#include "game/core/states/race/PlayState.hpp"

#include <vector>

#include "game/core/input/InputManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

using namespace Race;

void PlayState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  _previousState = previousState.As<EGameplayState>().value_or(EGameplayState::None);
  if (Managers::IRaceManager* races = Races()) races->SetHasPlayedGame(true);
  PlayLevelMusic();
  if (Managers::IRaceCamera* camera = PlayerCamera()) camera->StopPanning();
  if (auto* input = GameManager::Get<Managers::InputManager>()) input->EnableInput();
  INetworkedShip* player = PlayerShip();
  if (player) player->ReInitShipInput();
  StartShips();
  if (Managers::ITransitionManager* transition = Transition()) transition->SetVignetteEnabled(false);
}

// Only a start from the lobby (or the set-up) starts the ships; coming back to Play from
// anywhere else restarts nothing.
void PlayState::StartShips() {
  if (_previousState != EGameplayState::NotStarted && _previousState != EGameplayState::Ready &&
      _previousState != EGameplayState::TutorialNotStarted)
    return;
  INetworkedShip* player = PlayerShip();
  // The player's ship may turn up again among the loaded ones, for example offline when a bot
  // drives it; the list keeps any ship from being started twice.
  std::vector<INetworkedShip*> started;
  const auto start = [&started](INetworkedShip& ship) {
    for (const INetworkedShip* s : started)
      if (s == &ship) return;
    started.push_back(&ship);
    ship.StartShipRace();
  };
  if (player) start(*player);
  const bool networked = IsNetworked();
  ForEachLoadedShip([&](INetworkedShip& ship) {
    // Networked, a bot is started only by the device that owns its state, so that several devices
    // do not each start it.
    if ((ship.IsBotRacer() && ship.OwnsRacerState()) || (!networked && ship.ShipDrivenByBot())) start(ship);
  });
}

void PlayState::Exit(EnumValue nextState) {
  GameplaySubState::Exit(nextState);
  if (Managers::ITransitionManager* transition = Transition()) transition->SetVignetteEnabled(true);
  // The game root runs the wait, so it carries on after this state has been left.
  if (GameManager* root = GameManager::Instance()) root->StartCoroutine(ShowScreenAfterLinger());
}

// The HUD's pieces slid away at the finish; a race entered again within the linger has them
// back.
Platform::Routine PlayState::ShowScreenAfterLinger() {
  co_await Platform::WaitForSecondsRealtime{m_toPlacementSceneLingerTime};
  if (UI::IPlayScreen* screen = _playScreen.Get()) screen->SetVisible(true);
}

void PlayState::Update() {
  GameplaySubState::Update();
  ConnectionCheck();
  FinishCheck();
}

// Only an unbroken spell of bad ping counts: after 29 s at 650, a single frame at 600 or below
// puts the timer back to 0.
void PlayState::ConnectionCheck() {
  const INetworkedShip* player = PlayerShip();
  if (!player || player->GetAveragePing() <= KickPing) {
    m_timeoutFromPing = 0.0f;
    return;
  }
  m_timeoutFromPing += Platform::Time::deltaTime();
  if (m_timeoutFromPing < TimeoutFromPingDelay) return;
  m_timeoutFromPing = 0.0f;
  if (Managers::IRaceManager* races = Races()) races->Timeout(Managers::TimeoutReason::BadPing);
}

void PlayState::FinishCheck() {
  INetworkedShip* player = PlayerShip();
  if (!player || !player->LevelFinishedFlag()) return;
  // Cleared before anything else, or the next Update would take the same finish again.
  player->SetLevelFinishedFlag(false);
  if (Managers::IRaceManager* races = Races()) races->BeginGameEndCountdown();
  if (!IsNetworked())
    FinishLevelOffline();
  else
    Race::ChangeState(EGameplayState::Placement);
}

void PlayState::FinishLevelOffline() { Race::ChangeState(EGameplayState::LevelComplete); }

}  // namespace SKV::States
