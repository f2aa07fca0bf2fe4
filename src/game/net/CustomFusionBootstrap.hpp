#pragma once
// CustomFusionBootstrap: the runner wrapper's part that creates runners and starts them in
// shared mode for the session named DefaultRoomName, with the game's session properties,
// capacity, lobby, region and version, and shuts them all down again. A full shutdown
// destroys the wrapper (this object), which tells the network manager.
//
// RunnerPrefab is the runner the wrapper was made with: the lobby join runs on it. A session
// start replaces it by a fresh copy and starts a new client runner ("Client A") beside it,
// since a runner lives once.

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
  float ClientStartDelay = 0.1f;
  std::string DefaultRoomName;
  // Who the player is to the other members of the session.
  Platform::Realtime::AuthenticationValues authValues;
  std::string InitialScenePath;
  std::int32_t LastCreatedClientIndex = 0;
  std::optional<GameMode> CurrentServerMode;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Platform::Routine StartWithClients(GameMode serverMode, int sceneRef, int clientCount);
  Platform::Routine StartClients(int clientCount, GameMode serverMode, int sceneRef);
  std::optional<Quillarc::Framework::Task<Platform::Realtime::StartGameResult>> AddClient(GameMode serverMode,
                                                                                         int sceneRef);
  NetworkRunner* MakeRunner(const std::string& name);

  Stage _currentStage = Stage::Disconnected;
  std::optional<Platform::Realtime::StartGameResult> m_startFailure;
  bool m_shutDown = false;
  // The scene a full shutdown loads, recorded by the first bootstrap of the process.
  static inline std::string _initialScenePath;
};

}  // namespace SKV
