/*
 * Runs the race session on one device. Each Update works off the pause lock, then the end
 * countdown, then the race distances used for rubber-banding. State changes drive the race state
 * and clear what belongs to a single race. Placements are not part of the frame: they are rebuilt
 * whenever GetRacePlacements or GetFinalPlacement is called. In a networked race the boss's device
 * starts the countdown, the others copy it from the boss's racer, and each device then finishes
 * the racers it has authority over.
 */
#include "game/track/race/RaceManager.hpp"

#include <algorithm>
#include <limits>

#include "game/race/ship/IRacer.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::Managers {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The racer's published finish flag; before it is on the network, the flag it mirrors.
bool NetFinished(const IRacer& racer) { return racer.IsSpawned() ? racer.NET_Finished() : racer.LevelIsFinished; }

}  // namespace

void RaceManager::Initialise(const GameManagerConfig& config) {
  _shipManager = GameManager::Get<IShipManager>();
  _networkManager = GameManager::Get<INetworkManager>();
  _stateManager = GameManager::Get<StateManager>();
  _transitionManager = GameManager::Get<ITransitionManager>();
  _levelManager = GameManager::Get<ILevelManager>();
  if (_stateManager) _stateManager->AddListener(this);
  LoadConfig(config.RaceManagerConfig);
  GameSystem::Initialise(config);
}

void RaceManager::LoadConfig(const RaceManagerConfig& config) {
  _config = config;
  DistanceScalar = config.RBDistanceScalar;
}

void RaceManager::Shutdown() {
  if (_stateManager) _stateManager->RemoveListener(this);
  GameSystem::Shutdown();
}

void RaceManager::Update() {
  if (!_canPause) {
    // Unscaled time keeps the lock running down even while the time scale is zero.
    _pauseLockTimer -= Platform::Time::unscaledDeltaTime();
    if (_pauseLockTimer <= 0.0f) _canPause = true;
  }
  SyncGameTimeUpdate();
  DistanceComparisonsUpdate();
}

bool RaceManager::IsNetworked() const { return _networkManager && _networkManager->IsNetworked(); }

// Without a state manager this is false for every list. DistanceComparisonsUpdate then does
// nothing, while the negated test in SyncGameTimeUpdate lets the boss's values through.
bool RaceManager::InAnyState(std::initializer_list<EnumValue> states) const {
  if (!_stateManager) return false;
  const EnumValue current = _stateManager->GetCurrentState();
  return std::any_of(states.begin(), states.end(), [&](const EnumValue& s) { return s == current; });
}

void RaceManager::OnStateChanged(EnumValue, EnumValue newState) {
  if (newState.Is<EGameplayState>()) {
    // Only None moves on to InRace. LeavingRace survives further gameplay states and is cleared by
    // the first menu state, so a late state change cannot undo a departure.
    if (_raceState == ERaceState::None) _raceState = ERaceState::InRace;
  } else if (newState.Is<EMenusState>()) {
    _raceState = ERaceState::None;
  }
  if (newState == EGameplayState::Play) HasPlayedGame = true;
  if (newState == EMenusState::Hub) HasPlayedGame = false;
  // _endGameTimer keeps its old value here; BeginGameEndCountdown refills it before EndingGame can
  // make it count on the boss's device.
  if (newState == EGameplayState::NotStarted || newState == EGameplayState::LevelComplete) {
    EndingGame = false;
    _finishedEndGameTimer = false;
    // The race-over sound belongs to one race: the next one plays it again.
    _raceOver = false;
    ResetRubberbanding();
  }
}

void RaceManager::ResetRubberbanding() {
  _playerDistances = {};
  FirstPlaceDistance = LastPlaceDistance = AvgPlaceDistance = 0.0f;
  _firstPlayerDistance = _lastPlayerDistance = _averagePlayerDistance = 0.0f;
}

// --- end countdown -------------------------------------------------------------------------------

void RaceManager::BeginGameEndCountdown() {
  // May be called more than once in a race: the flag lets the sound play only the first time,
  // while the checks below are made again on each call.
  if (!_raceOver) {
    if (auto* audio = GameManager::Get<IAudioManager>())
      audio->PlaySound(ESoundName::race_over, Platform::Vector3::zero);
    _raceOver = true;
  }
  if (!IsNetworked() || !_shipManager) return;
  const IRacer* player = _shipManager->PlayerRacer();
  // Only the boss starts the countdown, and a call while it is running does not refill the timer.
  if (!player || !player->Boss || EndingGame) return;
  // One unfinished racer still in Play is enough to start the countdown. If there is none, nobody
  // is left to wait for and EndingGame stays false.
  for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
    const IRacer* racer = _shipManager->LoadedRacerAt(i);
    if (racer && !NetFinished(*racer) && racer->State() == EGameplayState::Play) {
      EndingGame = true;
      _endGameTimer = EndGameDuration;
      return;
    }
  }
}

