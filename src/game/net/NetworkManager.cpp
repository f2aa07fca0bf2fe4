/*
 * Takes the player from a menu choice into an online session and back to the menu, with _status as
 * the shared state that decides what each callback does next. A Play call picks goal and region;
 * the lobby join then finds or creates a session. The runner wrapper is torn down between lobby
 * and session, so the choice is stored and picked up again when the replacement wrapper is built.
 * Leaving goes through DISCONNECTING to DISCONNECTED, the step that reloads the menu. Level rolls,
 * regions, version comparison and the published session properties support that path.
 */
#include "game/net/NetworkManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <charconv>
#include <limits>

#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "game/net/NetworkedGamesLogic.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace SKV::Managers {

using Quillarc::Framework::AsyncOperationRunExtensions;
using Quillarc::Framework::CancellationToken;
using Quillarc::Framework::Task;
using Quillarc::Framework::TaskCompletionSource;
using Quillarc::Framework::TaskCreationOptions;

namespace {

void Log(const std::string& message) { Platform::Console::Log(message); }

}  // namespace

NetworkManager::NetworkManager() = default;

void NetworkManager::Register() {
  GameSystemFactory::Register("NetworkManager", [] { return std::make_unique<NetworkManager>(); });
}

// Asynchronous callbacks hold m_alive weakly and test it before they touch this object. The flag
// goes false first, so a waiter resumed by the lines below already finds it down and leaves.
NetworkManager::~NetworkManager() {
  *m_alive = false;
  // Drops the token's registration before the source is cancelled, so a later cancellation of the
  // token has nothing left to reach.
  m_fusionReadyCancel.Dispose();
  // Whatever still waits on these must not wait for ever.
  if (_fusionReadyTcs) _fusionReadyTcs->TrySetCanceled();
  // This waiter gets false rather than a cancellation. The lobby clean-up ignores the value and
  // relies on the alive flag to stop.
  if (_waitForTransitionTCS) _waitForTransitionTCS->TrySetResult(false);
}

// --- game system ------------------------------------------------------------------------------

void NetworkManager::Initialise(const GameManagerConfig& config) {
  // OnFusionWrapperDestroyed does nothing while this flag is set, so it has to be cleared before
  // the call at the end builds the first wrapper.
  m_shutDown = false;
  _shipManager = GameManager::Get<ShipManager>();
  _stateManager = GameManager::StateManager();
  _settingsManager = GameManager::Get<SettingsManager>();
  _transitionManager = GameManager::Get<ITransitionManager>();
  _profileManager = GameManager::Get<ProfileManager>();
  _saveManager = GameManager::Get<SaveManager>();
  if (_profileManager) _profileManager->AddListener(this);
  if (_settingsManager) _settingsManager->AddListener(this);
  if (_transitionManager) _transitionManager->AddListener(this);
  // A repeated Initialise would otherwise leave two unload handlers, and the handle of the first
  // would be lost.
  if (m_sceneUnloadedRegistered) Platform::SceneManager::sceneUnloaded().Remove(m_sceneUnloaded);
  // This handler captures the object without the alive flag; its removal in Shutdown is what ends
  // it.
  m_sceneUnloaded = Platform::SceneManager::sceneUnloaded().Add([this](Platform::Scene& scene) { OnSceneUnloaded(scene); });
  m_sceneUnloadedRegistered = true;
  if (!m_wrapperTemplate) m_wrapperTemplate = &NetworkedGamesLogic::WrapperTemplate();

  // Starting from INVALID keeps FusionReady false until a wrapper exists. The later step from
  // INVALID to DISCONNECTED is also what releases anyone waiting for readiness, and it doesn't
  // trigger the return to the menu.
  SetStatus(NETWORK_STATE::INVALID);
  // Has to come before the next two calls: UpdateRegion searches the stored config, and the
  // sessions handler is created in here.
  LoadConfig(config.NetworkManagerConfig);
  UpdateRegion(static_cast<REGIONS>(_settingsManager ? _settingsManager->Settings.SelectedMatchmakingRegion : 0));
  _sessionsHandler->ProceduralSessionCode();
  // Builds the first wrapper through the same path that replaces a destroyed one.
  OnFusionWrapperDestroyed();
  GameSystem::Initialise(config);
}

void NetworkManager::Shutdown() {
  // Set first, so that a wrapper destroyed from here on isn't replaced by a new one.
  m_shutDown = true;
  if (_profileManager) _profileManager->RemoveListener(this);
  if (_settingsManager) _settingsManager->RemoveListener(this);
  if (_transitionManager) _transitionManager->RemoveListener(this);
  if (m_sceneUnloadedRegistered) Platform::SceneManager::sceneUnloaded().Remove(m_sceneUnloaded);
  if (m_sceneLoadedRegistered) Platform::SceneManager::sceneLoaded().Remove(m_sceneLoaded);
  // The flags tell whether the stored handles are still registered; clearing them keeps a second
  // Shutdown from removing the same handles again.
  m_sceneUnloadedRegistered = m_sceneLoadedRegistered = false;
  GameSystem::Shutdown();
}

void NetworkManager::LoadConfig(const NetworkConfig& config) {
  _config = config;
  // Reads _config, so the copy above must already be in place.
  RefreshGameVersion();
  _maxPlayerCount = config.MaxPlayerCount;
  _randomTracks = config.RandomTracks;
  _timoutDuration = config.TimeoutTime;
  _lobbyName = config.LobbyName;
  _maxRandomGameAttempts = config.MaxRandomGameAttempts;
  // Created once. A later config leaves the existing handler in place, together with its session
  // list and chosen code.
  if (!_sessionsHandler) _sessionsHandler = std::make_unique<SessionsHandler>(config);
}

// --- the status -------------------------------------------------------------------------------------

void NetworkManager::SetStatus(NETWORK_STATE newState) {
  // The state manager can be absent this early, so the log line has a fallback text.
  std::string gameState = _stateManager ? _stateManager->GetCurrentState().ToString() : std::string("None");
  Log("[NetworkManager] Set Status: " + std::string(Platform::EnumName(newState)) + ", Game state: " + gameState);
  NETWORK_STATE oldState = _status;
  // Stored before anything is told about it, so the menu return and the listeners that read the
  // status see the new value.
  _status = newState;
  // Just this pair of states leads to the menu. INVALID to DISCONNECTED, as at start-up, doesn't,
  // which is why code that ends a late join sets DISCONNECTING again first.
  if (newState == NETWORK_STATE::DISCONNECTED && oldState == NETWORK_STATE::DISCONNECTING) ReturnToMainMenu();
  // There is no test for an unchanged value: setting DISCONNECTING twice notifies listeners twice,
  // the second time with equal old and new states.
  Listeners().Dispatch<&INetworkManagerListener::OnNetworkStatusChanged>(oldState, newState);
  // FusionReady is false while the status is INVALID, so a wrapper built in that state can't
  // release the waiters itself. Leaving INVALID does it here.
  if (oldState == NETWORK_STATE::INVALID && FusionReady()) NotifyFusionReady();
}

