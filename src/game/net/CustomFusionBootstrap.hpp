#pragma once
// CustomFusionBootstrap: the runner wrapper's part that creates runners and starts them in
// shared mode for the session named DefaultRoomName, with the game's session properties,
// capacity, lobby, region and version, and shuts them all down again. A full shutdown
// destroys the wrapper (this object), which tells the network manager.
//
// RunnerPrefab is the runner the wrapper was made with: the lobby join runs on it. A session
// start replaces it by a fresh copy and starts a new client runner ("Client A") beside it,
// since a runner lives once.
//
// The developer starts (single player, server, host, client, several clients...) are not
// used by the game's flow; a server or host start runs the same in-process session as a
// shared one, in that role, and its clients join it. With StartMode UserInterface the
// bootstrap shows them as buttons (BootstrapStartInterface).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/runner/StartGameArgs.hpp"

namespace SKV {

class CustomFusionBootstrap : public Platform::Behaviour {
 public:
  using GameMode = Platform::Realtime::GameMode;
  using NetworkRunner = Platform::Realtime::NetworkRunner;

  AERORIG_NESTED_ENUM(Stage, std::int32_t, (Disconnected, 0), (StartingUp, 1), (UnloadOriginalScene, 2),
                      (ConnectingServer, 3), (ConnectingClients, 4), (AllConnected, 5));
  AERORIG_NESTED_ENUM(StartModes, std::int32_t, (UserInterface, 0), (Automatic, 1), (Manual, 2));

  // Runners: the networking engine's runner with the game's callbacks and spawner on it.
  static const Platform::Template& RunnerTemplate();

  // One client runner in shared mode, when the active scene is one of the build's and the
  // stage is Disconnected.
  void StartSharedClient();

  // --- developer starts -----------------------------------------------------------------
  // With the active scene and no client.
  void StartSinglePlayer();
  void StartServer();
  void StartHost();
  // One client, without a scene; one automatic host-or-client.
  void StartClient();
  void StartAutoClient();
  // A server or host with AutoClients or `clientCount` clients, or only clients. These do
  // nothing, with a warning, when the project runs a single peer.
  void StartServerPlusClients() { StartServerPlusClients(AutoClients); }
  void StartServerPlusClients(int clientCount);
  void StartHostPlusClients() { StartHostPlusClients(AutoClients); }
  void StartHostPlusClients(int clientCount);
  void StartMultipleClients(int clientCount);
  void StartMultipleSharedClients(int clientCount);
  void StartMultipleAutoClients(int clientCount);
  // One more client in the running start (CanAddClients, CanAddSharedClients).
  void AddClient();
  void AddSharedClient();
  // The start routine: `clientCount` clients in `serverMode`, after the server or host
  // runner for those modes. Once per Disconnected stage.
  Platform::Routine StartWithClients(GameMode serverMode, int sceneRef, int clientCount);
  void Shutdown() { ShutdownAll(); }
  // Shuts every running runner down, loads the initial scene, destroys RunnerPrefab's object
  // and this wrapper; back to Disconnected. Once per wrapper.
  void ShutdownAll();
  // The global settings with this version, the name server on, the application id when one
  // is given and the region (lower-cased) when one is given.
  Platform::Realtime::ConnectionSettings BuildCustomAppSetting(const std::string& region,
                                                               const std::string& customAppID,
                                                               const std::string& appVersion) const;

  // The runner the lobby join runs on: RunnerPrefab, replaced by a fresh copy when that one
  // has already lived (a runner starts once).
  NetworkRunner* LobbyRunner();

  Stage CurrentStage() const noexcept { return _currentStage; }
  // Why the last start failed (the runner refused it), none while it has not.
  const std::optional<Platform::Realtime::StartGameResult>& StartFailure() const noexcept { return m_startFailure; }
  bool IsShutdown() const noexcept { return _currentStage == Stage::Disconnected; }
  bool CanAddClients() const noexcept {
    return _currentStage == Stage::AllConnected &&
           (CurrentServerMode == GameMode::Server || CurrentServerMode == GameMode::Host);
  }
  bool CanAddSharedClients() const noexcept {
    return _currentStage == Stage::AllConnected && CurrentServerMode == GameMode::Shared;
  }
  // Developer interface conditions. There is no editor here, so never the editor's
  // multiplayer play mode.
  bool UsingMultiPeerMode() const;
  bool IsShutdownAndMultiPeer() const { return IsShutdown() && UsingMultiPeerMode(); }
  bool ShowAutoClients() const { return UsingMultiPeerMode() && AutoStartAs != GameMode::Single; }
  bool IsMPPMEnabled() const noexcept { return false; }
  // The start interface shows in UserInterface mode until a start connects, and on after it
  // when AutoHideGUI is off.
  bool ShouldShowGUI() const noexcept {
    return StartMode == StartModes::UserInterface && (!AutoHideGUI || _currentStage != Stage::AllConnected);
  }
  // The runner of a server, host or single-player start.
  NetworkRunner* Server() const noexcept { return _server.Get(); }
  // ShutdownAll has run: the wrapper is on its way out.
  bool HasShutDown() const noexcept { return m_shutDown; }

  std::int32_t maxPlayers = 4;
  std::int32_t isPrivateSession = 0;
  Platform::Realtime::ConnectionSettings photonAppSettings;
  std::string chosenRegion = "au";
  std::string gameVersion;
  std::string lobbyName = "default";
  Platform::Realtime::SessionProperties sessionProperties;
  Platform::Ref<NetworkRunner> RunnerPrefab;
  StartModes StartMode = StartModes::Manual;
  GameMode AutoStartAs = GameMode::Shared;
  bool AutoHideGUI = true;
  std::int32_t AutoClients = 1;
  float ClientStartDelay = 0.1f;
  // The in-process session has no addresses; kept for the starts that would listen on it.
  std::uint16_t ServerPort = 0;
  std::string DefaultRoomName;
  // Who the player is to the other members of the session.
  Platform::Realtime::AuthenticationValues authValues;
  std::string InitialScenePath;
  bool AutoConnectVirtualInstances = true;
  float VirtualInstanceConnectDelay = 1.0f;
  std::int32_t LastCreatedClientIndex = 0;
  std::optional<GameMode> CurrentServerMode;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Platform::Routine StartClients(int clientCount, GameMode serverMode, int sceneRef);
  // Starts the routine when the project runs several peers; else says why not.
  void StartSeveral(const char* what, GameMode serverMode, int clientCount);
  Quillarc::Framework::Task<Platform::Realtime::StartGameResult> InitializeNetworkRunner(NetworkRunner& runner,
                                                                                          GameMode gameMode);
  std::optional<Quillarc::Framework::Task<Platform::Realtime::StartGameResult>> AddClient(GameMode serverMode,
                                                                                         int sceneRef);
  NetworkRunner* MakeRunner(const std::string& name);

  Stage _currentStage = Stage::Disconnected;
  Platform::Ref<NetworkRunner> _server;
  std::optional<Platform::Realtime::StartGameResult> m_startFailure;
  bool m_shutDown = false;
  // The scene a full shutdown loads, recorded by the first bootstrap of the process.
  static inline std::string _initialScenePath;
};

}  // namespace SKV
