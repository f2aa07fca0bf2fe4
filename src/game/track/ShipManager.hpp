#pragma once
// Every racer present on this device: the loaded racers in slot order (each racer's slot is
// its publishing frame in the seven-frame cycle), the bots among them, the player's own
// racer, the players who left mid-race, the track's spawn points, and the game speed that
// scales every ship's time step.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/GameSystem.hpp"
#include "game/core/ManagerConfigs.hpp"
#include "game/track/IShipManager.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {
class NetworkedShip;
class SpawnPoint;
}  // namespace SKV

namespace SKV::Managers {

class INetworkManager;
class StateManager;

class IShipManagerListener {
 public:
  virtual ~IShipManagerListener() = default;
};

// A results entry of a racer whose player left during the race.
struct LeftPlayerEntry {
  Platform::Ref<NetworkedShip> ship;
  std::string name;
  bool HasLeftGame = false;
  bool DNF = false;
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
  void RemoveBotShipAt(int index);
  void ClearBotShips();
  // Sets each racer's MySimulationIndex to its index in LoadedShips.
  void RegisterSimulationFrames();
  std::int32_t GetOfflineID() { return ++m_offlineID; }
  void DestroyLoadedShips();

  // --- players who left ---
  // Not in the lobby states.
  void AddLeftPlayer(const LeftPlayerEntry& entry);
  void ClearLeftPlayers() override { _leftPlayers.clear(); }
  bool HasLeftPlayers() const override { return !_leftPlayers.empty(); }
  // Keeps a results entry for a racer whose player left after racing.
  void SaveLeftShip(NetworkedShip* ship) override;
  const std::vector<LeftPlayerEntry>& LeftPlayers() const noexcept { return _leftPlayers; }

  // --- spawn points ---
  // Ordered by spawnIndex; equal indices keep their given order.
  void UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints);
  // Null for an index outside the list.
  SpawnPoint* GetSpawnPoint(std::int32_t index) const;
  std::int32_t ClampSpawnPointIndex(std::int32_t id) const;
  SpawnPoint* GetSpawnPointForPlayer(const NetworkedShip& ship) const;
  const std::vector<Platform::Ref<SpawnPoint>>& SpawnPoints() const noexcept { return m_spawnPoints; }

  // --- bots ---
  // Uniformly random; "No words available" when there are none.
  std::string GetRandomBotName() const;
  // The configuration's record for the personality; null outside the list.
  const nlohmann::json* GetBotPersonality(std::int32_t personality) const;
  const std::vector<std::string>& BotNames() const noexcept { return m_botNames; }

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

  ShipManagerConfig m_config;
  INetworkManager* _networkManager = nullptr;
  StateManager* _stateManager = nullptr;
  std::vector<LeftPlayerEntry> _leftPlayers;
  std::vector<std::string> m_botNames;
  std::int32_t m_offlineID = 0;
  std::vector<Platform::Ref<SpawnPoint>> m_spawnPoints;
};

}  // namespace SKV::Managers
