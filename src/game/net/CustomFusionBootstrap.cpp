/*
 * Starts network sessions for the game: one server or host runner where the mode has one, then the
 * clients, each on its own runner object. Almost every public start ends in StartWithClients,
 * which moves the stage from Disconnected through StartingUp and ConnectingClients to
 * AllConnected. Only one start can run, since a stage other than Disconnected turns a second one
 * away. A failure is kept in m_startFailure; a failed server also brings everything down through
 * ShutdownAll. Runners and this object are kept across scene loads, so ShutdownAll has to destroy
 * them explicitly.
 */
#include "game/net/CustomFusionBootstrap.hpp"

#include <algorithm>
#include <cctype>

#include "game/net/BootstrapStartInterface.hpp"
#include "game/net/NetworkCallbacks.hpp"
#include "game/net/PlayerDespawner.hpp"
#include "game/net/PlayerSpawner.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/realtime/runner/NetworkProjectConfig.hpp"

namespace SKV {

using Platform::Realtime::StartGameArgs;
using Platform::Realtime::StartGameResult;
using Quillarc::Framework::Task;

namespace {

// The modes for which StartWithClients makes no server runner: each peer joins as a client, so at
// least one client is required.
bool IsClientOnly(Platform::Realtime::GameMode mode) {
  using Platform::Realtime::GameMode;
  return mode == GameMode::Shared || mode == GameMode::Client || mode == GameMode::AutoHostOrClient;
}

// The build index of the active scene (-1 when it is none of the build's).
int ActiveSceneRef() { return Platform::SceneManager::GetActiveScene().buildIndex(); }

// A random version-4 GUID in its 36-character form, from the engine's random source (a
// simulated device's own seeded one), so a run replays.
std::string NewGuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    // The hyphens go before digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12: 32
    // digits and 4 hyphens, 36 characters.
    if (i == 8 || i == 12 || i == 16 || i == 20) guid.push_back('-');
    int digit = Platform::Random::Range(0, 16);
    if (i == 12) digit = 4;
    // Keeps the two low bits and sets the top ones to binary 10, the GUID's variant. A drawn 13
    // (1101) becomes 9 (1001); the result is one of 8, 9, a or b.
    if (i == 16) digit = 8 | (digit & 3);
    guid.push_back(kHex[digit]);
  }
  return guid;
}

}  // namespace

const Platform::Template& CustomFusionBootstrap::RunnerTemplate() {
  // Made on the first call and kept for the whole run, so the returned reference stays valid.
  static const Platform::Template kRunner("Runner", [](Platform::GameObject& root) {
    root.AddComponent<NetworkRunner>();
    root.AddComponent<NetworkCallbacks>();
    root.AddComponent<PlayerSpawner>();
    root.AddComponent<PlayerDespawner>();
  });
  return kRunner;
}

// Makes a fresh runner object with its callbacks and player spawning. The caller must handle null,
// which comes back when the object could not be made.
CustomFusionBootstrap::NetworkRunner* CustomFusionBootstrap::MakeRunner(const std::string& name) {
  Platform::GameObject* object = Platform::Object::Instantiate(RunnerTemplate());
  if (!object) return nullptr;
  object->SetName(name);
  // The game changes scenes while a session runs; without this, the runner would go with the old
  // scene.
  Platform::Object::DontDestroyOnLoad(object);
  return object->GetComponent<NetworkRunner>();
}

void CustomFusionBootstrap::Awake() {
  // A runner set beforehand is kept.
  if (!RunnerPrefab) RunnerPrefab = MakeRunner("Runner");
}

