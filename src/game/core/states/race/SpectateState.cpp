/*
 * Keeps a player watching other loaded racers, then moves the race to LevelComplete once nobody is
 * left to wait for. Enter picks the first racer, and each change of racer, whether asked for or
 * forced by a despawn, ends in Watch, which keeps the index, the net id and the camera in step.
 * Update only runs ResultsCheck, which reads every loaded ship's state. The despawn handler is
 * added in Enter and removed in Exit or the destructor.
 */
#include "game/core/states/race/SpectateState.hpp"

#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

using namespace Race;

namespace {
// The states that no longer hold the results back; a ship in any other state counts as still
// racing.
bool IsWatchingOrDone(EGameplayState state) {
  return state == EGameplayState::Spectate || state == EGameplayState::LevelComplete ||
         state == EGameplayState::TutorialSpectate;
}
}  // namespace

SpectateState::~SpectateState() { UnsubscribePlayerLeft(); }

void SpectateState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  // A handle left from an earlier entry goes first, so one despawn is never handled twice.
  UnsubscribePlayerLeft();
  if (const Managers::IShipManager* ships = Ships())
    if (Platform::Event<std::int32_t>* despawned = ships->PlayerDespawnedEvent())
      _playerLeftHandle = despawned->Add([self = std::weak_ptr<SpectateState*>(_self)](std::int32_t networkId) {
        if (const auto state = self.lock()) (*state)->UpdatePlayerLeft(networkId);
      });
  INetworkedShip* player = PlayerShip();
  // A DNF counts as finished, while having no ship at all counts as not finished.
  WeFinishedTheRace = player && (player->LevelFinishedFlag() || player->DNF());
  _bossWasAlreadyInLevelComplete = false;
  isChangingState = false;
  m_pastEndCountdown = 0.0f;
  countdownTimer = countdown;
  if (player) player->SetSpectatorWhoDidntRace(!WeFinishedTheRace);
  const bool networked = IsNetworked();
  if (networked && player) player->Spectate(true, !WeFinishedTheRace);
  // Only for a networked player who arrives without having finished: the race may be almost over,
  // so the boss's state is noted and the end countdown is started if some racer is already home.
  if (networked && !WeFinishedTheRace) {
    bool endCountdownAsked = false;
    ForEachLoadedShip([&](INetworkedShip& ship) {
      if (ship.IsBossRacer()) _bossWasAlreadyInLevelComplete = ship.State() == EGameplayState::LevelComplete;
      // The others' tags were facing whatever drew before this player arrived.
      if (&ship != player) ship.RefreshNametagCamera();
      // The first finished ship found is enough; the flag keeps further finishers from asking for
      // the countdown again.
      if (!endCountdownAsked && ship.LevelFinishedFlag()) {
        endCountdownAsked = true;
        if (Managers::IRaceManager* races = Races()) races->BeginGameEndCountdown();
      }
    });
  }
  PlayLevelMusic();

  // Start with the last racer in the list that can be watched.
  _spectateCamera.Reset();
  // Stays -1 when nobody can be watched, which makes Watch clear the selection.
  std::int32_t start = -1;
  if (const Managers::IShipManager* ships = Ships())
    for (std::int32_t i = ships->LoadedShipCount() - 1; i >= 0; --i)
      if (const INetworkedShip* ship = ships->LoadedShipAt(i); ship && ship->CanBeSpectated()) {
        start = i;
        break;
      }
  Watch(start);
}

void SpectateState::Watch(std::int32_t index) {
  const Managers::IShipManager* ships = Ships();
  const INetworkedShip* ship = ships ? ships->LoadedShipAt(index) : nullptr;
  // Covers a missing ship manager as well as an index with no ship, such as the -1 that callers
  // pass for "nobody"; all that was being watched is then forgotten.
  if (!ship) {
    _currentSpectateIndex = -1;
    _watchedNetId = 0;
    if (Managers::IRaceCamera* camera = _spectateCamera.Get()) camera->StopSpectating();
    return;
  }
  _currentSpectateIndex = index;
  // The index alone is not enough to know the racer again, since it is only a place in the list;
  // UpdatePlayerLeft compares this id to notice that another ship now sits there.
  _watchedNetId = ship->RacerNetID();
  if (Managers::IRaceCamera* camera = PlayerCamera()) {
    _spectateCamera = camera;
    camera->SwitchToSpectateCamera(index, true);
    camera->SetAutoChangeSpectate(true);
  }
}

