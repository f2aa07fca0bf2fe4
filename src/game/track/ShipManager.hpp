#pragma once
// The ship manager as the race simulation sees it so far: the local player's racer, every
// racer loaded in the race (players and bots, in load order), the bots, and the game-speed
// multiplier of every ship's time step. The race flow builds the rest of it on this class.

#include <vector>

#include "game/core/GameSystem.hpp"
#include "game/track/IShipManager.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {
class NetworkedShip;
class SpawnPoint;
}

namespace SKV::Managers {

class IShipManagerListener {
 public:
  virtual ~IShipManagerListener() = default;
};

class ShipManager : public GameSystem<IShipManagerListener>, public IShipManager {
 public:
  INetworkedShip* PlayerShip() const override;

  // Sets each racer's MySimulationIndex to its index in LoadedShips.
  void RegisterSimulationFrames();

  // A racer spawned or despawned: appended (once) or removed, and the slots renumbered.
  // Removing also takes a bot off the bot list.
  void RegisterNetworkedShip(NetworkedShip* ship);
  void UnregisterNetworkedShip(NetworkedShip* ship);
  // The bot list alone.
  void AddBotShip(NetworkedShip* ship);
  void RemoveBotShipAt(int index);
  // The first loaded racer with that network id, or null.
  NetworkedShip* GetShipWithID(int id) const;
  NetworkedShip* GetPlayerShip() const { return m_playerShip.Get(); }
  void SetPlayerShip(NetworkedShip* ship) { m_playerShip = ship; }

  // The track's spawn points, ordered by their spawnIndex (equal indices keep their order).
  void UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints);
  // The point of that slot; null for a negative index or one past the end.
  SpawnPoint* GetSpawnPoint(int index) const;

  // The local player's racer; null before it spawns and outside a race.
  Platform::Ref<NetworkedShip> m_playerShip;
  // Read by index; a racer that has gone reads as null.
  std::vector<Platform::Ref<NetworkedShip>> LoadedShips;
  std::vector<Platform::Ref<NetworkedShip>> BotShips;
  float GameSpeed = 1.0f;

 private:
  std::vector<Platform::Ref<SpawnPoint>> m_spawnPoints;
};

}  // namespace SKV::Managers