void CustomFusionBootstrap::Start() {
  // Settles which scene ShutdownAll returns to: a path already remembered, then the configured
  // one, then the active scene if it belongs to the build, then the first loaded scene. If none
  // applies, the path stays empty and ShutdownAll loads nothing.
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
    // This bootstrap's own waiting runner is no sign of another start, so it is passed over.
    if (runner == RunnerPrefab.Get()) continue;
    if (!runner->IsShutdown()) {
      // Another start is running: this bootstrap is not needed.
      SetEnabled(false);
      // The interface goes first, as it is useless without this component. Only the components are
      // destroyed here; the game object stays.
      if (auto* startInterface = GetComponent<BootstrapStartInterface>()) Platform::Object::Destroy(startInterface);
      Platform::Object::Destroy(this);
      return;
    }
    if (!RunnerPrefab) RunnerPrefab = runner;
  }

  switch (StartMode) {
    case StartModes::Manual:
      break;
    case StartModes::UserInterface:
      if (!GetComponent<BootstrapStartInterface>()) gameObject().AddComponent<BootstrapStartInterface>();
      break;
    case StartModes::Automatic: {
      // Single never has clients. With several peers, AutoClients counts; with one, a client-only
      // mode gets its one client and a server or host none. With AutoClients at 3, Host gives 3
      // clients under several peers and 0 otherwise, while Shared gives 3 or 1.
      const int clients = AutoStartAs == GameMode::Single ? 0
                          : UsingMultiPeerMode()          ? AutoClients
                          : IsClientOnly(AutoStartAs)     ? 1
                                                          : 0;
      StartCoroutine(StartWithClients(AutoStartAs, ActiveSceneRef(), clients));
      break;
    }
  }
}

bool CustomFusionBootstrap::UsingMultiPeerMode() const {
  return Platform::Realtime::NetworkProjectConfig::CurrentPeerMode() == Platform::Realtime::PeerModes::Multiple;
}

// --- developer starts ------------------------------------------------------------------------

void CustomFusionBootstrap::StartSinglePlayer() { StartCoroutine(StartWithClients(GameMode::Single, ActiveSceneRef(), 0)); }
// A count of zero starts the server runner alone.
void CustomFusionBootstrap::StartServer() { StartCoroutine(StartWithClients(GameMode::Server, ActiveSceneRef(), 0)); }
void CustomFusionBootstrap::StartHost() { StartCoroutine(StartWithClients(GameMode::Host, ActiveSceneRef(), 0)); }
// A client-only mode, so the one client is the whole start. The scene of -1 has no effect, since
// AddClient does not use it.
void CustomFusionBootstrap::StartClient() { StartCoroutine(StartWithClients(GameMode::Client, -1, 1)); }
void CustomFusionBootstrap::StartAutoClient() {
  StartCoroutine(StartWithClients(GameMode::AutoHostOrClient, ActiveSceneRef(), 1));
}

// Refuses the start outright in single-peer mode, whereas StartWithClients would cut the count and
// go on. The name passed in serves only the warning.
void CustomFusionBootstrap::StartSeveral(const char* what, GameMode serverMode, int clientCount) {
  if (!UsingMultiPeerMode()) {
    Platform::Console::LogWarning(std::string("[Bootstrap] ") + what +
                                  " needs the peer mode Multiple in the network project configuration");
    return;
  }
  StartCoroutine(StartWithClients(serverMode, ActiveSceneRef(), clientCount));
}

void CustomFusionBootstrap::StartServerPlusClients(int clientCount) {
  StartSeveral("StartServerPlusClients", GameMode::Server, clientCount);
}
void CustomFusionBootstrap::StartHostPlusClients(int clientCount) {
  StartSeveral("StartHostPlusClients", GameMode::Host, clientCount);
}
void CustomFusionBootstrap::StartMultipleClients(int clientCount) {
  StartSeveral("StartMultipleClients", GameMode::Client, clientCount);
}
void CustomFusionBootstrap::StartMultipleSharedClients(int clientCount) {
  StartSeveral("StartMultipleSharedClients", GameMode::Shared, clientCount);
}
void CustomFusionBootstrap::StartMultipleAutoClients(int clientCount) {
  StartSeveral("StartMultipleAutoClients", GameMode::AutoHostOrClient, clientCount);
}

