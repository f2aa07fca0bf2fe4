/*
 * Holds what a play request needs to become a running session and hands it over when a runner
 * starts. The used region, version, chosen session, lobby, privacy and racer limit are read back
 * by NetworkedGamesLogic::ConnectToGame, so they must be settled before that call. The way back
 * runs through the wrapper: once its bootstrap has shut down, its destruction calls
 * OnFusionWrapperDestroyed. Ships reach the same object through INetworkManager and ask it for the
 * racer limit, the privacy and whether the game is networked.
 */
#pragma once
// NetworkManager: takes the player from a play button to a running race session and back.
// It owns the network status machine, the matchmaking goal, the choice between joining a
// listed session, creating one and joining one by its code, the runner wrapper that every
// shutdown replaces, the random pre-choice of the track for a session this device creates,
// the regions and game version, and the session properties the session boss publishes.
//
// One race goes through two runner lives: the first runner joins the custom lobby to get the
// session list; leaving the lobby shuts it down with its wrapper, the next wrapper is made at
// once, and its new runner starts the chosen session in shared mode.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/player/ISaveable.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/INetworkManagerListener.hpp"
#include "game/net/JoinLobbyAsync.hpp"
#include "game/net/JoinSessionAsync.hpp"
#include "game/core/managers/NetworkManagerEnums.hpp"
#include "game/net/SessionsHandler.hpp"
#include "game/core/managers/TimeoutReason.hpp"
#include "game/core/managers/ITransitionManagerListener.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/runner/ShutdownReason.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Platform {
class Scene;
}
namespace Platform::Realtime {
// This header names these classes only in references, pointers and Ref, so declaring them is
// enough and its users do not pull in the runner or ship code.
class NetworkRunner;
}

namespace SKV {
class NetworkedGamesLogic;
class NetworkedShip;
}  // namespace SKV