// Depends on the numeric order of NETWORK_STATE: 1 to 5 count as networked, while 0 or 6 don't.
// Inserting or reordering values in the enum changes this answer.
bool NetworkManager::IsNetworked() const {
  const auto value = static_cast<std::int32_t>(_status);
  return value >= 1 && value <= 5;
}

int NetworkManager::SimulationTimer() const {
  NetworkedGamesLogic* logic = NetworkingLogic();
  return logic ? logic->SimulationTimer : 0;
}

// --- entering matchmaking -----------------------------------------------------------------------------

void NetworkManager::PlayPublicGame() {
  auto* onboarding = GameManager::Get<OnboardingManager>();
  // Without an onboarding manager the player is treated as past onboarding and goes on to the
  // ranked search.
  if (onboarding && onboarding->GetOnboardingState() < OnboardingState::Completed) {
    // A new player always races in a session of its own.
    _usedregion = _chosenRegion;
    EnterMatchmaking(CONNECT::NEW);
    return;
  }
  UpdateRegion(static_cast<REGIONS>(_settingsManager ? _settingsManager->Settings.SelectedMatchmakingRegion : 0));
  _sessionsHandler->ProceduralSessionCode();
  // Clears the 1 that CreatePrivateGame or JoinPrivateGame may have left behind.
  PrivateSessionValue = 0;
  _usedregion = _chosenRegion;
  EnterMatchmaking(CONNECT::RANKED);
}

// The NEW goal gives the session a fresh code in EnterMatchmaking. For a private session
// CreateNewSession leaves _chosenLevel as it is instead of replacing it with the rolled level.
void NetworkManager::CreatePrivateGame() {
  PrivateSessionValue = 1;
  _usedregion = _chosenRegion;
  EnterMatchmaking(CONNECT::NEW);
}

void NetworkManager::JoinPrivateGame() {
  PrivateSessionValue = 1;
  // This roll supplies the level set below. EnterMatchmaking rolls once more, which can change the
  // random choice but leaves _chosenLevel alone.
  RollRandomLevel();
  SetChosenLevel(ChosenRandomLevelId());
  // SetChosenLevel ignores an invalid id, so _chosenLevel may still hold an older or unset value;
  // the check keeps the index below inside the level list.
  if (ILevelManager* levels = LevelManager(); levels && IsValidLevelId(_chosenLevel))
    levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(_chosenLevel)]);
  _usedregion = _chosenRegion;
  EnterMatchmaking(CONNECT::CODE);
}

void NetworkManager::PlayGameInParty(bool creatingNewSession) {
  // With no region chosen, a party game names the remembered best region explicitly. The other
  // entry points pass the empty choice on.
  _usedregion = _chosenRegion.empty() ? _bestRegion : _chosenRegion;
  // Read again in JoinSessionUsingCode, where it decides between hosting and joining.
  _creatingSession = creatingNewSession;
  EnterMatchmaking(creatingNewSession ? CONNECT::NEW : CONNECT::CODE);
}

void NetworkManager::PlayGameInNewSession() {
  _usedregion = _chosenRegion;
  EnterMatchmaking(CONNECT::NEW);
}

// Common last step of the Play calls. A level is rolled whatever the goal, because a ranked search
// can still end in CreateNewSession, which needs one. The session code is renewed just for NEW, so
// a code set for joining survives.
void NetworkManager::EnterMatchmaking(CONNECT goal) {
  if (goal == CONNECT::NEW) _sessionsHandler->NewSessionCode();
  RollRandomLevel();
  // Set before the state change, so that a lobby search begun by the matchmaking state reads the
  // new goal.
  _connectPhotonGoal = goal;
  if (_stateManager) _stateManager->TransitionState(SKV::MainState::MatchMaking);
  if (auto* onboarding = GameManager::Get<OnboardingManager>()) onboarding->CompleteState(OnboardingState::FirstOnlineRace);
}

void NetworkManager::ConnectToPhotonLobby() {
  // DisconnectAnyNetworkedStatus uses this status to know that a lobby join is the thing to
  // cancel, so it is set before the join starts.
  SetStatus(NETWORK_STATE::CONNECTING_LOBBY);
  // Without a wrapper the join goes ahead with default settings; region and game version are
  // filled in by the wrapper's bootstrap.
  Platform::Realtime::ConnectionSettings settings;
  if (NetworkedGamesLogic* logic = NetworkingLogic(); logic && logic->fusion())
    settings = logic->fusion()->BuildCustomAppSetting(_usedregion, std::string(), _gameVersion);
  auto operation = std::make_shared<JoinLobbyAsync>(std::move(settings));
  // The member is kept so that a disconnect can cancel the join while it runs.
  _joiningLobbyTask = operation;
  std::weak_ptr<bool> alive = m_alive;
  JoinLobbyAsync* raw = operation.get();
  operation->OnCompleted().Add([this, alive, raw](const JoinLobbyAsync::ResultPtr& result) {
    if (alive.expired() || !*alive.lock()) return;
    // A disconnect may have emptied the member, or a newer join may have replaced it. Comparing
    // with the raw pointer clears it just when it still refers to this operation.
    if (_joiningLobbyTask.get() == raw) _joiningLobbyTask.reset();
    OnJoinedLobby(result);
  });
  AsyncOperationRunExtensions::Run(std::move(operation));
}

void NetworkManager::OnJoinedLobby(const JoinLobbyAsync::ResultPtr& result) {
  if (!result->IsSuccess()) {
    const std::string message = result->ErrorMessage().value_or(std::string());
    // A cancel comes from a disconnect that is waiting for this result, so the clean-up has to
    // finish the way back to the menu.
    if (result->Error() == JoinLobbyError::Cancelled) {
      Log("[NetworkManager] Join Lobby Cancelled: " + message);
      CleanupCancelledJoinLobbyAsync();
    } else {
      Log("[NetworkManager] Join Lobby failed: " + message);
      // The completion callback has already cleared _joiningLobbyTask, so this call finds nothing
      // to cancel and takes the route that shuts the runners down.
      DisconnectAnyNetworkedStatus();
      ReportFailure(TimeoutReason::PhotonError);
    }
    return;
  }
  // The join succeeded after the player had already begun to leave, so the lobby is given up
  // again.
  if (_status == NETWORK_STATE::DISCONNECTING || _status == NETWORK_STATE::DISCONNECTED) {
    // DISCONNECTED may already have been reached. Going back to DISCONNECTING makes the wrapper's
    // destruction pass through the pair of states that returns to the menu.
    SetStatus(NETWORK_STATE::DISCONNECTING);
    CustomFusionBootstrap* fusion = NetworkingLogic() ? NetworkingLogic()->fusion() : nullptr;
    Log("[NetworkManager] Joined lobby late. Disconnect: " +
        std::string(fusion ? Platform::EnumName(fusion->CurrentStage()) : "none"));
    if (NetworkedGamesLogic* logic = NetworkingLogic()) logic->Shutdown();
    return;
  }
  // Must precede the search, which returns at once in any other status.
  SetStatus(NETWORK_STATE::INLOBBY);
  FindSessionInLobbyToJoin();
}

