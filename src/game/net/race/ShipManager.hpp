#pragma once
// Every racer present on this device: the loaded racers in slot order (each racer's slot is
// its publishing frame in the seven-frame cycle), the bots among them, the player's own
// racer, the players who left mid-race, the track's spawn points, and the game speed that
// scales every ship's time step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/LeaderboardEntry.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class IRacer;
class NetworkedShip;
class SpawnPoint;
}  // namespace SKV

namespace SKV::Managers {

class INetworkManager;
class ProfileManager;
class StateManager;

class IShipManagerListener {
 public:
  virtual ~IShipManagerListener() = default;
};

class ShipManager : public GameSystem<IShipManagerListener>, public IShipManager {
 public:
  static constexpr float DefaultGameSpeed = 1.0f;

  void Initialise(const GameManagerConfig& config) override;
  void LoadConfig(const ShipManagerConfig& config);

  INetworkedShip* PlayerShip() const override;
  NetworkedShip* GetPlayerShip() const;
  void SetPlayerShip(NetworkedShip* ship);

  // --- the lists ---
  // Appends a racer not yet loaded and renumbers the slots.
  void RegisterNetworkedShip(NetworkedShip* ship);
  void UnregisterNetworkedShip(NetworkedShip* ship);
  // These change the loaded list without renumbering.
  void InsertLoadedShip(std::size_t index, NetworkedShip* ship);
  void AddLoadedShip(NetworkedShip* ship);
  void RemoveLoadedShip(NetworkedShip* ship);
  void ClearLoadedShips();
  void AddBotShip(NetworkedShip* ship);
  void RemoveBotShip(NetworkedShip* ship);
  // Off both lists, and its owner despawns it at the racer's next update.
  void RemoveBotShip(ShipFollowPath* driver);
  void RemoveBotShipAt(int index);
  void ClearBotShips();
  // Sets each racer's MySimulationIndex to its index in LoadedShips.
  void RegisterSimulationFrames();
  std::int32_t GetOfflineID() { return ++m_offlineID; }
  void DestroyLoadedShips();

  // --- players who left ---
  // Not in the lobby states.
  void AddLeftPlayer(std::shared_ptr<LeaderboardEntry> entry);
  void ClearLeftPlayers() override { _leftPlayers.clear(); }
  bool HasLeftPlayers() const override { return !_leftPlayers.empty(); }
  // Keeps a results entry for a racer whose player left after racing.
  void SaveLeftShip(NetworkedShip* ship) override;
  // Shared with the leaderboard's list.
  const std::vector<std::shared_ptr<LeaderboardEntry>>& LeftPlayers() const noexcept { return _leftPlayers; }

  // --- spawn points ---
  // Ordered by spawnIndex; equal indices keep their given order.
  void UpdateSpawnPoints(const std::vector<Platform::Ref<SpawnPoint>>& spawnPoints) override;
  void UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) override;
  // Null for an index outside the list.
  SpawnPoint* GetSpawnPoint(std::int32_t index) const;
  std::int32_t ClampSpawnPointIndex(std::int32_t id) const;
  SpawnPoint* GetSpawnPointForPlayer(const NetworkedShip& ship) const;
  const std::vector<Platform::Ref<SpawnPoint>>& SpawnPoints() const noexcept { return m_spawnPoints; }

  // --- bots ---
  // Uniformly random; "No words available" when there are none.
  std::string GetRandomBotName() const override;
  // `drawn` when no bot other than `self` carries it; otherwise the draw repeats (a bounded
  // number of times, as there may be fewer names than bots), then the first listed name no
  // bot carries, then `drawn` with the lowest number no bot carries.
  std::string FreeBotName(std::string drawn, const IRacer* self) const override;
  static constexpr int kBotNameDraws = 32;
  // The configuration's record for the personality; null outside the list.
  const nlohmann::json* GetBotPersonality(std::int32_t personality) const override;
  const std::vector<std::string>& BotNames() const noexcept { return m_botNames; }
  // The session boss's lobby, every frame: fills a seat from the bot spawn plan (whole
  // seconds of the lobby countdown, largest first) when the countdown reaches the mark of
  // the seats taken, and every free seat, one a frame, at the last second.
  void SpawnBotShip(const std::vector<int>& spawnTimers, float countdownTime, int reservedSlots) override;
  Platform::Event<std::int32_t>* PlayerDespawnedEvent() const override;

