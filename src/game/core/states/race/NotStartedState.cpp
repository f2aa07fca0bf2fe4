/*
 * Gets the scene, level and ships in place for a race and then picks the state that follows. Enter
 * goes straight to SetupRacingState when networked; offline it first makes sure of the race scene
 * and waits for the scene-loaded event if it has to load it. The set-up then has the target level
 * loaded or decides on the level already there, through HandleOnPostLevelLoaded. When that
 * decision leaves the state as it is, Update moves on after the ready timer. _previousStateEnum,
 * read in the set-up, tells an arrival from matchmaking from a restart.
 */
#include "game/core/states/race/NotStartedState.hpp"

#include "game/core/managers/IFriendMessages.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV::States {

using namespace Race;

NotStartedState::~NotStartedState() {
  UnsubscribeSceneLoaded();
  // Exit clears the flag, so this removes the listener only when the object dies while the state
  // is still entered.
  if (_listening)
    if (Managers::ILevelManager* levels = Levels()) levels->RemoveListener(this);
}

void NotStartedState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  if (Managers::ILevelManager* levels = Levels()) {
    levels->AddListener(this);
    _listening = true;
  }
  if (IsNetworked())
    SetupRacingState();
  else
    LoadGameScene();
}

void NotStartedState::LoadGameScene() {
  if (Platform::SceneManager::GetSceneByName(GameSceneName)) {
    SetupRacingState();
    return;
  }
  Platform::Console::Log("[NotStarted] Load game scene");
  // A second subscription would overwrite the handle, and the first handler, which holds this
  // object, could then no longer be removed.
  UnsubscribeSceneLoaded();
  _sceneLoadedHandle = Platform::SceneManager::sceneLoaded().Add(
      [this](Platform::Scene& scene, Platform::LoadSceneMode) { OnSceneLoaded(scene); });
  Platform::SceneManager::LoadScene(GameSceneName, Platform::LoadSceneMode::Single);
}

void NotStartedState::OnSceneLoaded(Platform::Scene& scene) {
  // The event reports other scenes too; they leave the subscription in place until the race scene
  // comes.
  if (IsNetworked() || scene.name() != GameSceneName) return;
  Platform::Console::Log("[GameScene] Game scene loaded");
  UnsubscribeSceneLoaded();
  SetupRacingState();
}

void NotStartedState::UnsubscribeSceneLoaded() {
  if (!_sceneLoadedHandle) return;
  Platform::SceneManager::sceneLoaded().Remove(_sceneLoadedHandle);
  _sceneLoadedHandle = {};
}

void NotStartedState::SetupRacingState() {
  ResetState();
  const Managers::StateManager* states = GameManager::StateManager();
  _previousStateEnum = states ? states->PreviousStateEnum() : EnumValue();
  // While a level change is under way nothing is asked for here: OnLevelLoaded brings the decision
  // when it ends.
  if (Managers::ILevelManager* levels = Levels(); levels && !levels->IsChangingLevel()) {
    if (levels->TargetLevel())
      levels->SwitchToTargetLevel();
    else if (levels->CurrentLevel())
      HandleOnPostLevelLoaded();
  }
  if (Managers::IShipManager* ships = Ships(); ships && ships->HasLeftPlayers()) ships->ClearLeftPlayers();
  _readyTimer = 1.0f;
  if (_previousStateEnum == SKV::MainState::MatchMaking && IsNetworked())
    if (auto* messages = GameManager::Get<Managers::IFriendMessages>()) {
      messages->SendFriendRacingPushToAllFriends();
      messages->SendFriendRacingToastToOnlineFriends();
    }
}

namespace {
// The race's sky before the level draws its own.
constexpr Platform::Color kBackgroundColour{0.0823f, 0.1215f, 0.2156f, 1.0f};
}  // namespace

void NotStartedState::ResetState() {
  ForgetRecentHighlight();
  const Managers::INetworkManager* network = Network();
  const bool networked = IsNetworked();
  // With random tracks in a networked session the ships are left alone here;
  // HandleOnPostLevelLoaded resets them once the level is in.
  if (!(network && network->RandomTracks() && networked))
    if (Managers::IShipManager* ships = Ships()) ships->SetupShipsOnGameRestart();
  if (networked)
    if (INetworkedShip* player = PlayerShip()) player->SetChangingSessionFlag(false);
  if (const Managers::ICameraManager* cameras = Cameras())
    if (Platform::Camera* main = cameras->GetMainCamera()) main->SetBackgroundColor(kBackgroundColour);
}

void NotStartedState::HandleOnPostLevelLoaded() {
  // The tutorial's set-up moves on by its own checks alone.
  if (IsInState(EGameplayState::TutorialNotStarted)) return;
  Managers::IShipManager* ships = Ships();
  INetworkedShip* player = PlayerShip();
  const bool networked = IsNetworked();
  if (ships && (networked || player)) ships->SetupShipsOnGameRestart();
  if (!networked) {
    ClearScreen();
    Race::ChangeState(EGameplayState::Play);
    return;
  }
  if (!ships) return;
  const bool finalCountdown = ships->IsFinalCountdownHappening();
  // A race already under way is watched, except when every other ship is a bot and the final
  // countdown is not running: then the player looks for a new session instead.
  if (finalCountdown || ships->IsAnyShipPlaying() || (player && player->JoinedFullLobbyFlag())) {
    if (!finalCountdown && ships->AreAllShipsBotsExceptMe()) {
      ClearScreen();
      if (Managers::INetworkManager* network = Network()) network->EnterMatchmaking(Managers::CONNECT::NEW);
    } else {
      ClearScreen();
      Race::ChangeState(EGameplayState::Spectate);
      // Left set, the flag would send the player to Spectate again at the next set-up.
      if (player) player->SetJoinedFullLobbyFlag(false);
    }
    return;
  }
  if (player && player->RaceStarted()) return;
  // Someone coming from matchmaking while another racer is on the results did not race, and is
  // marked so before joining them. In other cases no state is chosen here and Update does it.
  if (_previousStateEnum == SKV::MainState::MatchMaking && ships->LoadedShipCount() > 1 &&
      ships->IsAnyShipInEndScreen()) {
    if (player) player->SetSpectatorWhoDidntRace(true);
    ClearScreen();
    Race::ChangeState(EGameplayState::LevelComplete);
  }
}

void NotStartedState::Update() {
  GameplaySubState::Update();
  _readyTimer -= Platform::Time::deltaTime();
  const Managers::ILevelManager* levels = Levels();
  if (_readyTimer > 0.0f || !levels || !levels->CurrentLevel() || levels->IsChangingLevel()) return;
  if (IsInState(EGameplayState::TutorialNotStarted)) return;
  const Managers::IShipManager* ships = Ships();
  if (ships && ships->IsAnyShipPlaying()) {
    ClearScreen();
    Race::ChangeState(EGameplayState::Spectate);
  } else {
    Race::ChangeState(EGameplayState::Ready);
  }
}

void NotStartedState::Exit(EnumValue nextState) {
  GameplaySubState::Exit(nextState);
  UnsubscribeSceneLoaded();
  if (Managers::ILevelManager* levels = Levels()) levels->RemoveListener(this);
  _listening = false;
  if (Managers::IRaceManager* races = Races()) races->EnableTrackDirectionalLight();
}

void NotStartedState::OnTargetLevelChanged(const LevelConfig*, const LevelConfig*) {
  if (Managers::ILevelManager* levels = Levels()) levels->SwitchToTargetLevel();
}

void NotStartedState::OnLevelLoaded(const LevelConfig*) { HandleOnPostLevelLoaded(); }

}  // namespace SKV::States