// --- the lobby choice ----------------------------------------------------------------------------------

void NetworkManager::FindSessionInLobbyToJoin() {
  // The search runs just while matchmaking is the main state and the lobby is joined. Once a
  // session is picked the status is LEAVING_LOBBY, so a repeated call can't pick a second one.
  if (!_stateManager || _stateManager->CurrentMainState() != SKV::MainState::MatchMaking) return;
  if (_status != NETWORK_STATE::INLOBBY) return;
  switch (_connectPhotonGoal) {
    case CONNECT::RANKED:
      FindSessionToJoin();
      break;
    case CONNECT::NEW:
      CreateNewSession();
      break;
    case CONNECT::CODE:
      JoinSessionUsingCode();
      break;
    // Nothing is chosen on the player's behalf; the manager stays in the lobby.
    case CONNECT::SELECT:
      break;
  }
}

void NetworkManager::FindSessionToJoin() {
  // Each call adds one, and a call that searches adds another below. With a limit of 5, for
  // example, the first call goes from 0 to 1, searches and ends at 2; the next reaches 3 and ends
  // at 4; the third reaches 5, fails the test and creates a session.
  ++_randomGameJoinAttempts;
  if (_randomGameJoinAttempts < _maxRandomGameAttempts && !IsPrivateSession()) {
    // A search counts two.
    ++_randomGameJoinAttempts;
    if (!_sessionsHandler->SessionList.empty()) {
      if (const auto* session = _sessionsHandler->ReturnHighestScoredSession(_maxPlayerCount)) {
        // The choice has to be stored, because the session is joined later, after the lobby's
        // wrapper is gone.
        _sessionsHandler->SetChosenSession(session->name);
        auto play = session->properties.find(SessionsHandler::PlayCustomProperty);
        // A session without the play property counts as not yet started.
        IsSessionStarted = play != session->properties.end() &&
                           play->second == static_cast<std::int32_t>(SESSION_STATUS::STARTED);
        DisconnectFromLobbyToJoinFoundSession(false);
        return;
      }
    }
  }
  CreateNewSession();
}

void NetworkManager::CreateNewSession() {
  // A created session ends the search, so the next one gets its full number of attempts.
  _randomGameJoinAttempts = 0;
  if (!IsPrivateSession()) {
    Log("[RandomLevel] Setting player pref to " + std::to_string(_chosenRandomLevel));
    // If no level could be rolled the id is -1, which SetChosenLevel ignores, keeping the previous
    // level.
    SetChosenLevel(ChosenRandomLevelId());
    // Saved here rather than at the roll: a roll that ends in joining someone else's session
    // doesn't use up the level.
    SaveLevelWeights();
  }
  IsSessionStarted = false;
  DisconnectFromLobbyToJoinFoundSession(true);
}

void NetworkManager::JoinSessionUsingCode() {
  const std::string& code = _sessionsHandler->ChosenSession();
  // Just sessions in the received list have properties to read. A code that isn't listed is
  // logged, and the move out of the lobby still goes ahead.
  if (const auto* session = _sessionsHandler->GetChosenSessionInfo()) {
    Log("[Level] Join session with code: " + code);
    auto play = session->properties.find(SessionsHandler::PlayCustomProperty);
    IsSessionStarted =
        play != session->properties.end() && play->second == static_cast<std::int32_t>(SESSION_STATUS::STARTED);
  } else {
    Log("[Level] Session doesn't exist: " + code);
  }
  DisconnectFromLobbyToJoinFoundSession(_creatingSession);
}

// Leaves the lobby in order to enter a session. The join itself can't be made here: it waits in
// _joiningGameKind until the wrapper has been destroyed and OnFusionWrapperDestroyed has built the
// next one.
void NetworkManager::DisconnectFromLobbyToJoinFoundSession(bool hosting) {
  _joiningGameKind = hosting ? JOIN_TYPE::CREATE : JOIN_TYPE::JOIN;
  Log("[NetworkManager] Leave lobby for session");
  // Has to be set before the shutdown. FusionShutdown reads it to leave the local ship alone, and
  // OnFusionWrapperDestroyed reads it to continue into the session instead of reporting
  // DISCONNECTED.
  SetStatus(NETWORK_STATE::LEAVING_LOBBY);
  FusionShutdown();
}

void NetworkManager::FusionShutdown() {
  // Moving from lobby to session keeps the player's ship; other shutdowns destroy it before the
  // runners go.
  if (_status != NETWORK_STATE::LEAVING_LOBBY) {
    if (NetworkedShip* player = LocalPlayerShip())
      if (Ship* ship = player->MyShip()) ship->DestroyShip();
  }
  if (NetworkedGamesLogic* logic = NetworkingLogic()) logic->ShutdownAll();
}

// --- the wrapper --------------------------------------------------------------------------------------

void NetworkManager::OnFusionWrapperDestroyed() {
  // Reached when a wrapper is gone, at start-up for the first one, and from a disconnect that
  // found none. It builds the next wrapper and lets the status decide between entering the chosen
  // session and going to DISCONNECTED.
  if (m_shutDown) return;
  Log("[NetworkManager] Fusion disconnect completed with status " + std::string(Platform::EnumName(_status)));
  // Cleared before the new one is made, so that a missing template, root or component ends in the
  // INVALID branch below.
  _networkedGamesLogic = nullptr;
  GameManager* root = GameManager::Instance();
  if (m_wrapperTemplate && *m_wrapperTemplate && root) {
    if (Platform::GameObject* wrapper = Platform::Object::Instantiate(*m_wrapperTemplate, &root->transform()))
      _networkedGamesLogic = wrapper->GetComponent<NetworkedGamesLogic>();
  }
  NetworkedGamesLogic* logic = _networkedGamesLogic.Get();
  if (!logic) {
    SetStatus(NETWORK_STATE::INVALID);
    return;
  }
  // Serves waiters when a wrapper is replaced in mid-flow. During start-up the status is still
  // INVALID, and SetStatus releases them instead.
  if (FusionReady()) NotifyFusionReady();
  std::weak_ptr<bool> alive = m_alive;
  // Handlers belong to one wrapper's logic, so each replacement needs its own.
  logic->OnFusionConnected.Add([this, alive] {
    if (auto held = alive.lock(); held && *held) OnFusionConnected();
  });
  logic->OnFusionStartFailed.Add([this, alive](const std::string& reason) {
    if (auto held = alive.lock(); held && *held) OnFusionStartFailed(reason);
  });
  // This destruction was planned by DisconnectFromLobbyToJoinFoundSession, so the flow goes on
  // into the session.
  if (_status == NETWORK_STATE::LEAVING_LOBBY) {
    Log("[NetworkManager] Try to join a found session");
    if (_transitionManager) {
      _transitionManager->ClearScreen(nullptr);
      _transitionManager->FinishTransition();
    }
    JoinFoundSession();
    return;
  }
  // When a disconnect led here, the old status is DISCONNECTING and this call also starts the
  // return to the menu.
  SetStatus(NETWORK_STATE::DISCONNECTED);
}

