/*
 * Runs the results after a race: it shows the podium, sends season-pass experience, and counts
 * down to the next race or to leaving. Enter decides whether a racer is still worth waiting for,
 * which leads to spectating, or whether the lobby countdown starts at once. Update then drives
 * everything in a fixed order: experience, the spectating check, the countdown and, once that
 * drops below zero, a single pass that restarts, moves the party or leaves. The leave and
 * changing-session flags on the player's ship carry those decisions between the steps.
 */
#include "game/core/states/race/LevelCompleteState.hpp"

#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/IPartyManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV::States {

using namespace Race;
using Quillarc::Framework::Systems::SeasonPass::ISeasonPassSystemV2;
using Quillarc::Framework::Systems::SeasonPass::SeasonPassLevelUnlockedResponse;

namespace {
// Looked up afresh on each call and null without the SDK root, so callers test the result.
std::shared_ptr<ISeasonPassSystemV2> SeasonPass() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<ISeasonPassSystemV2>() : nullptr;
}
constexpr const char* kPlayerLayer = "Player";
}  // namespace

LevelCompleteState::LevelCompleteState(StateMachine<EGameplayState>& parentStateMachine)
    : GameplaySubState(parentStateMachine) {
  // Registers for OnLevelUnlocked. The system is remembered through a handle that must be locked
  // before use, so the destructor removes the listener only if the system still exists.
  if (const std::shared_ptr<ISeasonPassSystemV2> seasonPass = SeasonPass()) {
    seasonPass->AddListener(this);
    _seasonPassSystem = seasonPass;
  }
}

LevelCompleteState::~LevelCompleteState() {
  if (const std::shared_ptr<ISeasonPassSystemV2> seasonPass = _seasonPassSystem.lock()) seasonPass->RemoveListener(this);
}

