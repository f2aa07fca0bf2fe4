#include "game/net/CustomFusionBootstrap.hpp"

#include <algorithm>
#include <cctype>

#include "game/net/NetworkCallbacks.hpp"
#include "game/net/PlayerDespawner.hpp"
#include "game/net/PlayerSpawner.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Realtime::StartGameArgs;
using Platform::Realtime::StartGameResult;
using Quillarc::Framework::Task;

const Platform::Template& CustomFusionBootstrap::RunnerTemplate() {
  static const Platform::Template kRunner("Runner", [](Platform::GameObject& root) {
    root.AddComponent<NetworkRunner>();
    root.AddComponent<NetworkCallbacks>();
    root.AddComponent<PlayerSpawner>();
    root.AddComponent<PlayerDespawner>();
  });
  return kRunner;
}

CustomFusionBootstrap::NetworkRunner* CustomFusionBootstrap::MakeRunner(const std::string& name) {
  Platform::GameObject* object = Platform::Object::Instantiate(RunnerTemplate());
  if (!object) return nullptr;
  object->SetName(name);
  Platform::Object::DontDestroyOnLoad(object);
  return object->GetComponent<NetworkRunner>();
}

void CustomFusionBootstrap::Awake() {
  if (!RunnerPrefab) RunnerPrefab = MakeRunner("Runner");
}

void CustomFusionBootstrap::Start() {
  if (_initialScenePath.empty()) {
    if (!InitialScenePath.empty()) {
      _initialScenePath = InitialScenePath;
    } else {
      Platform::Scene& active = Platform::SceneManager::GetActiveScene();
      if (active.buildIndex() >= 0) {
        _initialScenePath = active.name();
      } else if (Platform::Scene* first = Platform::SceneManager::GetSceneAt(0)) {
        _initialScenePath = first->name();
      }
    }
  }
  InitialScenePath = _initialScenePath;

  for (NetworkRunner* runner : NetworkRunner::Instances()) {
    if (runner == RunnerPrefab.Get()) continue;
    if (!runner->IsShutdown()) {
      // Another start is running: this bootstrap is not needed.
      SetEnabled(false);
      Platform::Object::Destroy(this);
      return;
    }
    if (!RunnerPrefab) RunnerPrefab = runner;
  }

  if (StartMode == StartModes::Automatic) {
    Platform::Scene& active = Platform::SceneManager::GetActiveScene();
    const int clients = AutoStartAs == GameMode::Single ? 0 : 1;
    StartCoroutine(StartWithClients(AutoStartAs, active.buildIndex(), clients));
  }
}

CustomFusionBootstrap::NetworkRunner* CustomFusionBootstrap::LobbyRunner() {
  NetworkRunner* runner = RunnerPrefab.Get();
  if (runner && !runner->IsRunning() && !runner->IsShutdown()) return runner;
  RunnerPrefab = MakeRunner("Runner");
  return RunnerPrefab.Get();
}

void CustomFusionBootstrap::StartSharedClient() {
  Platform::Scene& active = Platform::SceneManager::GetActiveScene();
  const int sceneRef = active.buildIndex();
  if (sceneRef < 0 || sceneRef >= Platform::SceneManager::sceneCountInBuildSettings()) {
    Platform::Console::LogWarning("[Bootstrap] No scene of the build is active: nothing starts");
    return;
  }
  StartCoroutine(StartWithClients(GameMode::Shared, sceneRef, 1));
}

Platform::Routine CustomFusionBootstrap::StartWithClients(GameMode serverMode, int sceneRef, int clientCount) {
  if (_currentStage != Stage::Disconnected) co_return;
  const bool clientOnly =
      serverMode == GameMode::Shared || serverMode == GameMode::Client || serverMode == GameMode::AutoHostOrClient;
  if (clientOnly && clientCount == 0) {
    Platform::Console::LogError("GameMode is set to " + std::string(Platform::EnumName(serverMode)) +
                                ", and clientCount is set to zero. Starting no network runners.");
    co_return;
  }
  _currentStage = Stage::StartingUp;
  m_startFailure.reset();
  if (!RunnerPrefab) {
    Platform::Console::LogError("RunnerPrefab not set, can't perform debug start.");
    co_return;
  }
  // The lobby's runner may have lived already; every client is made from a fresh copy.
  if (NetworkRunner* copy = MakeRunner("Temporary Runner Prefab")) {
    NetworkRunner* old = RunnerPrefab.Get();
    if (old && !old->IsRunning() && !old->IsShutdown()) Platform::Object::Destroy(&old->gameObject());
    RunnerPrefab = copy;
  }
  if (transform().parent()) {
    Platform::Console::LogWarning("[Bootstrap] The wrapper is detached from its parent to survive scene changes");
    transform().SetParent(nullptr);
  }
  Platform::Object::DontDestroyOnLoad(&gameObject());
  CurrentServerMode = serverMode;
  if (!clientOnly) {
    // Only shared sessions exist here: a server or host start is refused like the runner
    // refuses it.
    Platform::Console::LogWarning("[Bootstrap] " + std::string(Platform::EnumName(serverMode)) +
                                  " starts are not supported");
    ShutdownAll();
    co_return;
  }
  co_await StartClients(clientCount, serverMode, sceneRef);
}