void NetworkManager::JoinFoundSession() {
  // Marks the session join as the running task, which a disconnect then knows to cancel.
  SetStatus(NETWORK_STATE::CONNECTING_SESSION);
  if (_joiningGameKind == JOIN_TYPE::CREATE) {
    // CreateNewSession has normally set this level already. Hosting from JoinSessionUsingCode
    // skips that method, so the level is set here for both routes.
    if (!IsPrivateSession()) SetChosenLevel(ChosenRandomLevelId());
    Log("[NetworkManager] Try to create level: " + std::to_string(_chosenLevel));
    if (ILevelManager* levels = LevelManager(); levels && IsValidLevelId(_chosenLevel))
      levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(_chosenLevel)]);
  }
  // The stored kind has served its purpose; resetting it keeps it from being taken for a later
  // join.
  _joiningGameKind = JOIN_TYPE::NONE;
  auto operation = std::make_shared<JoinSessionAsync>();
  // Same arrangement as the lobby join: the member makes it cancellable, and the raw pointer tells
  // this operation from a newer one.
  _joiningSessionTask = operation;
  std::weak_ptr<bool> alive = m_alive;
  JoinSessionAsync* raw = operation.get();
  operation->OnCompleted().Add([this, alive, raw](const JoinSessionAsync::ResultPtr& result) {
    if (alive.expired() || !*alive.lock()) return;
    if (_joiningSessionTask.get() == raw) _joiningSessionTask.reset();
    OnJoinSessionTaskComplete(result);
  });
  AsyncOperationRunExtensions::Run(std::move(operation));
}

void NetworkManager::OnJoinSessionTaskComplete(const JoinSessionAsync::ResultPtr& result) {
  if (result->IsSuccess()) {
    // Success can arrive after the player has chosen to leave. The session is then shut down, with
    // DISCONNECTING set again so that the menu follows.
    if (_status == NETWORK_STATE::DISCONNECTING || _status == NETWORK_STATE::DISCONNECTED) {
      SetStatus(NETWORK_STATE::DISCONNECTING);
      CustomFusionBootstrap* fusion = NetworkingLogic() ? NetworkingLogic()->fusion() : nullptr;
      Log("[NetworkManager] Joined Session late. Disconnect: " +
          std::string(fusion ? Platform::EnumName(fusion->CurrentStage()) : "none"));
      if (NetworkedGamesLogic* logic = NetworkingLogic()) logic->Shutdown();
      return;
    }
    // A successful join task isn't the end of the path: INSESSION is set when the wrapper reports
    // its own connection in OnFusionConnected.
    FusionConnect();
    return;
  }
  const std::string message = result->ErrorMessage().value_or(std::string());
  if (result->Error() == JoinSessionError::Cancelled) {
    Log("[NetworkManager] Join Session Cancelled: " + message);
    // After DISCONNECTING this already runs ReturnToMainMenu. The explicit change to Hub below
    // also covers a cancel that arrives in another status.
    SetStatus(NETWORK_STATE::DISCONNECTED);
    if (_stateManager) _stateManager->ChangeState(EMenusState::Hub);
    return;
  }
  Log("[NetworkManager] Join Session failed: " + message);
  // The join task has already been cleared by its callback, so this shuts the runners down instead
  // of cancelling.
  DisconnectAnyNetworkedStatus();
  ReportFailure(TimeoutReason::PhotonError);
}

void NetworkManager::FusionConnect() {
  // The bootstrap has to hold the session's first properties before the connection is requested.
  SetStartingProperties();
  if (NetworkedGamesLogic* logic = NetworkingLogic()) logic->ConnectToGame();
}

void NetworkManager::OnFusionConnected() {
  // The player left while the runner was starting. The status stays DISCONNECTING, so the
  // destroyed wrapper leads to DISCONNECTED and the menu.
  if (_status == NETWORK_STATE::DISCONNECTING) {
    FusionShutdown();
    return;
  }
  Log("[NetworkManager] Fusion Connected");
  SetStatus(NETWORK_STATE::INSESSION);
}

void NetworkManager::OnFusionStartFailed(const std::string& reason) {
  // The runner refused the session: leave instead of waiting for the time-out.
  Log("[NetworkManager] Session start failed: " + reason);
  // When the player is already leaving, a failed start is no news: neither a second disconnect nor
  // a failure report is wanted.
  if (_status == NETWORK_STATE::DISCONNECTING || _status == NETWORK_STATE::DISCONNECTED) return;
  DisconnectAnyNetworkedStatus();
  ReportFailure(TimeoutReason::PhotonError);
}

// Ready needs three things at once: a status other than INVALID, a wrapper, and a bootstrap on it.
bool NetworkManager::FusionReady() const {
  NetworkedGamesLogic* logic = NetworkingLogic();
  return _status != NETWORK_STATE::INVALID && logic && logic->fusion();
}

// Returns a finished task when the wrapper is ready. Otherwise callers share one source, completed
// by NotifyFusionReady; the token registered is that of the call which creates the source.
Task<bool> NetworkManager::WaitForFusionReadyAsync(CancellationToken token) {
  if (FusionReady()) return Task<bool>::FromResult(true);
  if (!_fusionReadyTcs) {
    // Continuations run asynchronously, so a waiter's code doesn't execute in the middle of
    // SetStatus or of building a wrapper.
    _fusionReadyTcs.emplace(TaskCreationOptions::RunContinuationsAsynchronously);
    m_fusionReadyCancel.Dispose();
    TaskCompletionSource<bool> source = *_fusionReadyTcs;
    // The source only, not the token: the token keeps its registrations alive.
    m_fusionReadyCancel = token.Register([source]() mutable { source.TrySetCanceled(); });
  }
  return _fusionReadyTcs->Task();
}

void NetworkManager::NotifyFusionReady() {
  if (!_fusionReadyTcs) return;
  // The source is moved out and the member emptied before completion, so a later wait starts with
  // a source of its own. The registration goes too, as the token has nothing left to cancel.
  TaskCompletionSource<bool> source = std::move(*_fusionReadyTcs);
  _fusionReadyTcs.reset();
  m_fusionReadyCancel.Dispose();
  source.TrySetResult(true);
}

// --- leaving --------------------------------------------------------------------------------------------

