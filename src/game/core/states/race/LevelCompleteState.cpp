#include "game/core/states/race/LevelCompleteState.hpp"

#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

using namespace Race;

void LevelCompleteState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  INetworkedShip* player = PlayerShip();
  _isChangingState = false;
  _userChoseKeepRacing = false;
  _votedLevelId = -1;
  _countdownTime = _countdownMaxTime;
  if (player) player->SetLeaveAfterLevelCompleteFlag(ShouldLeaveAfterLevelCompleteDueToRewards(true));
  if (Managers::INetworkManager* network = Network()) network->SetSessionStarted(false);

  const Managers::IShipManager* ships = Ships();
  const bool networked = IsNetworked();
  if (ships && ships->IsAnyShipPlaying()) {
    _spectatorCountdown = _spectatorMaxWaitTime;
    _switchToSpectatorState = true;
  } else {
    if (networked && player && !player->IsBossRacer())
      if (INetworkedShip* boss = ships ? ships->BossRacer() : nullptr; boss && boss->SharedWaitCountdown() <= 0.0f)
        boss->SetSharedWaitCountdown(_countdownMaxTime);
    _countdownTime = _countdownMaxTime;
    _switchToSpectatorState = false;
    if (Managers::IAudioManager* audio = Audio()) audio->PlayMusic("music_Skvgame_lobby");
  }
  if (networked && player && player->IsBossRacer())
    if (Managers::INetworkManager* network = Network()) network->ChangeGameStatus(Managers::SESSION_STATUS::NOT_STARTED);
}

// Without a season pass system no reward waits in the menus.
bool LevelCompleteState::ShouldLeaveAfterLevelCompleteDueToRewards(bool requireNetworkConnection) const {
  return false;
}

void LevelCompleteState::Update() {
  GameplaySubState::Update();
  if (SpectatingCheck()) return;
  CountdownUpdate();
  OnCountdownTimeChanged.Invoke(static_cast<int>(_countdownTime));
  if (_countdownTime >= 0.0f || _isChangingState) return;
  _isChangingState = true;
  INetworkedShip* player = PlayerShip();
  if (player) player->SetChangingSessionFlag(false);
  if (!IsNetworked()) {
    TransitionState(EGameplayState::NotStarted);
    return;
  }
  RestartGame();
  if (player && player->LeaveAfterLevelCompleteFlag()) {
    player->SetChangingSessionFlag(false);
    if (Managers::IRaceManager* races = Races()) races->LeaveGame(true);
  }
}

// True when the state changed to watching the race still running.
bool LevelCompleteState::SpectatingCheck() {
  const Managers::IShipManager* ships = Ships();
  const bool racing = ships && ships->IsAnyShipPlaying();
  if (_switchToSpectatorState) {
    if (!racing) {
      _switchToSpectatorState = false;
      return false;
    }
    _spectatorCountdown -= Platform::Time::deltaTime();
    if (_spectatorCountdown > 0.0f) return false;
    Race::ChangeState(EGameplayState::Spectate);
    return true;
  }
  if (racing) {
    _switchToSpectatorState = true;
    _spectatorCountdown = _spectatorMaxWaitTime;
  }
  return false;
}

void LevelCompleteState::CountdownUpdate() {
  const Managers::IShipManager* ships = Ships();
  INetworkedShip* player = PlayerShip();
  if (DecidesTheRace()) {
    if (!ships || !ships->AreAllShipsInMenus()) return;
    _countdownTime -= Platform::Time::deltaTime();
    if (player) player->SetSharedWaitCountdown(_countdownTime);
    return;
  }
  const INetworkedShip* boss = ships ? ships->BossRacer() : nullptr;
  if (boss && boss->State() == EGameplayState::LevelComplete)
    _countdownTime = boss->SharedWaitCountdown();
  else
    _countdownTime -= Platform::Time::deltaTime();
}

void LevelCompleteState::RestartGame() {
  INetworkedShip* player = PlayerShip();
  if (!player || (!player->LeaveAfterLevelCompleteFlag() && !player->ChangingSessionFlag()))
    TransitionState(EGameplayState::NotStarted);
  if (!DecidesTheRace()) return;
  Managers::ILevelManager* levels = Levels();
  if (!levels) return;
  const std::int32_t next =
      _votedLevelId >= 0
          ? _votedLevelId
          : levels->GetNextLevelId(levels->GetLevelId(levels->CurrentLevel()), LevelFilter::ApprovedMultiplayerFilter());
  if (!IsNetworked()) {
    if (next >= 0 && next < static_cast<std::int32_t>(levels->Levels().size()))
      levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(next)]);
    return;
  }
  const Managers::INetworkManager* network = Network();
  if (player && player->NetworkObjectIsValid()) player->Rpc_GameRestart(network && network->RandomTracks(), next);
}

}  // namespace SKV::States