void LevelCompleteState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  INetworkedShip* player = PlayerShip();
  RequestBotTags();
  ReportToSeasonPass();
  _isChangingState = false;
  _userChoseKeepRacing = false;
  _votedLevelId = -1;
  // Filled even when spectating may follow, because CountdownUpdate and OnLevelUnlocked read it
  // during that wait too.
  _countdownTime = _countdownMaxTime;
  // Coming back from Spectate means the racers still out have already had their extra time;
  // RacerToWaitFor and OnlyOverdueRacersHoldOut judge them more strictly from here on.
  _ownersGraceSpent = previousState == EGameplayState::Spectate;
  // Overwrites whatever the previous results left in the flag, so an old decision to leave does
  // not carry over.
  if (player) player->SetLeaveAfterLevelCompleteFlag(ShouldLeaveAfterLevelCompleteDueToRewards(true));
  if (Managers::INetworkManager* network = Network()) network->SetSessionStarted(false);
  if (Managers::IRaceCamera* camera = PlayerCamera()) camera->SetRumble(0.0f);
  SetUpPodium();
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>()) analytics->EmitRaceFinished(1);

  const Managers::IShipManager* ships = Ships();
  const bool networked = IsNetworked();
  if (RacerToWaitFor()) {
    _spectatorCountdown = _spectatorMaxWaitTime;
    _switchToSpectatorState = true;
  } else {
    // A follower copies the boss's countdown in CountdownUpdate, so a leftover value below zero
    // would end its results at once. A value above zero is already running and is left alone.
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

void LevelCompleteState::Exit(EnumValue nextState) {
  GameplaySubState::Exit(nextState);
  TakeDownPodium();
  if (Managers::IRaceCamera* camera = PlayerCamera(); camera && camera->IsSpectating())
    camera->SwitchToSpectateCamera(0, false);
}

// The podium scene goes under the results, seen through the interface camera on the main
// camera's stack; the main camera stops drawing the racers meanwhile.
void LevelCompleteState::SetUpPodium() {
  if (Managers::ICameraManager* cameras = Cameras()) {
    Platform::Camera* uiCamera = cameras->GetUICamera();
    cameras->AddToStack(uiCamera);
    cameras->EnableCamera(uiCamera, true);
    cameras->ChangeCullingMaskFromCamera(cameras->GetMainCamera(), kPlayerLayer, false);
  }
  // Loaded additively, so the race scene stays loaded underneath. An empty scene name means no
  // podium.
  if (!_config.PodiumScene.empty())
    Platform::SceneManager::LoadScene(_config.PodiumScene, Platform::LoadSceneMode::Additive);
}

void LevelCompleteState::TakeDownPodium() {
  if (!_config.PodiumScene.empty() && Platform::SceneManager::IsSceneLoaded(_config.PodiumScene))
    Platform::SceneManager::UnloadSceneAsync(_config.PodiumScene);
  if (Managers::ICameraManager* cameras = Cameras()) {
    cameras->RemoveFromStack(cameras->GetUICamera());
    // Undoes the mask change of SetUpPodium; without it the main camera would go on leaving out
    // the racers' layer in the next race.
    cameras->ChangeCullingMaskFromCamera(cameras->GetMainCamera(), kPlayerLayer, true);
  }
}

// The lobby takes the answer: it names the next race's bots.
void LevelCompleteState::RequestBotTags() const {
  if (_config.BotTags.Tags.empty()) ReadyState::RequestBotGamerTags();
}

// A reward that only the menus can give (the season pass's first-time flow) takes the player
// there after the results.
bool LevelCompleteState::ShouldLeaveAfterLevelCompleteDueToRewards(bool requireNetworkConnection) const {
  const INetworkedShip* player = PlayerShip();
  if (IsPrivateSession() || (player && player->SpectatorWhoDidntRace())) return false;
  if (requireNetworkConnection && !IsNetworked()) return false;
  const std::shared_ptr<ISeasonPassSystemV2> seasonPass = SeasonPass();
  return seasonPass && seasonPass->CurrentSeasonPass() && seasonPass->HasClaimableFirstTimeFlowReward();
}

// Experience is sent after Enter has made its choice, so a level gained now can make a reward
// claimable and the question is asked again. It is too late once the countdown is down to the
// minimum, and a player who chose to keep racing is not overruled. A flag already set returns
// early, which keeps the event from repeating.
void LevelCompleteState::OnLevelUnlocked(bool, const SeasonPassLevelUnlockedResponse&) {
  INetworkedShip* player = PlayerShip();
  if (!IsInState(EGameplayState::LevelComplete) || _countdownTime <= _minTimeToReturnToMenu || !player ||
      player->LeaveAfterLevelCompleteFlag() || _userChoseKeepRacing)
    return;
  player->SetLeaveAfterLevelCompleteFlag(ShouldLeaveAfterLevelCompleteDueToRewards(false));
  if (player->LeaveAfterLevelCompleteFlag()) OnLeaveAfterResultsSet.Invoke();
}

// The checks run in order of precedence. A racer that did not finish gets the DNF event even in
// its first race. With 1 completed race at level 0, third place gives the first-race event; with 5
// completed races it gives EarnXPGameEvents[2]. Place 0 or 7 earns nothing.
std::optional<std::string> LevelCompleteState::SeasonPassGameEvent(bool didNotFinish, std::int32_t completedRaces,
                                                                   std::int32_t seasonPassLevel, std::int32_t place) {
  if (didNotFinish) return std::string(DNFGameEvent);
  if (completedRaces == 1 && seasonPassLevel <= 0) return std::string(FirstRaceCompleteEvent);
  if (place < 1 || place > 6) return std::nullopt;
  return std::string(EarnXPGameEvents[place - 1]);
}

// A public networked race earns season-pass experience a second after the results show.
void LevelCompleteState::ReportToSeasonPass() {
  _pendingXpEvent.reset();
  const INetworkedShip* player = PlayerShip();
  if (!IsNetworked() || IsPrivateSession() || !player || player->SpectatorWhoDidntRace()) return;
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  const std::int32_t completed = profile ? profile->GetStats().Private.CompletedRaces : 0;
  std::int32_t level = 0;
  if (const auto seasonPass = SeasonPass())
    if (const auto current = seasonPass->CurrentSeasonPass()) level = current->CurrentLevel();
  _pendingXpEvent = SeasonPassGameEvent(player->DNF(), completed, level, player->Place());
  _xpDelayLeft = GainSeasonPassXpDelay;
}

void LevelCompleteState::SendPendingXp() {
  if (!_pendingXpEvent) return;
  // Unscaled time, so a changed time scale does not stretch the delay.
  _xpDelayLeft -= Platform::Time::unscaledDeltaTime();
  if (_xpDelayLeft > 0.0f) return;
  // The event is taken out and cleared before the call, so it is sent once and a callback during
  // the call finds nothing pending.
  const std::string event = std::move(*_pendingXpEvent);
  _pendingXpEvent.reset();
  if (const auto seasonPass = SeasonPass()) seasonPass->EarnXpFromGameEvent(event);
}

void LevelCompleteState::Update() {
  GameplaySubState::Update();
  SendPendingXp();
  // True means the state has just changed to Spectate, so the countdown must not be touched any
  // more this frame.
  if (SpectatingCheck()) return;
  CountdownUpdate();
  // The cast drops the fraction: 4.9 is announced as 4, and both 0.9 and -0.5 as 0.
  OnCountdownTimeChanged.Invoke(static_cast<int>(_countdownTime));
  if (_countdownTime >= 0.0f || _isChangingState) return;
  // TransitionState changes the state only when the cover is full, so Update can run again in
  // between; this flag keeps the block below to one pass.
  _isChangingState = true;
  INetworkedShip* player = PlayerShip();
  if (player) player->SetChangingSessionFlag(false);
  if (!IsNetworked()) {
    TransitionState(EGameplayState::NotStarted);
    return;
  }
  std::vector<INetworkedShip*> partyShips;
  auto* partyManager = GameManager::Get<Managers::IPartyManager>();
  // The party is settled before RestartGame, which reads the changing-session flag to decide
  // whether this player goes on to the next race here.
  if (CanStartNewRaceGameIsFull(partyShips)) {
    if (player) player->SetChangingSessionFlag(true);
    if (partyManager) partyManager->FindMatchForParty(IsPrivateSession());
    for (INetworkedShip* member : partyShips) member->Rpc_JoinPartyLeader();
  } else if (CanLeaveRaceJoinLeader()) {
    if (player) player->SetChangingSessionFlag(true);
    if (partyManager) partyManager->RequestToJoinPartyLeader();
  }
  RestartGame();
  // RestartGame has skipped the transition for a leaving player, and leaving takes precedence over
  // a session change requested just above.
  if (player && player->LeaveAfterLevelCompleteFlag()) {
    player->SetChangingSessionFlag(false);
    if (Managers::IRaceManager* races = Races()) races->LeaveGame(true);
  }
}

// True when the state changed to watching the race still running.
bool LevelCompleteState::RacerToWaitFor() const {
  const Managers::IShipManager* ships = Ships();
  if (!ships || !ships->IsAnyShipPlaying()) return false;
  // On the first visit any ship still playing is worth waiting for. After spectating, only a racer
  // in Play that owns its state counts, so one without an owner cannot send the player back to
  // Spectate again and again.
  if (!_ownersGraceSpent) return true;
  bool wait = false;
  ForEachLoadedShip([&](INetworkedShip& ship) {
    if (ship.State() == EGameplayState::Play && ship.OwnsRacerState()) wait = true;
  });
  return wait;
}

// Lets the countdown run although not every ship is in the menus. Ships in LevelComplete and
// Spectate plus one in Play that does not own its state give true; a single ship in NotStarted, or
// one in Play that owns its state, gives false.
bool LevelCompleteState::OnlyOverdueRacersHoldOut() const {
  if (!_ownersGraceSpent) return false;
  bool only = true;
  ForEachLoadedShip([&](INetworkedShip& ship) {
    const EGameplayState state = ship.State();
    const bool done = state == EGameplayState::Ready || state == EGameplayState::LevelComplete ||
                      state == EGameplayState::Spectate;
    if (!done && !(state == EGameplayState::Play && !ship.OwnsRacerState())) only = false;
  });
  return only;
}

// The first sighting of a running racer arms a wait, and Spectate follows only if one is still
// racing when it runs out. If the race ends sooner, the switch is dropped and the results stay.
// False is returned during the wait, so the countdown is still updated.
bool LevelCompleteState::SpectatingCheck() {
  const bool racing = RacerToWaitFor();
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
  // The deciding device holds its countdown still until the others are back, then publishes each
  // new value through its own ship. The rest mirror the boss while it is in LevelComplete and
  // otherwise count down by themselves, so a missing boss does not freeze their results.
  if (DecidesTheRace()) {
    if (!ships || !(ships->AreAllShipsInMenus() || OnlyOverdueRacersHoldOut())) return;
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

// Tells a party leader whether the whole party still fits beside the other players who stay. Bots
// and ships about to leave take no place, and the player is already in the party count. If the
// maximum were 6, a party of 3 with 4 others staying makes 7 and moves on, while 3 others make 6
// and it stays. partyShips is filled along the way, even when the answer is false.
bool LevelCompleteState::CanStartNewRaceGameIsFull(std::vector<INetworkedShip*>& partyShips) const {
  const IPartySystem* party = GameManager::GetPartySystem();
  if (!party || party->GetPartyMemberCount() <= 1 || !party->IsPartyLeader() || IsPrivateSession()) return false;
  const INetworkedShip* player = PlayerShip();
  std::int32_t staying = 0;
  ForEachLoadedShip([&](INetworkedShip& ship) {
    if (ship.IsBotRacer() || &ship == player) return;
    if (party->IsPartyMember(ship.BackendUserId()))
      partyShips.push_back(&ship);
    else if (!ship.AboutToLeave())
      ++staying;
  });
  return party->GetPartyMemberCount() + staying > MaxPlayerCount();
}

bool LevelCompleteState::CanLeaveRaceJoinLeader() const {
  const IPartySystem* party = GameManager::GetPartySystem();
  if (!party || party->IsPartyLeader() || !party->IsLeaderInMatch()) return false;
  const Managers::INetworkManager* network = Network();
  // An equal room code means the leader is already in this session, so there is nothing to follow.
  return party->GetLeaderRoomCode() != (network ? network->SessionCode() : std::string());
}

void LevelCompleteState::RestartGame() {
  INetworkedShip* player = PlayerShip();
  // A player who is leaving or changing session skips the transition, but the code below still
  // runs, because the deciding device has to name the next track for the others.
  if (!player || (!player->LeaveAfterLevelCompleteFlag() && !player->ChangingSessionFlag()))
    TransitionState(EGameplayState::NotStarted);
  if (!DecidesTheRace()) return;
  Managers::ILevelManager* levels = Levels();
  if (!levels) return;
  // Enter sets the vote to -1 for none, so level 0 is a valid vote. Without a vote, the next level
  // after the current one that passes the multiplayer filter is taken.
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