void NetworkManager::DisconnectAnyNetworkedStatus() {
  // Ends whatever stage the connection has reached. A running lobby or session join is cancelled
  // and its result completes the exit; in other cases the runners are shut down and the wrapper's
  // destruction completes it.
  PrivateSessionValue = 0;
  _randomGameJoinAttempts = 0;
  Log("[NetworkManager] Disconnect: " + std::string(Platform::EnumName(_status)));
  bool joinRunning = false;
  if (_status == NETWORK_STATE::CONNECTING_SESSION) {
    if (_joiningSessionTask) {
      Log("[NetworkManager] Cancel connect task");
      // Moved out before Cancel, so the member is already empty if the result arrives during that
      // call, and the callback's pointer comparison leaves it alone.
      auto task = std::move(_joiningSessionTask);
      _joiningSessionTask.reset();
      task->Cancel();
      joinRunning = true;
    }
  } else if (_status == NETWORK_STATE::CONNECTING_LOBBY) {
    if (_joiningLobbyTask) {
      Log("[NetworkManager] Cancel join task");
      auto task = std::move(_joiningLobbyTask);
      _joiningLobbyTask.reset();
      task->Cancel();
      joinRunning = true;
    }
  }
  if (joinRunning) {
    // The cancelled join's result takes the player back to the menu.
    SetStatus(NETWORK_STATE::DISCONNECTING);
    return;
  }
  // Nothing else would end a join that already failed or a start that is still on its way,
  // so the runners go now; the wrapper's destruction brings DISCONNECTED.
  Log("[NetworkManager] Fusion shutdown");
  // Noted before the shutdown, which may take the wrapper away.
  const bool hadWrapper = NetworkingLogic() != nullptr;
  FusionShutdown();
  SetStatus(NETWORK_STATE::DISCONNECTING);
  // With no wrapper there is no destruction to wait for. Calling the handler directly builds a new
  // one and moves DISCONNECTING on to DISCONNECTED.
  if (!hadWrapper) OnFusionWrapperDestroyed();
}

void NetworkManager::ReportFailure(TimeoutReason reason) {
  if (IRaceManager* race = RaceManager()) race->Timeout(reason);
}

// Gives a finished task when no transition is running. Otherwise the task completes with true at
// the end of the next cover or clear. False means that the wait was given up, either for a newer
// waiter or because the manager was destroyed.
Task<bool> NetworkManager::WaitForTransitionAsync() {
  if (!_transitionManager || !_transitionManager->IsTransitioning()) return Task<bool>::FromResult(true);
  // An earlier waiter is let go rather than left hanging.
  if (_waitForTransitionTCS) _waitForTransitionTCS->TrySetResult(false);
  _waitForTransitionTCS.emplace();
  return _waitForTransitionTCS->Task();
}

// Started without anyone awaiting it, so it deals with its own exceptions. It waits for a running
// transition, covers the screen, and then sets the status that returns to the menu.
Task<void> NetworkManager::CleanupCancelledJoinLobbyAsync() {
  // Held in the coroutine itself, so it can still be tested after the wait, when the manager may
  // be gone.
  std::weak_ptr<bool> alive = m_alive;
  std::string failure;
  try {
    Task<bool> wait = WaitForTransitionAsync();
    co_await wait;
    if (alive.expired() || !*alive.lock()) co_return;
    if (_transitionManager) {
      // The status change is handed over as the cover's callback, and the coroutine ends here so
      // that the fallback below doesn't set it a second time.
      _transitionManager->CoverScreen([this, alive] {
        if (auto held = alive.lock(); held && *held) SetStatus(NETWORK_STATE::DISCONNECTED);
      });
      co_return;
    }
  } catch (const std::exception& error) {
    // Kept as text and handled after the try block, so that a failure and a missing transition
    // manager share one ending.
    failure = error.what();
  } catch (...) {
    failure = "unknown error";
  }
  // Tested again because an exception from the wait jumps past the check inside the try block.
  if (alive.expired() || !*alive.lock()) co_return;
  // Without a cover to wait for, or when waiting failed, the player still goes back.
  if (!failure.empty()) Platform::Console::LogError("[NetworkManager] Cancelled lobby clean-up failed: " + failure);
  SetStatus(NETWORK_STATE::DISCONNECTED);
}

void NetworkManager::OnScreenCoverEnd() {
  if (!_waitForTransitionTCS) return;
  // Completing the source can resume the waiter at once, and the waiter may ask for another wait.
  // The member is emptied first so that such a wait isn't wiped out.
  TaskCompletionSource<bool> source = std::move(*_waitForTransitionTCS);
  _waitForTransitionTCS.reset();
  source.TrySetResult(true);
}

// The end of a clear also means that no transition is in the way, so it releases the waiter just
// as a cover does.
void NetworkManager::OnScreenClearEnd() { OnScreenCoverEnd(); }

void NetworkManager::ReturnToMainMenu() {
  Log("[NetworkManager] Return to Main Menu");
  // Level and ships go first, whether or not the menu scene is still loaded.
  if (ILevelManager* levels = LevelManager()) levels->UnloadCurrentLevel();
  if (_shipManager) _shipManager->DestroyLoadedShips();
  GameManager* root = GameManager::Instance();
  const std::string menu = root ? root->FirstSceneToLoadAfterInitializing() : std::string();
  Platform::Scene* scene = menu.empty() ? nullptr : Platform::SceneManager::GetSceneByName(menu);
  // A menu scene that is still loaded needs just the change to Hub. Otherwise the scene is loaded
  // below and OnMenuSceneLoaded makes that change when it arrives.
  if (scene && scene->isLoaded()) {
    if (_stateManager) _stateManager->ChangeState(EMenusState::Hub);
    return;
  }
  Log("[NetworkManager] Menu scene needs to be reloaded");
  if (menu.empty()) return;
  // An earlier return may still be waiting for its scene; replacing its handler keeps the change
  // to Hub from happening twice.
  if (m_sceneLoadedRegistered) Platform::SceneManager::sceneLoaded().Remove(m_sceneLoaded);
  // Subscribed before the load is requested, so its completion can't be missed.
  m_sceneLoaded = Platform::SceneManager::sceneLoaded().Add(
      [this](Platform::Scene& loaded, Platform::LoadSceneMode) { OnMenuSceneLoaded(loaded); });
  m_sceneLoadedRegistered = true;
  Platform::SceneManager::LoadSceneAsync(menu, Platform::LoadSceneMode::Single);
}

void NetworkManager::OnMenuSceneLoaded(Platform::Scene& scene) {
  GameManager* root = GameManager::Instance();
  // Other scenes can finish loading in the meantime. They are ignored and the handler stays until
  // the menu arrives.
  if (!root || scene.name() != root->FirstSceneToLoadAfterInitializing()) return;
  if (_stateManager) _stateManager->ChangeState(EMenusState::Hub);
  Platform::SceneManager::sceneLoaded().Remove(m_sceneLoaded);
  m_sceneLoadedRegistered = false;
}

void NetworkManager::OnSceneUnloaded(Platform::Scene& scene) {
  GameManager* root = GameManager::Instance();
  // Losing the menu scene is normal while playing or connecting. It matters just when the player
  // is disconnected and in the menu.
  if (_status != NETWORK_STATE::DISCONNECTED || !_stateManager || !_stateManager->InMenu() || !root) return;
  if (scene.name() != root->FirstSceneToLoadAfterInitializing()) return;
  Log("[NetworkManager] Reload the main menu, it shouldn't have unloaded");
  // The scene is no longer loaded, so this call takes the branch that loads it again.
  ReturnToMainMenu();
}