void RaceManager::SyncGameTimeUpdate() {
  // Every device counts down locally, so the time also falls between updates from the boss, whose
  // value overwrites it below. The finished flag keeps FinishEndGameTimer from running again on
  // later frames, when the timer is still at or below zero.
  if (EndingGame && !_finishedEndGameTimer) {
    _endGameTimer -= Platform::Time::deltaTime();
    if (_endGameTimer <= 0.0f) FinishEndGameTimer();
  }
  if (!IsNetworked() || !_shipManager) return;
  IRacer* player = _shipManager->PlayerRacer();
  if (!player) return;
  if (!player->Boss) {
    for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
      const IRacer* racer = _shipManager->LoadedRacerAt(i);
      if (!racer || !racer->HasPhotonSpawned() || !racer->Boss) continue;
      // Between races the boss's racer may still carry the last countdown; copying it then would
      // set EndingGame again after OnStateChanged has cleared it.
      if (!InAnyState({EGameplayState::NotStarted, EGameplayState::TutorialNotStarted, EGameplayState::LevelComplete})) {
        _endGameTimer = racer->EndGameCountdown;
        EndingGame = racer->EndingGame;
      }
      break;
    }
  }
  // Published after the copy, so a device that is not the boss passes on the boss's values and the
  // boss passes on its own.
  player->EndGameCountdown = _endGameTimer;
  player->EndingGame = EndingGame;
}

void RaceManager::FinishEndGameTimer() {
  _finishedEndGameTimer = true;
  if (!_shipManager) return;
  const bool networked = IsNetworked();
  // The DNF pass must come before the pass that sets HasFinishedLevel: that flag is what exempts a
  // ship here, so in the reverse order no racer with a marked ship would get a DNF.
  for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = _shipManager->LoadedRacerAt(i);
    if (!racer) continue;
    const Ship* ship = racer->shipControl.Get();
    if (ship && ship->HasFinishedLevel) continue;
    if (racer->IsNetworkObjectValid() && racer->HasStateAuthority() && racer->State() == EGameplayState::Play)
      racer->SetDNF(true);
  }
  const IRacer* player = _shipManager->PlayerRacer();
  const bool playing = InAnyState({EGameplayState::Play, EGameplayState::TutorialPlay});
  for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = _shipManager->LoadedRacerAt(i);
    if (!racer) continue;
    // In a networked race each device marks only the racers it has authority over; offline all
    // loaded ships are marked.
    if (networked && !(racer->IsNetworkObjectValid() && racer->HasStateAuthority())) continue;
    // The local player's ship is left alone unless the player is actually playing, for example
    // while spectating.
    if (racer == player && !playing) continue;
    if (Ship* ship = racer->shipControl.Get()) ship->HasFinishedLevel = true;
  }
}

// --- placements ----------------------------------------------------------------------------------

void RaceManager::CountPlacement(RacePlacement& placement, const RacePlacement::Standing& standing) {
  // Insertion into a list kept in race order. With A first and B second, a newcomer behind A but
  // ahead of B counts up to place 2, pushes B to 3 and is inserted at index 1. A newcomer ahead of
  // nobody ends up last, with a place one higher than the old size.
  placement.m_place = 1;
  std::size_t at = 0;
  for (; at < RacePlacements.size(); ++at) {
    if (RacePlacement::IsAhead(standing, _standings[at])) {
      for (std::size_t behind = at; behind < RacePlacements.size(); ++behind) ++RacePlacements[behind]->m_place;
      break;
    }
    ++placement.m_place;
  }
  // Both lists take the entry at the same index, since the comparison above reads _standings while
  // the places are raised through RacePlacements.
  const auto offset = static_cast<std::ptrdiff_t>(at);
  RacePlacements.insert(RacePlacements.begin() + offset, &placement);
  _standings.insert(_standings.begin() + offset, standing);
}

