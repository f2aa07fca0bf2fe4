#pragma once
// What the game core asks of the ships of a race.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/states/race/INetworkedShip.hpp"
#include "platform/engine/core/Ref.hpp"
#include "game/core/root/EManagers.hpp"

namespace Platform {
template <typename... Args>
class Event;
}

namespace SKV {
class IRacer;
class NetworkedShip;
class SpawnPoint;
}

namespace SKV::Managers {

class IShipManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::ShipManager;
  virtual ~IShipManager() = default;
  // The local player's racer; null before it spawns and outside a race.
  virtual INetworkedShip* PlayerShip() const = 0;
  // Back to the menu: the loaded and bot lists are emptied.
  virtual void DestroyLoadedShips() {}
  // The racer's player left the session: keeps the racer's results entry when it raced.
  virtual void SaveLeftShip(NetworkedShip* ship) {}

  // --- what the race states ask ---
  // The loaded racers in slot order; a racer that has gone reads as null.
  virtual std::int32_t LoadedShipCount() const { return 0; }
  virtual INetworkedShip* LoadedShipAt(std::int32_t index) const { return nullptr; }
  virtual INetworkedShip* BossRacer() const { return nullptr; }
  virtual bool IsAnyShipPlaying() const { return false; }
  virtual bool AreAllShipsInMenus() const { return true; }
  virtual bool IsAnyShipInEndScreen() const { return false; }
  virtual bool AreAllShipsBotsExceptMe() const { return false; }
  virtual bool IsFinalCountdownHappening() const { return false; }
  virtual bool HasLeftPlayers() const { return false; }
  virtual void ClearLeftPlayers() {}
  virtual void SetupShipsOnGameRestart() {}
  // Adds bots as the lobby's wait timer passes the plan's marks, keeping reserved seats free.
  virtual void SpawnBotShip(const std::vector<std::int32_t>& spawnTimes, float timer, std::int32_t reservedSlots) {}
  // Raised with the network id of a racer whose player left the session; null without a race.
  virtual Platform::Event<std::int32_t>* PlayerDespawnedEvent() const { return nullptr; }

  // --- what the race asks ---
  // PlayerShip as the race holds it.
  virtual IRacer* PlayerRacer() const { return nullptr; }
  // The loaded racer in a slot (0 .. LoadedShipCount() - 1) as the race holds it; a racer
  // that has gone reads as null.
  virtual IRacer* LoadedRacerAt(std::int32_t index) const { return nullptr; }
  // The same racers all at once, for a loop over the whole field (the bots walk it every
  // frame): `racers` is emptied and refilled in slot order, keeping its capacity.
  virtual void LoadedRacers(std::vector<IRacer*>& racers) const {
    racers.clear();
    for (std::int32_t i = 0, n = LoadedShipCount(); i < n; ++i) racers.push_back(LoadedRacerAt(i));
  }
  // Scales every ship's time step.
  virtual float GameSpeedScale() const { return 1.0f; }

  // --- what the track asks ---
  // The bots of the field in the order they came; a bot that has gone reads as null.
  virtual std::int32_t BotRacerCount() const { return 0; }
  virtual IRacer* BotRacerAt(std::int32_t index) const { return nullptr; }
  // The configuration's record for a bot personality; null outside the list.
  virtual const nlohmann::json* GetBotPersonality(std::int32_t personality) const { return nullptr; }
  // A drawn bot name, and the name a bot takes so that no other bot of the field carries it.
  virtual std::string GetRandomBotName() const { return {}; }
  virtual std::string FreeBotName(std::string drawn, const IRacer* self) const { return drawn; }
  // The track's spawn points; the manager keeps them ordered by their spawn index.
  virtual void UpdateSpawnPoints(const std::vector<Platform::Ref<SpawnPoint>>& spawnPoints) {}
  virtual void UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) {}
};

}  // namespace SKV::Managers