// --- runner events --------------------------------------------------------------------------------------

void NetworkManager::OnShutdown(Platform::Realtime::NetworkRunner&, Platform::Realtime::ShutdownReason reason) {
  using Platform::Realtime::ShutdownReason;
  Log("[NetworkManager] Fusion Shutdown: " + std::string(Platform::EnumName(reason)));
  // Just these three reasons count as failures. Others, including shutdowns this manager asks for,
  // are logged and left to the normal flow.
  if (reason != ShutdownReason::Error && reason != ShutdownReason::DisconnectedByPluginLogic &&
      reason != ShutdownReason::CloudTimeout)
    return;
  ReportFailure(TimeoutReason::PhotonError);
  // A disconnect already under way, or no connection at all, needs no second one; the failure
  // itself has been reported either way.
  if (_status != NETWORK_STATE::INVALID && _status != NETWORK_STATE::DISCONNECTING &&
      _status != NETWORK_STATE::DISCONNECTED) {
    Log("[Shutdown] Disconnect called");
    DisconnectAnyNetworkedStatus();
  }
}

// Marks the departed player's ship, decides whether it is to be destroyed and saved, and then
// settles which racer is the boss now that the master client may have changed.
void NetworkManager::OnPlayerLeft(Platform::Realtime::NetworkRunner&, Platform::Realtime::PlayerRef player) {
  if (!_shipManager) return;
  NetworkedShip* leaving = nullptr;
  for (const auto& ref : _shipManager->LoadedShips) {
    NetworkedShip* ship = ref.Get();
    // Ships are matched by authority id, and a bot's ship can carry the same id as the player's.
    if (!ship || ship->playerAuthorityID != player.PlayerId()) continue;
    // A bot counts as the leaver's ship just while it is being claimed; the claim is read after
    // the spawn check.
    if (!ship->IsBot || (ship->IsSpawned() && ship->BotBeingClaimed())) {
      leaving = ship;
      break;
    }
  }
  if (!leaving) return;
  leaving->Boss = false;
  leaving->WillLeave = true;
  leaving->HasPlayerLeftGame = true;
  // State, finish and party membership are read once here, so the decision below works on one set
  // of values.
  const EGameplayState state = leaving->State();
  const bool finished = leaving->LevelIsFinished;
  const bool inParty = leaving->IsSpawned() && leaving->IsInParty();
  // Picks the ships to remove. A racer in mid-race in a public session, outside a party, meets
  // none of these conditions and is just marked as left. The same racer in a party meets the
  // unfinished-party condition, so the ship is flagged for destruction and saved.
  if (state == EGameplayState::NotStarted || (state == EGameplayState::Spectate && !finished) ||
      (!finished && inParty) || (_stateManager && _stateManager->InLobby()) || IsPrivateSession()) {
    leaving->BotHandover().destroyThisShip = true;
    _shipManager->SaveLeftShip(leaving);
  }
  NetworkedShip* local = LocalPlayerShip();
  // Just the device that is now the shared-mode master client takes over. Its Boss flag is also
  // what lets ResubmitProperties publish from this device.
  if (local && local->IsSpawned() && local->Runner() && local->Runner()->IsSharedModeMasterClient()) {
    local->Boss = true;
    local->ProcessShipClaims();
  }
  // The new boss's racer may have said so before this device knew it was the master client.
  for (const auto& ref : _shipManager->LoadedShips)
    if (NetworkedShip* ship = ref.Get(); ship && ship != leaving && ship->IsSpawned() && !ship->HasStateAuthority() &&
                                         ship->Runner() && ship->StateAuthority() == ship->Runner()->MasterClient())
      ship->Boss = ship->NET_Boss();
}

void NetworkManager::TransferOwnership(NetworkedShip* ship) {
  // Authority can be requested just through a valid network object; without one the call does
  // nothing.
  if (!ship || !ship->Object() || !ship->Object()->IsValid()) return;
  ship->Object()->RequestStateAuthority();
}

// --- levels -----------------------------------------------------------------------------------------------

void NetworkManager::SetChosenLevel(std::int32_t level) {
  // An invalid id, such as the -1 from ChosenRandomLevelId, leaves the earlier choice in place.
  if (!IsValidLevelId(level)) return;
  _chosenLevel = level;
  Log("[NetworkManager] Set chosen level: " + std::to_string(level));
}

bool NetworkManager::IsValidLevelId(std::int32_t level) const {
  const ILevelManager* levels = LevelManager();
  return levels && level >= 0 && static_cast<std::size_t>(level) < levels->Levels().size();
}

// Rebuilds _levelWeights in the order of the approved multiplayer levels. The roll and the save
// pair entries with levels by index, so that order has to be the same in all three.
void NetworkManager::LoadLevelWeights() {
  _levelWeights.clear();
  _totalLevelWeightings = 0;
  ILevelManager* levels = LevelManager();
  if (!levels) return;
  const bool loaded = levels->LoadLevelSelectWeights();
  // The map belongs to the level manager, so entries added below are part of its record. Without a
  // map each level weighs 1.
  std::map<std::string, std::int32_t>* stored = levels->LevelWeightsByScene();
  if (!loaded && stored) {
    // The record is damaged: roll from the starting weights; the next save replaces it.
    Platform::Console::LogWarning("[NetworkManager] Stored level weights unreadable: every level starts again at 1");
    stored->clear();
  }
  // Summed in 64 bits, so the remaining room can be worked out without overflow.
  std::int64_t total = 0;
  for (const LevelConfig* level : levels->GetApprovedMultiplayerLevels()) {
    std::int32_t weight = 1;
    if (stored) {
      auto found = stored->find(level->Scene);
      if (found != stored->end()) {
        // The record is per-user text on the device: a negative weight would skew the roll.
        weight = std::max(found->second, 0);
        Log("[NetworkManager] Found weight: " + std::to_string(weight));
      } else {
        (*stored)[level->Scene] = 1;
      }
    }
    // Held so that the total stays a valid draw range.
    weight = static_cast<std::int32_t>(
        std::min<std::int64_t>(weight, std::numeric_limits<std::int32_t>::max() - total));
    // As an example of the limit, with a total of 2147483600 a weight of 100 is cut to 47, which
    // brings the total to exactly 2147483647. Levels after that get 0.
    _levelWeights.push_back(weight);
    total += weight;
  }
  // The limit above guarantees that the sum fits in 32 bits.
  _totalLevelWeightings = static_cast<std::int32_t>(total);
}