// The result points at the member list, so the next call, including one made through
// GetFinalPlacement, rewrites what an earlier caller holds. Null means no path is set; an empty
// list means nobody counts yet.
std::vector<RaceManager::RacePlacement*>* RaceManager::GetRacePlacements() {
  RacePlacements.clear();
  _standings.clear();
  LevelPath* path = RacePositionPath();
  if (!path) return nullptr;
  if (!_shipManager) return &RacePlacements;
  const bool networked = RacePlacement::Networked();
  for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = _shipManager->LoadedRacerAt(i);
    if (!racer) continue;
    const EGameplayState s = racer->State();
    const bool inRace = s != EGameplayState::NotStarted && s != EGameplayState::TutorialNotStarted &&
                        s != EGameplayState::Spectate && s != EGameplayState::TutorialSpectate;
    // A finished racer stays counted whatever state it is in, spectating included. An unfinished
    // one must be in the race and spawned in.
    if (!racer->LevelIsFinished && !(inRace && racer->SpawnedIn())) continue;
    RacePlacement& placement = racer->Placement();
    // A placement is set up the first time its racer is counted, and must have its ship, path and
    // nearest node before its standing is read.
    if (!placement.Path()) {
      placement.SetShip(racer);
      const Platform::Vector3 position = racer->transform().position();
      placement.SetPath(path, position);
      placement.FindNearestNode(position, false);
    }
    CountPlacement(placement, placement.ReadStanding(networked));
  }
  return &RacePlacements;
}

std::vector<RaceManager::RacePlacement*>* RaceManager::GetFinalPlacement() {
  std::vector<RacePlacement*>* placements = GetRacePlacements();
  if (!placements) return nullptr;
  // Works front to back, so a shared place carries along a run of equal times: 60, 60, 60, 62
  // gives places 1, 1, 1, 4. The place after a tie is not moved up, and the times must match
  // exactly.
  for (std::size_t i = 1; i < placements->size(); ++i) {
    RacePlacement* entry = (*placements)[i];
    RacePlacement* previous = (*placements)[i - 1];
    const IRacer* racer = entry->MyShip.Get();
    const IRacer* ahead = previous->MyShip.Get();
    if (racer && ahead && racer->LevelIsFinished && ahead->LevelIsFinished && entry->raceTime == previous->raceTime)
      entry->m_place = previous->m_place;
  }
  return placements;
}

// --- distances -----------------------------------------------------------------------------------

void RaceManager::DistanceComparisonsUpdate() {
  if (!_shipManager) return;
  const IRacer* player = _shipManager->PlayerRacer();
  const Ship* playerShip = player ? player->shipControl.Get() : nullptr;
  // Until the local ship has started, the previous distances stay as they are; they are not zeroed
  // here.
  if (!playerShip || !playerShip->HasShipStarted()) return;
  if (!InAnyState({EGameplayState::Play, EGameplayState::Spectate, EGameplayState::TutorialPlay,
                   EGameplayState::TutorialSpectate}))
    return;

  const bool networked = IsNetworked();
  _playerDistances.clear();
  // The infinities let any real distance replace them. If no racer is counted they remain in the
  // first and last values, while the average becomes 0 because the divisor is held to at least 1.
  float first = -kInfinity, last = kInfinity, sum = 0.0f;
  int count = 0;
  float firstPlayer = -1.0f, lastPlayer = 0.0f, sumPlayers = 0.0f;
  int players = 0;
  for (std::int32_t i = 0, n = _shipManager->LoadedShipCount(); i < n; ++i) {
    const IRacer* racer = _shipManager->LoadedRacerAt(i);
    if (!racer || (networked && racer->localInSpectatorMode)) continue;
    const float d = racer->Placement().GetRaceDistance(racer->transform().position(), racer->movementVelocity);
    _playerDistances.push_back(d);
    ++count;
    first = std::max(first, d);
    last = std::min(last, d);
    sum += d;
    if (!racer->IsBot) {
      firstPlayer = std::max(firstPlayer, d);
      // The first human seeds the minimum; starting from 0 would otherwise hide every positive
      // distance.
      lastPlayer = players == 0 ? d : std::min(lastPlayer, d);
      sumPlayers += d;
      ++players;
    }
  }
  // GetDistanceAhead indexes this list by rank and relies on the ascending order.
  std::sort(_playerDistances.begin(), _playerDistances.end());
  FirstPlaceDistance = first;
  LastPlaceDistance = last;
  AvgPlaceDistance = sum / static_cast<float>(std::max(count, 1));
  _firstPlayerDistance = firstPlayer;
  _lastPlayerDistance = lastPlayer;
  _averagePlayerDistance = sumPlayers / static_cast<float>(std::max(players, 1));
}

// With distances 10, 20, 30, 40, placement 2 averages indices 0 and 2 and gives 20. At the ends
// the index is clamped: placement 1 averages 10 and 20 to 15, placement 4 averages 30 and 40 to
// 35.
float RaceManager::GetDistanceAhead(std::int32_t placement) const {
  const int n = static_cast<int>(_playerDistances.size());
  if (n < 1) return 0.0f;
  const auto at = [&](int index) { return _playerDistances[static_cast<std::size_t>(std::clamp(index, 0, n - 1))]; };
  return (at(placement - 2) + at(placement)) * 0.5f;
}