namespace SKV::Managers {

class ILevelManager;
class IRaceManager;
class ITransitionManager;
class ProfileManager;
class SaveManager;
class ShipManager;
class StateManager;

// Two kinds of caller share this object: NetworkedShip knows it as INetworkManager,
// NetworkedGamesLogic as this class. A member marked override answers through a base as well, so
// changing its signature means changing that base too.
class NetworkManager : public GameSystem<INetworkManagerListener>,
                       public INetworkManager,
                       public ISettingsManagerListener,
                       public IProfileManagerListener,
                       public ITransitionManagerListener,
                       public ISaveable {
 public:
  // Names the entry in the player's save data. With another text here, a best region that was
  // saved earlier would no longer be found.
  static constexpr const char* NETWORK_KEY = "SKV_Network";

  NetworkManager();
  ~NetworkManager() override;

  // Makes the game root create this class for its NetworkManager slot.
  static void Register();

  // --- game system ---
  void Initialise(const GameManagerConfig& config) override;
  void Shutdown() override;

  // --- listener duties ---
  void RegionSettingChanged(std::int32_t newRegionIndex) override;
  void UserChanged() override;
  void OnScreenCoverEnd() override;
  void OnScreenClearEnd() override;
  // "SKV_Network" holds the best region.
  bool Save(SaveManager& saveManager) override;
  bool Load(SaveManager& saveManager) override;

  // --- entering matchmaking ---
  void PlayPublicGame();
  void CreatePrivateGame();
  void JoinPrivateGame();
  void PlayGameInParty(bool creatingNewSession);
  void PlayGameInNewSession();
  void EnterMatchmaking(CONNECT goal) override;
  void ConnectToPhotonLobby() override;
  void DisconnectAnyNetworkedStatus();
  void ReturnToMainMenu();
  void TransferOwnership(NetworkedShip* ship);
  void SetChosenLevel(std::int32_t level);
  bool IsValidLevelId(std::int32_t level) const;
  // Takes the number as it is. ConnectToGame asks the engine for twice this capacity, so 6 racers
  // give room for 12, and NetworkedShip derives its range of spawn slots from it.
  void SetMaxPlayers(std::int32_t max) { _maxPlayerCount = max; }
  // Sets the local flag and nothing else; no session property is written here.
  void SetSessionStarted(bool started) override { IsSessionStarted = started; }

  // --- runner and wrapper events ---
  void OnShutdown(Platform::Realtime::NetworkRunner& runner, Platform::Realtime::ShutdownReason reason);
  // A new player needs no work at this point: the racer reports itself to ShipManager from
  // NetworkedShip::Spawned.
  void OnPlayerJoined(Platform::Realtime::NetworkRunner& runner, Platform::Realtime::PlayerRef player) {}
  void OnPlayerLeft(Platform::Realtime::NetworkRunner& runner, Platform::Realtime::PlayerRef player);
  // Called from NetworkedGamesLogic::OnDestroy, and only if the bootstrap has shut down before. An
  // engine teardown that destroys a running wrapper does not come here.
  void OnFusionWrapperDestroyed();
  void OnFusionConnected();
  // NetworkedGamesLogic builds this kind of text from the name of the shutdown reason, followed by
  // a colon and the engine's message if there is one.
  void OnFusionStartFailed(const std::string& reason);
  bool FusionReady() const;
  Quillarc::Framework::Task<bool> WaitForFusionReadyAsync(Quillarc::Framework::CancellationToken token);

  // --- regions ---
  void UpdateRegion(REGIONS region);
  std::string GetRegionName(REGIONS region) const;
  std::vector<std::string> GetRegionList() const;
  REGIONS GetRegionWithIndex(std::int32_t index) const;
  std::int32_t GetRegionIndex(REGIONS region) const;
  bool IsSupportedRegionCode(const std::optional<std::string>& regionCode) const;

  // --- game version ---
  const std::string& GameVersion() const noexcept { return _gameVersion; }
  std::string ComparableGameVersion() const { return GetComparableAppVersion(_gameVersion); }
  static std::string GetComparableAppVersion(const std::optional<std::string>& version);
  // The own version goes in first. Swapping the two arguments would turn LOCAL_OLDER and
  // LOCAL_NEWER around.
  APP_VERSION_COMPARISON CompareAppVersion(const std::string& otherVersion) const {
    return CompareAppVersions(_gameVersion, otherVersion);
  }
  static APP_VERSION_COMPARISON CompareAppVersions(const std::string& localVersion, const std::string& otherVersion);

  // --- session properties ---
  bool HasStartedGame() const override;
  void ChangeGameStatus(SESSION_STATUS status) override;
  void ChangeGameTime(float _time) override;
  void CalculateGameRank() override;
  void ResubmitProperties() override;
  void SetStartingProperties();
  std::int32_t CountFinishedPlayers() const;

  // --- properties ---
  NetworkedGamesLogic* NetworkingLogic() const noexcept { return _networkedGamesLogic.Get(); }
  // The manager keeps ownership, and the pointer is null while there is no handler, which
  // ConnectToGame checks before it asks for the chosen session.
  SessionsHandler* Sessions() const noexcept { return _sessionsHandler.get(); }
  int MaxPlayerCount() const override { return _maxPlayerCount; }
  bool RandomTracks() const noexcept override { return _randomTracks; }
  float TimeoutTime() const override { return _timoutDuration; }
  const std::string& Lobby() const noexcept { return _lobbyName; }
  // Only the value 1 means private. ConnectToGame uses this answer to pick the lobby but passes
  // the raw PrivateSessionValue on as well, so the two agree only while the field holds 0 or 1.
  bool IsPrivateSession() const override { return PrivateSessionValue == 1; }
  // Gives an empty string, not a failure, while there is no sessions handler.
  std::string SessionCode() const override { return _sessionsHandler ? _sessionsHandler->ChosenSession() : std::string(); }
  void SetIsPrivateSession(bool value) { PrivateSessionValue = value ? 1 : 0; }
  // By the note on NETWORK_STATE this is already true while the lobby is being joined, so it does
  // not prove that a session is running. Callers that need the session itself have to look at
  // Status().
  bool IsNetworked() const override;
  NETWORK_STATE Status() const noexcept { return _status; }
  std::int32_t ChosenLevel() const noexcept { return _chosenLevel; }
  const std::string& Region() const noexcept { return _chosenRegion; }
  void SetRegion(std::string region) { _chosenRegion = std::move(region); }
  const std::string& BestRegion() const noexcept { return _bestRegion; }
  void SetBestRegion(std::string region) { _bestRegion = std::move(region); }
  // This is the region the bootstrap is started with; Region() and BestRegion() are separate
  // values that ConnectToGame does not read.
  const std::string& UsedRegion() const noexcept { return _usedregion; }
  void SetUsedRegion(std::string region) { _usedregion = std::move(region); }
  JOIN_TYPE JoiningGame() const noexcept { return _joiningGameKind; }
  CONNECT ConnectGoal() const noexcept { return _connectPhotonGoal; }
  SESSION_STATUS SessionStatus() const noexcept { return _sessionStatus; }
  std::int32_t RandomGameJoinAttempts() const noexcept { return _randomGameJoinAttempts; }
  std::int32_t ChosenRandomLevel() const noexcept { return _chosenRandomLevel; }
  const std::vector<std::int32_t>& LevelWeights() const noexcept { return _levelWeights; }
  std::int32_t TotalLevelWeightings() const noexcept { return _totalLevelWeightings; }
  int SimulationTimer() const override;

  // The wrapper's template; null: no wrapper can be made (the status stays INVALID).
  void SetWrapperTemplate(const Platform::Template* wrapper) { m_wrapperTemplate = wrapper; }

  // --- random level pre-choice ---
  void LoadLevelWeights();
  void RollRandomLevel();
  void SaveLevelWeights();

  // A number instead of a bool because ConnectToGame hands it to the bootstrap unchanged.
  // SetIsPrivateSession keeps it at 0 or 1; direct writes must do the same.
  std::int32_t PrivateSessionValue = 0;
  bool IsSessionStarted = false;
  float SessionTime = 0.0f;
  // On the plain scale: ten times this value is the 40 that SessionRank starts with, so the two
  // defaults have to change together.
  float DefaultRank = 4.0f;
  // On the ten-times scale of a computed rank from the start.
  float SessionRank = 10.0f * 4.0f;

 private:
  void SetStatus(NETWORK_STATE newState);
  void LoadConfig(const NetworkConfig& config);
  void RefreshGameVersion();
  void OnJoinedLobby(const JoinLobbyAsync::ResultPtr& result);
  void FindSessionInLobbyToJoin();
  void FindSessionToJoin();
  void CreateNewSession();
  void JoinSessionUsingCode();
  void DisconnectFromLobbyToJoinFoundSession(bool hosting);
  void FusionShutdown();
  void JoinFoundSession();
  void OnJoinSessionTaskComplete(const JoinSessionAsync::ResultPtr& result);
  void FusionConnect();
  void NotifyFusionReady();
  void ReportFailure(TimeoutReason reason);
  Quillarc::Framework::Task<bool> WaitForTransitionAsync();
  Quillarc::Framework::Task<void> CleanupCancelledJoinLobbyAsync();
  void OnSceneUnloaded(Platform::Scene& scene);
  void OnMenuSceneLoaded(Platform::Scene& scene);
  std::int32_t ChosenRandomLevelId() const;
  NetworkedShip* LocalPlayerShip() const;
  IRaceManager* RaceManager() const;
  ILevelManager* LevelManager() const;

  // Empty until a configuration has been stored, so a reader must test it before use.
  std::optional<NetworkConfig> _config;
  ManagerRef<ShipManager> _shipManager;
  ManagerRef<StateManager> _stateManager;
  ManagerRef<SettingsManager> _settingsManager;
  ManagerRef<ITransitionManager> _transitionManager;
  ManagerRef<ProfileManager> _profileManager;
  ManagerRef<SaveManager> _saveManager;
  // Every shutdown replaces the wrapper, so take the pointer from here each time instead of
  // keeping a raw copy across a shutdown.
  Platform::Ref<NetworkedGamesLogic> _networkedGamesLogic;
  std::unique_ptr<SessionsHandler> _sessionsHandler;
  std::string _gameVersion;
  // NetworkedShip falls back to the same 6 in several places when it finds no network manager.
  // Changing only this default would make the two disagree.
  std::int32_t _maxPlayerCount = 6;
  bool _randomTracks = true;
  float _timoutDuration = 30.0f;
  std::string _lobbyName;
  std::int32_t _maxRandomGameAttempts = 5;
  std::shared_ptr<JoinLobbyAsync> _joiningLobbyTask;
  std::shared_ptr<JoinSessionAsync> _joiningSessionTask;
  std::optional<Quillarc::Framework::TaskCompletionSource<bool>> _waitForTransitionTCS;
  std::optional<Quillarc::Framework::TaskCompletionSource<bool>> _fusionReadyTcs;
  Quillarc::Framework::CancellationTokenRegistration m_fusionReadyCancel;
  CONNECT _connectPhotonGoal = CONNECT::RANKED;
  bool _creatingSession = false;
  NETWORK_STATE _status = NETWORK_STATE::INVALID;
  std::int32_t _chosenLevel = 0;
  std::string _chosenRegion = "asia";
  std::string _usedregion;
  std::string _bestRegion;
  std::int32_t _randomGameJoinAttempts = 0;
  JOIN_TYPE _joiningGameKind = JOIN_TYPE::NONE;
  SESSION_STATUS _sessionStatus = SESSION_STATUS::NOT_STARTED;
  std::vector<std::int32_t> _levelWeights;
  std::int32_t _totalLevelWeightings = 0;
  // Starts at -1, which no vector index can be, so the value before a roll differs from level 0,
  // the value _chosenLevel starts with.
  std::int32_t _chosenRandomLevel = -1;

  // Not owned, so the template must live at least as long as this manager. The one from
  // NetworkedGamesLogic::WrapperTemplate does, being a function-local static.
  const Platform::Template* m_wrapperTemplate = nullptr;
  Platform::EventHandle m_sceneUnloaded;
  Platform::EventHandle m_sceneLoaded;
  bool m_sceneUnloadedRegistered = false;
  bool m_sceneLoadedRegistered = false;
  bool m_shutDown = false;
  // Keeps the routines of this manager from outliving it.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace SKV::Managers