void CustomFusionBootstrap::AddClient() {
  // CanAddClients has to imply that CurrentServerMode is set, as the optional is dereferenced
  // without a further check. The start's task is not kept, so its outcome changes neither the
  // stage nor m_startFailure.
  if (CanAddClients()) AddClient(*CurrentServerMode, ActiveSceneRef());
}

void CustomFusionBootstrap::AddSharedClient() {
  if (CanAddSharedClients()) AddClient(GameMode::Shared, ActiveSceneRef());
}

// Hands out a runner that is neither running nor shut down. One in either of those states is not
// used again; a new one takes its place in RunnerPrefab.
CustomFusionBootstrap::NetworkRunner* CustomFusionBootstrap::LobbyRunner() {
  NetworkRunner* runner = RunnerPrefab.Get();
  if (runner && !runner->IsRunning() && !runner->IsShutdown()) return runner;
  RunnerPrefab = MakeRunner("Runner");
  return RunnerPrefab.Get();
}

void CustomFusionBootstrap::StartSharedClient() {
  const int sceneRef = ActiveSceneRef();
  // With five scenes in the build, 0 to 4 pass. An active scene from outside the build gives -1
  // and is refused.
  if (sceneRef < 0 || sceneRef >= Platform::SceneManager::sceneCountInBuildSettings()) {
    Platform::Console::LogWarning("[Bootstrap] No scene of the build is active: nothing starts");
    return;
  }
  StartCoroutine(StartWithClients(GameMode::Shared, sceneRef, 1));
}

Platform::Routine CustomFusionBootstrap::StartWithClients(GameMode serverMode, int sceneRef, int clientCount) {
  // The stage is checked when the coroutine runs, so pressing a start twice gives one session: the
  // second finds StartingUp and ends.
  if (_currentStage != Stage::Disconnected) co_return;
  const bool clientOnly = IsClientOnly(serverMode);
  // Checked before the stage changes, so after this refusal another start is still possible.
  if (clientOnly && clientCount == 0) {
    Platform::Console::LogError("GameMode is set to " + std::string(Platform::EnumName(serverMode)) +
                                ", and clientCount is set to zero. Starting no network runners.");
    co_return;
  }
  _currentStage = Stage::StartingUp;
  // Clears the result of an earlier attempt, so a failure read later belongs to this start.
  m_startFailure.reset();
  if (!RunnerPrefab) {
    Platform::Console::LogError("RunnerPrefab not set, can't perform debug start.");
    co_return;
  }
  // The lobby's runner may have lived already; every client is made from a fresh copy.
  if (NetworkRunner* copy = MakeRunner("Temporary Runner Prefab")) {
    NetworkRunner* old = RunnerPrefab.Get();
    // The old runner is destroyed only if it never ran. One in use, or already shut down, is only
    // let go of.
    if (old && !old->IsRunning() && !old->IsShutdown()) Platform::Object::Destroy(&old->gameObject());
    RunnerPrefab = copy;
  }
  // One peer per process: the clients a server needs none of, a client-only start one.
  const bool severalPeers = UsingMultiPeerMode();
  // With one peer per process, Host with 3 clients is cut to 0, as the host is the peer itself,
  // and Shared with 3 is cut to 1.
  const int allowed = clientOnly ? 1 : 0;
  if (!severalPeers && clientCount > allowed) {
    Platform::Console::LogWarning("[Bootstrap] " + std::to_string(clientCount) +
                                  " clients need the peer mode Multiple; starting " + std::to_string(allowed));
    clientCount = allowed;
  }
  const bool named = serverMode == GameMode::Shared || serverMode == GameMode::Server || serverMode == GameMode::Host ||
                     serverMode == GameMode::AutoHostOrClient;
  // A name given by the caller is kept. GameMode::Client is not among the named modes, so
  // StartMultipleClients gets no generated name.
  if (DefaultRoomName.empty() && clientCount > 1 && named && severalPeers) {
    // Several peers of one process must meet in one session.
    DefaultRoomName = NewGuid();
    Platform::Console::Log("Generated Session Name: " + DefaultRoomName);
  }
  if (transform().parent()) {
    Platform::Console::LogWarning("[Bootstrap] The wrapper is detached from its parent to survive scene changes");
    transform().SetParent(nullptr);
  }
  Platform::Object::DontDestroyOnLoad(&gameObject());
  CurrentServerMode = serverMode;
  // The server must be up before the first client starts; clients sent earlier could find no
  // session to join.
  if (!clientOnly) {
    NetworkRunner* server = MakeRunner(std::string(Platform::EnumName(serverMode)));
    if (!server) {
      ShutdownAll();
      co_return;
    }
    _server = server;
    // The task is polled once a second, so its end may be noticed up to a second late.
    Task<StartGameResult> start = InitializeNetworkRunner(*server, serverMode);
    while (!start.IsCompleted()) co_await Platform::WaitForSeconds{1.0f};
    const StartGameResult result = start.Result();
    if (!result.ok) {
      Platform::Console::LogWarning("[Bootstrap] " + std::string(Platform::EnumName(serverMode)) + " start failed: " +
                                    std::string(Platform::EnumName(result.shutdownReason)) +
                                    (result.errorMessage.empty() ? "" : ": " + result.errorMessage));
      // Stored before the shutdown, so the reason is already there when the stage falls back to
      // Disconnected.
      m_startFailure = result;
      ShutdownAll();
      co_return;
    }
  }
  co_await StartClients(clientCount, serverMode, sceneRef);
}