Platform::Routine CustomFusionBootstrap::StartClients(int clientCount, GameMode serverMode, int sceneRef) {
  _currentStage = Stage::ConnectingClients;
  std::vector<Task<StartGameResult>> starts;
  for (int i = 0; i < clientCount; ++i) {
    if (auto start = AddClient(serverMode, sceneRef)) starts.push_back(std::move(*start));
    co_await Platform::WaitForSeconds{ClientStartDelay};
  }
  auto allDone = [&starts] {
    return std::all_of(starts.begin(), starts.end(), [](const Task<StartGameResult>& t) { return t.IsCompleted(); });
  };
  while (!allDone()) co_await Platform::WaitForSeconds{1.0f};

  std::string failures;
  std::optional<StartGameResult> firstFailure;
  for (Task<StartGameResult>& start : starts) {
    StartGameResult result;
    try {
      result = start.Result();
    } catch (const std::exception& error) {
      result = StartGameResult::Failure(Platform::Realtime::ShutdownReason::Error, error.what());
    }
    if (result.ok) continue;
    if (!firstFailure) firstFailure = result;
    failures += (failures.empty() ? "" : "; ") + std::string(Platform::EnumName(result.shutdownReason)) +
                (result.errorMessage.empty() ? "" : ": " + result.errorMessage);
  }
  if (starts.empty()) firstFailure = StartGameResult::Failure(Platform::Realtime::ShutdownReason::Error, "no runner");
  if (firstFailure) {
    // A refused start is not a connection: the games logic reports it instead.
    Platform::Console::LogWarning("[Bootstrap] Client start failed: " + (failures.empty() ? "no runner" : failures));
    m_startFailure = firstFailure;
    co_return;
  }
  _currentStage = Stage::AllConnected;
}

std::optional<Task<StartGameResult>> CustomFusionBootstrap::AddClient(GameMode serverMode, int sceneRef) {
  const std::string name = "Client " + std::string(1, static_cast<char>('A' + LastCreatedClientIndex));
  NetworkRunner* runner = MakeRunner(name);
  ++LastCreatedClientIndex;
  if (!runner) return std::nullopt;
  StartGameArgs args;
  args.gameMode = serverMode == GameMode::Shared ? GameMode::Shared
                  : serverMode == GameMode::AutoHostOrClient ? GameMode::AutoHostOrClient
                                                             : GameMode::Client;
  args.sessionName = DefaultRoomName;
  args.sessionProperties = sessionProperties;
  args.playerCount = maxPlayers;
  args.customLobbyName = lobbyName;
  args.connection = BuildCustomAppSetting(chosenRegion, std::string(), gameVersion);
  args.authValues = authValues;
  return runner->StartGame(std::move(args));
}

Platform::Realtime::ConnectionSettings CustomFusionBootstrap::BuildCustomAppSetting(const std::string& region,
                                                                                    const std::string& customAppID,
                                                                                    const std::string& appVersion) const {
  Platform::Realtime::ConnectionSettings settings = photonAppSettings;
  settings.appVersion = appVersion;
  if (!customAppID.empty()) settings.appId = customAppID;
  if (!region.empty()) {
    settings.fixedRegion = region;
    std::transform(settings.fixedRegion.begin(), settings.fixedRegion.end(), settings.fixedRegion.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return settings;
}

void CustomFusionBootstrap::ShutdownAll() {
  if (m_shutDown) return;
  m_shutDown = true;
  for (NetworkRunner* runner : NetworkRunner::Instances())
    if (runner && runner->IsRunning()) runner->Shutdown(true, Platform::Realtime::ShutdownReason::Ok);
  if (!_initialScenePath.empty()) Platform::SceneManager::LoadSceneAsync(_initialScenePath, Platform::LoadSceneMode::Single);
  if (NetworkRunner* prefab = RunnerPrefab.Get()) Platform::Object::Destroy(&prefab->gameObject());
  Platform::Object::Destroy(&gameObject());
  _currentStage = Stage::Disconnected;
  CurrentServerMode.reset();
}

}  // namespace SKV