// Draws a level in proportion to its weight, then prepares the weights for next time: the drawn
// level falls to 0 and the others rise by 1, so levels not seen for long grow more likely. The new
// weights last just if SaveLevelWeights is called, since the next roll loads the stored ones
// again.
void NetworkManager::RollRandomLevel() {
  Log("[RndLvl] Roll a level");
  LoadLevelWeights();
  // With no approved level the previous choice stands.
  if (_levelWeights.empty()) return;
  if (_totalLevelWeightings <= 0) {
    // Every weight is 0: each level is as likely as the others.
    _chosenRandomLevel = Platform::Random::Range(0, static_cast<int>(_levelWeights.size()));
  } else {
    // Take weights 1, 3 and 2, total 6, and r = 3. The running sum is 1, then 4, the first above
    // 3, so index 1 is chosen.
    const std::int32_t r = Platform::Random::Range(0, _totalLevelWeightings);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < _levelWeights.size(); ++i) {
      running += _levelWeights[i];
      // Strictly greater, so a level of weight 0 can't be drawn: with r = 0 and a first weight of
      // 0, the sum 0 isn't above 0 and the loop moves on.
      if (running > r) {
        _chosenRandomLevel = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  // In the example above, 1, 3 and 2 become 2, 0 and 3. A weight already at the 32-bit maximum
  // stays there instead of overflowing.
  for (std::size_t i = 0; i < _levelWeights.size(); ++i) {
    if (static_cast<std::int32_t>(i) == _chosenRandomLevel)
      _levelWeights[i] = 0;
    else if (_levelWeights[i] < std::numeric_limits<std::int32_t>::max())
      ++_levelWeights[i];
  }
}

void NetworkManager::SaveLevelWeights() {
  Log("[RndLvl] Used level so save weights");
  ILevelManager* levels = LevelManager();
  if (!levels) return;
  std::map<std::string, std::int32_t>* stored = levels->LevelWeightsByScene();
  if (!stored) return;
  // Fetched afresh, so its length may differ from the weights made at the roll; the loop stops at
  // the shorter of the two.
  std::vector<const LevelConfig*> approved = levels->GetApprovedMultiplayerLevels();
  for (std::size_t i = 0; i < approved.size() && i < _levelWeights.size(); ++i)
    (*stored)[approved[i]->Scene] = _levelWeights[i];
  levels->SaveLevelSelectWeights();
}

// The rolled number is an index into the approved levels, not a level id, so it is translated
// here. Returns -1 when nothing was rolled or the index no longer fits the list.
std::int32_t NetworkManager::ChosenRandomLevelId() const {
  const ILevelManager* levels = LevelManager();
  if (!levels || _chosenRandomLevel < 0) return -1;
  std::vector<const LevelConfig*> approved = levels->GetApprovedMultiplayerLevels();
  if (static_cast<std::size_t>(_chosenRandomLevel) >= approved.size()) return -1;
  return levels->GetLevelId(approved[static_cast<std::size_t>(_chosenRandomLevel)]);
}

// --- regions ----------------------------------------------------------------------------------------------

void NetworkManager::UpdateRegion(REGIONS region) {
  // Cleared first, so a region without a config entry leaves the code empty. PlayGameInParty takes
  // that as the cue to use the best region.
  _chosenRegion.clear();
  if (!_config) return;
  for (const RegionString& entry : _config->networkRegions) {
    // Regions are matched by the enum's name as text, so config entries must spell it exactly,
    // including case.
    if (entry.regionName == Platform::EnumName(region)) {
      _chosenRegion = entry.regionCode;
      return;
    }
  }
}

// An unknown region shows the first entry's display name; the fixed text is for a config without
// entries.
std::string NetworkManager::GetRegionName(REGIONS region) const {
  if (!_config || _config->networkRegions.empty()) return "Best Region";
  for (const RegionString& entry : _config->networkRegions)
    if (entry.regionName == Platform::EnumName(region)) return entry.displayName;
  return _config->networkRegions.front().displayName;
}

// Names come in config order, the same order that GetRegionWithIndex and GetRegionIndex count in.
std::vector<std::string> NetworkManager::GetRegionList() const {
  std::vector<std::string> names;
  if (!_config) return names;
  for (const RegionString& entry : _config->networkRegions) names.push_back(entry.displayName);
  return names;
}

// An index outside the list, or an entry whose name isn't in the enum, gives BEST.
REGIONS NetworkManager::GetRegionWithIndex(std::int32_t index) const {
  if (!_config || index < 0 || static_cast<std::size_t>(index) >= _config->networkRegions.size()) return REGIONS::BEST;
  return Platform::EnumParse<REGIONS>(_config->networkRegions[static_cast<std::size_t>(index)].regionName)
      .value_or(REGIONS::BEST);
}

// An unlisted region gives 0, the same answer as for the first entry.
std::int32_t NetworkManager::GetRegionIndex(REGIONS region) const {
  if (!_config) return 0;
  for (std::size_t i = 0; i < _config->networkRegions.size(); ++i)
    if (_config->networkRegions[i].regionName == Platform::EnumName(region)) return static_cast<std::int32_t>(i);
  return 0;
}

bool NetworkManager::IsSupportedRegionCode(const std::optional<std::string>& regionCode) const {
  if (!regionCode || regionCode->empty() || !_config) return false;
  for (const RegionString& entry : _config->networkRegions) {
    // The lengths must match before the comparison, because std::equal reads as many characters
    // from the second string as the first one has.
    if (entry.regionCode.size() != regionCode->size()) continue;
    if (std::equal(entry.regionCode.begin(), entry.regionCode.end(), regionCode->begin(), [](char a, char b) {
          // Ignores case, so EU matches eu. The conversion to unsigned char is needed because
          // std::tower functions such as std::tolower are undefined for other negative values.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return true;
  }
  return false;
}

bool NetworkManager::Save(SaveManager& saveManager) {
  // Just the best region is stored by this class; the chosen one is derived from the settings.
  saveManager.SetValue(NETWORK_KEY, _bestRegion);
  return true;
}

bool NetworkManager::Load(SaveManager& saveManager) {
  std::string value = saveManager.GetValue(NETWORK_KEY);
  // With nothing stored, the current best region is kept and false is returned.
  if (value.empty()) return false;
  _bestRegion = std::move(value);
  return true;
}

void NetworkManager::RegionSettingChanged(std::int32_t newRegionIndex) {
  UpdateRegion(static_cast<REGIONS>(newRegionIndex));
}

void NetworkManager::UserChanged() {
  // Loads the new user's best region; the chosen region is then derived again from the settings.
  if (_saveManager) _saveManager->Load(*this);
  UpdateRegion(static_cast<REGIONS>(_settingsManager ? _settingsManager->Settings.SelectedMatchmakingRegion : 0));
}

// --- game version ------------------------------------------------------------------------------------------

void NetworkManager::RefreshGameVersion() {
  if (!_config) {
    _gameVersion.clear();
    return;
  }
  // Joins the application version, an optional debug mark and the config's version. For instance,
  // 1.0 and a config version of 2.3 in a debug build give 1.0_Debug_2.3, so debug and release
  // builds carry different strings.
  _gameVersion = Platform::Application::version();
  if (Platform::Application::isDebugBuild()) _gameVersion += "_Debug";
  _gameVersion += "_" + _config->GameVersion;
}

std::string NetworkManager::GetComparableAppVersion(const std::optional<std::string>& version) {
  if (!version) return {};
  const bool blank = std::all_of(version->begin(), version->end(),
                                 [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  if (blank) return {};
  // Takes the part after the last underscore, so 1.0_Debug_2.3 is reduced to 2.3. Text without an
  // underscore, or ending in one, is returned whole.
  const std::size_t last = version->rfind('_');
  if (last != std::string::npos && last + 1 < version->size()) return version->substr(last + 1);
  return *version;
}

namespace {

// Two to four dotted non-negative components; a missing one reads -1, below any present.
std::optional<std::array<std::int64_t, 4>> ParseVersion(const std::string& text) {
  // The array compares from left to right, so with -1 as filler 1.2 ranks below 1.2.0.
  std::array<std::int64_t, 4> parts{-1, -1, -1, -1};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view piece(text.data() + start, (dot == std::string::npos ? text.size() : dot) - start);
    // An empty piece comes from empty text, a dot at either end or two dots in a row. A count of 4
    // here means that a fifth component has begun.
    if (piece.empty() || count == 4) return std::nullopt;
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: 3a stops early and is refused, as is a value too large for
    // 32 bits. The conversion accepts a minus sign, hence the test for negatives.
    if (error != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
    parts[count++] = value;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // A single number without a dot isn't accepted as a version.
  if (count < 2) return std::nullopt;
  return parts;
}

}  // namespace

// Compares just the config part of both strings, so application version and debug mark play no
// role. Components compare as numbers: 1.10 is newer than 1.9. If either side can't be parsed the
// result is INVALID, not a ranking.
APP_VERSION_COMPARISON NetworkManager::CompareAppVersions(const std::string& localVersion,
                                                          const std::string& otherVersion) {
  auto local = ParseVersion(GetComparableAppVersion(localVersion));
  auto other = ParseVersion(GetComparableAppVersion(otherVersion));
  if (!local || !other) return APP_VERSION_COMPARISON::INVALID;
  if (*local == *other) return APP_VERSION_COMPARISON::SAME;
  return *local < *other ? APP_VERSION_COMPARISON::LOCAL_OLDER : APP_VERSION_COMPARISON::LOCAL_NEWER;
}

// --- session properties ---------------------------------------------------------------------------------------

bool NetworkManager::HasStartedGame() const {
  // The countdown already counts as started here, whereas IsSessionStarted becomes true at
  // STARTED.
  return _sessionStatus == SESSION_STATUS::STARTED || _sessionStatus == SESSION_STATUS::COUNTDOWN;
}

void NetworkManager::ChangeGameStatus(SESSION_STATUS status) {
  _sessionStatus = status;
  IsSessionStarted = status == SESSION_STATUS::STARTED;
  ResubmitProperties();
}

void NetworkManager::ChangeGameTime(float _time) {
  SessionTime = _time;
  ResubmitProperties();
}

// Averages the rank of the human racers and multiplies it by ten, which keeps one decimal when the
// value is later sent as an integer. Ranks 3 and 4 give 10 * 7 / 2 = 35.
void NetworkManager::CalculateGameRank() {
  std::int64_t sum = 0;
  int humans = 0;
  if (_shipManager) {
    for (const auto& ref : _shipManager->LoadedShips) {
      const NetworkedShip* ship = ref.Get();
      if (!ship || ship->IsBot) continue;
      sum += ship->raceRank;
      ++humans;
    }
  }
  // No human racer: no rank to average, rather than a NaN on the wire.
  SessionRank = humans == 0 ? 0.0f : 10.0f * static_cast<float>(sum) / static_cast<float>(humans);
  ResubmitProperties();
}

// Counts each loaded ship that has finished the level, bots included.
std::int32_t NetworkManager::CountFinishedPlayers() const {
  std::int32_t finished = 0;
  if (!_shipManager) return 0;
  for (const auto& ref : _shipManager->LoadedShips)
    if (const NetworkedShip* ship = ref.Get(); ship && ship->LevelIsFinished) ++finished;
  return finished;
}

// Puts the first properties on the bootstrap, as there is no running session to update yet.
// ResubmitProperties later sends the same four keys with current values.
void NetworkManager::SetStartingProperties() {
  // The same ten-times scale as a computed rank, so that searching devices compare like
  // with like.
  Platform::Realtime::SessionProperties properties{
      {SessionsHandler::PlayCustomProperty, 0},
      {SessionsHandler::TimeCustomProperty, 0},
      {SessionsHandler::RankCustomProperty, static_cast<std::int32_t>(10.0f * DefaultRank)},
      {SessionsHandler::FinishedPlayersCustomProperty, CountFinishedPlayers()}};
  if (NetworkedGamesLogic* logic = NetworkingLogic(); logic && logic->fusion())
    logic->fusion()->sessionProperties = std::move(properties);
}

// Publishes status, time, rank and finished count together, whichever of them changed.
void NetworkManager::ResubmitProperties() {
  NetworkedShip* local = LocalPlayerShip();
  // Just the device whose own spawned ship is the boss publishes. Elsewhere the setters still
  // update their local values, and nothing is sent.
  if (!local || !local->Boss || !local->IsSpawned()) return;
  Platform::Realtime::NetworkRunner* runner = local->Runner();
  if (!runner || !runner->SessionInfo().IsValid()) return;
  // Converting a float outside the integer's range is undefined, so a NaN or infinite time becomes
  // 0 and the rest is limited to 2.0e9 either way, inside the 32-bit maximum of 2147483647. A time
  // of 3.0e9 is sent as 2000000000.
  const float time = std::isfinite(SessionTime) ? SessionTime : 0.0f;
  Platform::Realtime::SessionProperties properties{
      {SessionsHandler::PlayCustomProperty, static_cast<std::int32_t>(_sessionStatus)},
      {SessionsHandler::TimeCustomProperty, static_cast<std::int32_t>(std::clamp(time, -2.0e9f, 2.0e9f))},
      {SessionsHandler::RankCustomProperty, Platform::Mathf::RoundToInt(SessionRank)},
      {SessionsHandler::FinishedPlayersCustomProperty, CountFinishedPlayers()}};
  runner->UpdateSessionProperties(properties);
}

// --- neighbours ----------------------------------------------------------------------------------------------

NetworkedShip* NetworkManager::LocalPlayerShip() const { return _shipManager ? _shipManager->m_playerShip.Get() : nullptr; }

// Looked up at each call, unlike the managers stored in Initialise, so callers must be ready for
// null.
IRaceManager* NetworkManager::RaceManager() const {
  return GameManager::Get<IRaceManager>();
}

ILevelManager* NetworkManager::LevelManager() const {
  return GameManager::Get<ILevelManager>();
}

}  // namespace SKV::Managers