Platform::Routine CustomFusionBootstrap::StartClients(int clientCount, GameMode serverMode, int sceneRef) {
  _currentStage = Stage::ConnectingClients;
  std::vector<Task<StartGameResult>> starts;
  // The starts overlap: each client begins ClientStartDelay after the one before, without waiting
  // for that one to finish. The tasks are collected and awaited together below.
  for (int i = 0; i < clientCount; ++i) {
    if (auto start = AddClient(serverMode, sceneRef)) starts.push_back(std::move(*start));
    co_await Platform::WaitForSeconds{ClientStartDelay};
  }
  // True for an empty list, so with no clients the wait ends at once. A failed start also counts
  // as completed; the results are sorted out afterwards.
  auto allDone = [&starts] {
    return std::all_of(starts.begin(), starts.end(), [](const Task<StartGameResult>& t) { return t.IsCompleted(); });
  };
  while (!allDone()) co_await Platform::WaitForSeconds{1.0f};

  std::string failures;
  std::optional<StartGameResult> firstFailure;
  for (Task<StartGameResult>& start : starts) {
    StartGameResult result;
    // Asking for a result can throw. Turning that into a failure lets the loop go on to the
    // remaining clients.
    try {
      result = start.Result();
    } catch (const std::exception& error) {
      result = StartGameResult::Failure(Platform::Realtime::ShutdownReason::Error, error.what());
    }
    if (result.ok) continue;
    // The first failure is what m_startFailure reports; the log gets all of them in one line, such
    // as "Error: a; Error: b".
    if (!firstFailure) firstFailure = result;
    failures += (failures.empty() ? "" : "; ") + std::string(Platform::EnumName(result.shutdownReason)) +
                (result.errorMessage.empty() ? "" : ": " + result.errorMessage);
  }
  // Clients were wanted but no runner could be made, so there is no task to carry the failure.
  // Zero wanted clients is a success.
  if (starts.empty() && clientCount > 0)
    firstFailure = StartGameResult::Failure(Platform::Realtime::ShutdownReason::Error, "no runner");
  // One failed client is enough to withhold AllConnected; the stage then stays at
  // ConnectingClients.
  if (firstFailure) {
    // A refused start is not a connection: the games logic reports it instead.
    Platform::Console::LogWarning("[Bootstrap] Client start failed: " + (failures.empty() ? "no runner" : failures));
    m_startFailure = firstFailure;
    co_return;
  }
  _currentStage = Stage::AllConnected;
}