  // --- culling at a (re)start ---
  // Makes room for joining players and matches the bots to the players' ranks.
  void ClearSpaceForPlayersToJoin(NetworkedShip* playerShip);
  // Online: removes owned bots far above the best player's rank while the field is nearly
  // full; true when one went.
  bool RemoveDifficultBots(int& mismatches, int& lowestPlayerRank);
  // Keeps or removes every bot of the scene and lines the kept ones up from
  // startingSpawnIndex.
  void RemoveExcessBots(NetworkedShip* playerShip, const std::vector<ShipFollowPath::Personality>& compatiblePersonalities,
                        int startingSpawnIndex, bool hasOneBotLeft, int mismatches);

  // --- restart ---
  void SetupShipsOnGameRestart() override;
  // Offline: the player's racer (made when there is none) alone on the lists, in slot 0.
  NetworkedShip* CreatePlayerForOffline();

  // --- queries over the loaded racers ---
  std::int32_t LoadedShipCount() const override { return static_cast<std::int32_t>(LoadedShips.size()); }
  INetworkedShip* LoadedShipAt(std::int32_t index) const override;
  INetworkedShip* BossRacer() const override;
  bool IsAnyShipPlaying() const override;
  bool AreAllShipsInMenus() const override;
  bool IsAnyShipInEndScreen() const override;
  NetworkedShip* GetBossShip() const;
  bool AreAllShipsBotsExceptMe() const override;
  bool IsFinalCountdownHappening() const override;
  NetworkedShip* GetShipWithID(std::int32_t id) const;

  void ResetGameSpeed() { GameSpeed = DefaultGameSpeed; }
  IRacer* PlayerRacer() const override;
  IRacer* LoadedRacerAt(std::int32_t index) const override;
  void LoadedRacers(std::vector<IRacer*>& racers) const override;
  std::int32_t BotRacerCount() const override { return static_cast<std::int32_t>(BotShips.size()); }
  IRacer* BotRacerAt(std::int32_t index) const override;
  float GameSpeedScale() const override { return GameSpeed; }
  const std::vector<Platform::Color>& PlacementGradients() const noexcept { return m_config.PlacementGradients; }

  // The local player's racer; null before it spawns and outside a race.
  Platform::Ref<NetworkedShip> m_playerShip;
  // Read by index; a racer that has gone reads as null.
  std::vector<Platform::Ref<NetworkedShip>> LoadedShips;
  std::vector<Platform::Ref<NetworkedShip>> BotShips;
  float GameSpeed = DefaultGameSpeed;

 private:
  bool IsNetworked() const;
  bool IsLoaded(const NetworkedShip* ship) const;
  int MaxPlayerCount() const;
  // Off both lists and marked for its owner to despawn.
  void DropBot(NetworkedShip* ship);
  // Lines a kept bot up for the next race.
  void KeepBot(ShipFollowPath& driver, NetworkedShip& racer, int& startingSpawnIndex, bool networked);

  ShipManagerConfig m_config;
  ManagerRef<INetworkManager> _networkManager;
  ManagerRef<StateManager> _stateManager;
  ManagerRef<ProfileManager> _profileManager;
  std::vector<std::shared_ptr<LeaderboardEntry>> _leftPlayers;
  std::vector<std::string> m_botNames;
  std::int32_t m_offlineID = 0;
  std::vector<Platform::Ref<SpawnPoint>> m_spawnPoints;
};

}  // namespace SKV::Managers