// With first 100, average 60 and last 20, type 1 gives 80, type 2 gives 60, type 3 gives 50 and
// type 4 gives 20. Any other value aims at the leader's 100.
float RaceManager::BotGetRaceDistance(std::int32_t distanceType) const {
  switch (distanceType) {
    case 1:
      return FirstPlaceDistance + (AvgPlaceDistance - FirstPlaceDistance) * 0.5f;
    case 2:
      return AvgPlaceDistance;
    case 3:
      return LastPlaceDistance + (AvgPlaceDistance - LastPlaceDistance) * 0.75f;
    case 4:
      return LastPlaceDistance;
    default:
      return FirstPlaceDistance;
  }
}

// --- level, pause, leaving -----------------------------------------------------------------------

IRaceRules* RaceManager::RaceRules() const { return Rules(); }

void RaceManager::SetLevelReferences(GameRules* references) {
  // Stored even when null, which also makes TrackRulesConfig return null, so the JSON left from
  // the previous track is not handed out.
  m_trackReferences = references;
  if (!references) return;
  m_trackRulesConfig = nullptr;
  if (const LevelConfig* level = _levelManager ? _levelManager->CurrentLevel() : nullptr) {
    references->SetConfig(level->DefaultGameRules);
    // Keeps the JSON as given, even if SetConfig rejected it, so it can differ from the values in
    // the rules object.
    m_trackRulesConfig = level->DefaultGameRules;
  }
  if (_shipManager) _shipManager->UpdateSpawnPoints(references->spawnPoints);
  // In a networked session that is still waiting, the track's sun stays off until
  // EnableTrackDirectionalLight is called.
  if (IsNetworked() &&
      InAnyState({EGameplayState::NotStarted, EGameplayState::TutorialNotStarted, EGameplayState::LevelComplete}))
    if (Platform::GameObject* light = references->m_directionalLight.Get()) light->SetActive(false);
}

void RaceManager::EnableTrackDirectionalLight() {
  if (GameRules* references = m_trackReferences.Get())
    if (Platform::GameObject* light = references->m_directionalLight.Get()) light->SetActive(true);
}

// A toggle. False means only that the lock refused the request; a finished ship that is not paused
// gets true although nothing changes. changeState matters only when resuming.
bool RaceManager::PauseGame(Ship& player, bool changeState) {
  if (!_canPause) return false;
  // The ship's pause flag follows the request: the ship asks here instead of pausing itself.
  if (player.m_pause) {
    player.m_pause = false;
    AwaitPause(false);
    if (changeState && _stateManager) _stateManager->ChangeState(EGameplayState::Play);
  } else if (!player.HasShipFinished()) {
    player.m_pause = true;
    AwaitPause(true);
  }
  return true;
}

void RaceManager::AwaitPause(bool isPaused) {
  _canPause = false;
  // Named for the action that has to wait: after a pause, resuming is blocked for 0.25 seconds;
  // after a resume, pausing is blocked for 0.4 seconds.
  _pauseLockTimer = isPaused ? UNPAUSE_DELAY_TIME : REPAUSE_DELAY_TIME;
}

void RaceManager::LeaveGame(bool doTransition) {
  if (InAnyState({EMenusState::Hub, EMenusState::Garage})) return;
  if (auto* onboarding = GameManager::Get<OnboardingManager>()) onboarding->CanIncrementLapCount = true;
  _raceState = ERaceState::LeavingRace;
  // Captures only this, because CoverScreen receives it as a callback; whether the session is
  // networked is asked when it runs, not when leaving was requested.
  auto disconnect = [this] {
    if (!_networkManager) return;
    if (_networkManager->IsNetworked())
      _networkManager->DisconnectAnyNetworkedStatus();
    else
      _networkManager->ReturnToMainMenu();
  };
  if (doTransition && _transitionManager)
    _transitionManager->CoverScreen(disconnect);
  else
    disconnect();
}

void RaceManager::Timeout(Managers::TimeoutReason reason) {
  Platform::Console::Log("[RaceManager] Timeout: " + std::string(Platform::EnumName(reason)));
  // Recorded before leaving, so the reason is already in place when the state changes, and it is
  // kept even if LeaveGame returns early in the hub or garage.
  TimeoutReason = reason;
  LeaveGame(true);
}

void RaceManager::UpdateTutorialEndPosition() {
  auto* onboarding = GameManager::Get<OnboardingManager>();
  const IRacer* player = _shipManager ? _shipManager->PlayerRacer() : nullptr;
  // Takes the place from the last time placements were counted; nothing is recounted here.
  if (onboarding && player) onboarding->SetTutorialEndPlace(player->Placement().m_place);
}

}  // namespace SKV::Managers