std::optional<Task<StartGameResult>> CustomFusionBootstrap::AddClient(GameMode serverMode, int sceneRef) {
  // Index 0 gives "Client A", index 2 "Client C". The index advances even when no runner is made,
  // so a letter is not given out twice.
  const std::string name = "Client " + std::string(1, static_cast<char>('A' + LastCreatedClientIndex));
  NetworkRunner* runner = MakeRunner(name);
  ++LastCreatedClientIndex;
  if (!runner) return std::nullopt;
  (void)sceneRef;  // the session has no scenes of its own: the game loads its tracks itself
  // Shared and AutoHostOrClient peers all start in the same mode. Beside a server or host, the
  // added peer must be a plain client, or it would try to open a session itself.
  const GameMode mode = serverMode == GameMode::Shared             ? GameMode::Shared
                        : serverMode == GameMode::AutoHostOrClient ? GameMode::AutoHostOrClient
                                                                   : GameMode::Client;
  return InitializeNetworkRunner(*runner, mode);
}

// Server and clients all pass through here and get the same session name, lobby, region and
// version, which is what lets them meet.
Task<StartGameResult> CustomFusionBootstrap::InitializeNetworkRunner(NetworkRunner& runner, GameMode gameMode) {
  StartGameArgs args;
  args.gameMode = gameMode;
  args.sessionName = DefaultRoomName;
  args.sessionProperties = sessionProperties;
  args.playerCount = maxPlayers;
  args.customLobbyName = lobbyName;
  args.connection = BuildCustomAppSetting(chosenRegion, std::string(), gameVersion);
  args.authValues = authValues;
  return runner.StartGame(std::move(args));
}

Platform::Realtime::ConnectionSettings CustomFusionBootstrap::BuildCustomAppSetting(const std::string& region,
                                                                                    const std::string& customAppID,
                                                                                    const std::string& appVersion) const {
  // Works on a copy, so one start's overrides do not reach the stored settings. The version is
  // always replaced; application id and region only when given.
  Platform::Realtime::ConnectionSettings settings = photonAppSettings;
  settings.appVersion = appVersion;
  if (!customAppID.empty()) settings.appId = customAppID;
  if (!region.empty()) {
    settings.fixedRegion = region;
    // Lower-cases the region, so "EU" becomes "eu". The unsigned char matters: tolower is
    // undefined for negative values, which a plain char can hold.
    std::transform(settings.fixedRegion.begin(), settings.fixedRegion.end(), settings.fixedRegion.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  return settings;
}

void CustomFusionBootstrap::ShutdownAll() {
  // Several paths lead here, such as a failed server and the shutdown button; only the first call
  // does the work.
  if (m_shutDown) return;
  m_shutDown = true;
  if (auto* startInterface = GetComponent<BootstrapStartInterface>()) Platform::Object::Destroy(startInterface);
  // Running sessions are closed before the scene load and the destruction below, while their
  // objects still exist.
  for (NetworkRunner* runner : NetworkRunner::Instances())
    if (runner && runner->IsRunning()) runner->Shutdown(true, Platform::Realtime::ShutdownReason::Ok);
  if (!_initialScenePath.empty()) Platform::SceneManager::LoadSceneAsync(_initialScenePath, Platform::LoadSceneMode::Single);
  if (NetworkRunner* prefab = RunnerPrefab.Get()) Platform::Object::Destroy(&prefab->gameObject());
  // This object and the waiting runner were marked to survive scene loads, so returning to the
  // initial scene would not remove them.
  Platform::Object::Destroy(&gameObject());
  _currentStage = Stage::Disconnected;
  CurrentServerMode.reset();
}

}  // namespace SKV