void SpectateState::SwitchPlayer() {
  const Managers::IShipManager* ships = Ships();
  const std::int32_t count = ships ? ships->LoadedShipCount() : 0;
  std::int32_t next = -1;
  // Goes up to count, so the current racer is tried last and is kept if no other can be watched.
  // From index 2 of 4 the order is 3, 0, 1, 2; from -1 it begins at 0. With an empty list the loop
  // never runs, so there is no modulo by zero.
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int32_t i = ((_currentSpectateIndex + k) % count + count) % count;
    if (const INetworkedShip* ship = ships->LoadedShipAt(i); ship && ship->CanBeSpectated()) {
      next = i;
      break;
    }
  }
  Watch(next);
}

void SpectateState::OnMatchStart() {
  const Managers::IShipManager* ships = Ships();
  if (ships && ships->LoadedShipCount() > 1) Watch(1);
}

void SpectateState::TrySpectateShip(const INetworkedShip& ship) {
  const Managers::IShipManager* ships = Ships();
  if (!ships || !ship.CanBeSpectated()) return;
  for (std::int32_t i = 0; i < ships->LoadedShipCount(); ++i)
    if (ships->LoadedShipAt(i) == &ship) {
      Watch(i);
      return;
    }
}

void SpectateState::UpdatePlayerLeft(std::int32_t networkId) {
  // While a camera watches, its own ship decides, because Watch lets it change racers by itself
  // and the stored index may be behind. The index is used only when there is no camera.
  if (const Managers::IRaceCamera* camera = _spectateCamera.Get()) {
    const INetworkedShip* watched = camera->SpectatedShip();
    if (!watched || watched->RacerNetID() == networkId) SwitchPlayer();
    return;
  }
  if (_currentSpectateIndex < 0) return;
  const Managers::IShipManager* ships = Ships();
  const INetworkedShip* watched = ships ? ships->LoadedShipAt(_currentSpectateIndex) : nullptr;
  // Besides the racer leaving, an empty slot or a different net id also means the watched racer is
  // gone from this index.
  if (!watched || watched->RacerNetID() != _watchedNetId || watched->RacerNetID() == networkId) SwitchPlayer();
}

void SpectateState::Update() {
  GameplaySubState::Update();
  // Once the transition has been asked for, no further frame may ask again; Enter clears the flag.
  if (isChangingState) return;
  ResultsCheck();
}

void SpectateState::ResultsCheck() {
  const Managers::IRaceManager* races = Races();
  if (races && races->IsLeavingRace()) return;
  // Grows only after the race's end timer has finished, and Enter sets it back to zero.
  if (races && races->FinishedEndGameTimer()) m_pastEndCountdown += Platform::Time::deltaTime();
  const bool overdue = m_pastEndCountdown > kOwnersGrace;
  bool allDone = true;
  ForEachLoadedShip([&](INetworkedShip& ship) {
    // With 3.1 s past the end countdown, a racer still playing but owned elsewhere is passed over,
    // while one owned by this device still blocks the results.
    if (!IsWatchingOrDone(ship.State()) && !(overdue && !ship.OwnsRacerState())) allDone = false;
  });
  if (!allDone) return;
  // Runs only in frames where everyone is done, and is not refilled if a racer stops being done in
  // between. A boss already in LevelComplete on entry skips the rest of the wait.
  countdownTimer -= Platform::Time::deltaTime();
  if (countdownTimer > 0.0f && !_bossWasAlreadyInLevelComplete) return;
  isChangingState = true;
  TransitionState(EGameplayState::LevelComplete);
}

void SpectateState::Exit(EnumValue nextState) {
  GameplaySubState::Exit(nextState);
  UnsubscribePlayerLeft();
  if (IsNetworked())
    if (INetworkedShip* player = PlayerShip()) player->Spectate(false, true);
  // A player who finished keeps watching on the results (they stop it when they end).
  if (!WeFinishedTheRace) _spectateCamera.Reset();
}

void SpectateState::UnsubscribePlayerLeft() {
  // An empty handle makes this a no-op, so Enter, Exit and the destructor can all call it in any
  // order.
  if (!_playerLeftHandle) return;
  if (const Managers::IShipManager* ships = Ships())
    if (Platform::Event<std::int32_t>* despawned = ships->PlayerDespawnedEvent()) despawned->Remove(_playerLeftHandle);
  _playerLeftHandle = {};
}

}  // namespace SKV::States
