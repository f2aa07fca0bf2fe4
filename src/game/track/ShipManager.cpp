/*
 * Keeps the lists of racers, bots, departed players and spawn points, and answers questions by
 * scanning them. A ship's position in LoadedShips doubles as its MySimulationIndex, so register
 * and unregister renumber after changing the list, while the plain add, insert, remove and clear
 * calls leave the old numbers until RegisterSimulationFrames runs. Entries are handles that can
 * read as null, so the scans check each one before use. Initialise has to run first: it fetches
 * the managers that the networked and lobby-state checks consult.
 */
#include "game/track/ShipManager.hpp"

#include <algorithm>

#include "game/core/GameManager.hpp"
#include "game/core/GameManagerConfig.hpp"
#include "game/core/StateManager.hpp"
#include "game/net/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/RaceManager.hpp"
#include "game/track/SpawnPoint.hpp"
#include "platform/engine/Random.hpp"

namespace SKV::Managers {

namespace {

// Drops every entry equal to the item, duplicates included, and keeps the order of the rest; an
// absent item changes nothing.
template <typename T>
void Remove(std::vector<Platform::Ref<T>>& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Platform::Ref<T>& r) { return r == item; }),
             list.end());
}

}  // namespace

void ShipManager::Initialise(const GameManagerConfig& config) {
  _stateManager = GameManager::Get<StateManager>();
  _networkManager = GameManager::GetInSlot<INetworkManager>(EManagers::NetworkManager);
  LoadConfig(config.ShipManagerConfig);
  GameSystem::Initialise(config);
}

void ShipManager::LoadConfig(const ShipManagerConfig& config) {
  m_config = config;
  // Without a names file the list is emptied, not kept from an earlier load, and GetRandomBotName
  // falls back to its fixed text.
  m_botNames = config.BotNamesFile.empty() ? std::vector<std::string>{} : config.GetBotNames();
}

bool ShipManager::IsNetworked() const { return _networkManager && _networkManager->IsNetworked(); }

INetworkedShip* ShipManager::PlayerShip() const { return m_playerShip.Get(); }
NetworkedShip* ShipManager::GetPlayerShip() const { return m_playerShip.Get(); }
void ShipManager::SetPlayerShip(NetworkedShip* ship) { m_playerShip = ship; }

// --- lists -----------------------------------------------------------------------------------------

bool ShipManager::IsLoaded(const NetworkedShip* ship) const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [&](const auto& r) { return r == ship; });
}

void ShipManager::RegisterNetworkedShip(NetworkedShip* ship) {
  // A second registration is ignored, because a duplicate entry would leave the ship numbered by
  // its later slot.
  if (!ship || IsLoaded(ship)) return;
  LoadedShips.emplace_back(ship);
  RegisterSimulationFrames();
}

void ShipManager::UnregisterNetworkedShip(NetworkedShip* ship) {
  if (!ship) return;
  Remove(LoadedShips, ship);
  // The bot flag is read from the ship itself, so unregister it while it still exists and before
  // the flag is cleared, or its BotShips entry stays behind.
  if (ship->IsBot) Remove(BotShips, ship);
  // Closes the gap: after removing slot 1 of 0, 1, 2, the ship that was 2 becomes 1.
  RegisterSimulationFrames();
}

void ShipManager::InsertLoadedShip(std::size_t index, NetworkedShip* ship) {
  if (!ship) return;
  // An index past the end appends: 9 in a list of three inserts at 3.
  LoadedShips.insert(LoadedShips.begin() + static_cast<std::ptrdiff_t>(std::min(index, LoadedShips.size())), ship);
}

void ShipManager::AddLoadedShip(NetworkedShip* ship) {
  if (ship) LoadedShips.emplace_back(ship);
}
void ShipManager::RemoveLoadedShip(NetworkedShip* ship) { Remove(LoadedShips, ship); }
void ShipManager::ClearLoadedShips() { LoadedShips.clear(); }
void ShipManager::AddBotShip(NetworkedShip* ship) {
  if (ship) BotShips.emplace_back(ship);
}
void ShipManager::RemoveBotShip(NetworkedShip* ship) { Remove(BotShips, ship); }
void ShipManager::RemoveBotShipAt(int index) {
  if (index >= 0 && index < static_cast<int>(BotShips.size())) BotShips.erase(BotShips.begin() + index);
}
void ShipManager::ClearBotShips() { BotShips.clear(); }

void ShipManager::RegisterSimulationFrames() {
  // Null handles still take up a slot, so in [A, null, B] ship B gets 2, not 1.
  for (std::size_t i = 0; i < LoadedShips.size(); ++i)
    if (NetworkedShip* ship = LoadedShips[i].Get()) ship->MySimulationIndex = static_cast<int>(i);
}

// Only empties the handle lists and restarts the offline IDs, so the next GetOfflineID returns 1;
// m_playerShip and the left players stay.
void ShipManager::DestroyLoadedShips() {
  LoadedShips.clear();
  BotShips.clear();
  m_offlineID = 0;
}

// --- players who left ------------------------------------------------------------------------------

void ShipManager::AddLeftPlayer(const LeftPlayerEntry& entry) {
  // In these three states the entry is dropped silently; without a state manager it is kept.
  if (_stateManager && (_stateManager->IsInState(EGameplayState::NotStarted) ||
                        _stateManager->IsInState(EGameplayState::TutorialNotStarted) ||
                        _stateManager->IsInState(EGameplayState::Ready)))
    return;
  _leftPlayers.push_back(entry);
}

void ShipManager::SaveLeftShip(NetworkedShip* ship) {
  if (!ship || ship->SpectatorDidntRace) return;
  // A racer who neither started nor finished has no result to keep.
  if (!ship->LevelStarted && !ship->LevelIsFinished) return;
  // The DNF flag is settled before GetRacePlacements runs and before the entry reads it back.
  ship->SetDNF(!ship->LevelIsFinished);
  if (auto* races = GameManager::Get<RaceManager>()) races->GetRacePlacements();
  LeftPlayerEntry entry;
  entry.ship = ship;
  entry.name = ship->MyName;
  entry.HasLeftGame = true;
  entry.DNF = ship->DNF();
  AddLeftPlayer(entry);
}

// --- spawn points ----------------------------------------------------------------------------------

void ShipManager::UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) {
  m_spawnPoints.clear();
  for (SpawnPoint* point : spawnPoints) {
    if (!point) continue;
    // Insertion sort: each point goes before the first stored one with a strictly greater index,
    // which is what keeps equals in order. Given 2a, 0, 2b, 1 the list grows to 0, 1, 2a, 2b.
    auto at = std::find_if(m_spawnPoints.begin(), m_spawnPoints.end(), [&](const Platform::Ref<SpawnPoint>& r) {
      const SpawnPoint* stored = r.Get();
      return stored && stored->spawnIndex > point->spawnIndex;
    });
    m_spawnPoints.insert(at, point);
  }
}

// The index is a position in the sorted list, not a spawnIndex: with spawn indices 0, 2, 5, index
// 1 returns the point numbered 2.
SpawnPoint* ShipManager::GetSpawnPoint(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_spawnPoints.size()) return nullptr;
  return m_spawnPoints[static_cast<std::size_t>(index)].Get();
}

std::int32_t ShipManager::ClampSpawnPointIndex(std::int32_t id) const {
  // Out-of-range IDs go to 0, not to the nearest end: 7 of four points gives 0. An empty list
  // gives 0 too, which GetSpawnPoint turns into null.
  return id >= 0 && static_cast<std::size_t>(id) < m_spawnPoints.size() ? id : 0;
}

SpawnPoint* ShipManager::GetSpawnPointForPlayer(const NetworkedShip& ship) const {
  if (ship.HasSpawned) return GetSpawnPoint(ship.spawnID);
  // A ship not yet spawned gets the slot of the last loaded racer, capped by the points there are:
  // 3 ships on 8 points give slot 2, 6 ships on 4 points give slot 3. It should therefore already
  // be the newest entry in LoadedShips.
  const int count = static_cast<int>(std::min(m_spawnPoints.size(), LoadedShips.size()));
  return GetSpawnPoint(std::max(0, count - 1));
}

// --- bots ------------------------------------------------------------------------------------------

std::string ShipManager::GetRandomBotName() const {
  if (m_botNames.empty()) return "No words available";
  return m_botNames[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(m_botNames.size())))];
}

// The pointer reaches into m_config, so it must not be held across a LoadConfig.
const nlohmann::json* ShipManager::GetBotPersonality(std::int32_t personality) const {
  const nlohmann::json& list = m_config.BotPersonalities;
  if (!list.is_array() || personality < 0 || static_cast<std::size_t>(personality) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(personality)];
}

// --- queries ---------------------------------------------------------------------------------------

bool ShipManager::IsAnyShipPlaying() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    return s && s->state == EGameplayState::Play;
  });
}

bool ShipManager::AreAllShipsInMenus() const {
  // Null entries count as in menus, so an empty list answers true, whereas the any-of queries
  // answer false for one.
  return std::all_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    return !s || s->state == EGameplayState::Ready || s->state == EGameplayState::LevelComplete ||
           s->localInSpectatorMode;
  });
}

bool ShipManager::IsAnyShipInEndScreen() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    if (!s) return false;
    // The networked flag is read only once the ship is spawned; before that the local one decides.
    const bool finished = s->IsSpawned() ? s->NET_Finished() : s->LevelIsFinished;
    return finished && !s->SpectatorDidntRace && s->state == EGameplayState::LevelComplete;
  });
}

NetworkedShip* ShipManager::GetBossShip() const {
  // Offline the player's own racer stands in as boss, and may be null.
  if (!IsNetworked()) return m_playerShip.Get();
  for (const auto& r : LoadedShips)
    if (NetworkedShip* s = r.Get(); s && s->Boss) return s;
  return nullptr;
}

bool ShipManager::AreAllShipsBotsExceptMe() const {
  const NetworkedShip* player = m_playerShip.Get();
  if (!player) return false;
  return std::all_of(LoadedShips.begin(), LoadedShips.end(), [&](const auto& r) {
    const NetworkedShip* s = r.Get();
    return !s || s == player || s->IsBot;
  });
}

bool ShipManager::IsFinalCountdownHappening() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    // Both spawn checks come before the networked read and short-circuit it.
    return s && s->m_hasPhotonSpawned && s->IsSpawned() && s->NET_DoingFinalCountdown();
  });
}

NetworkedShip* ShipManager::GetShipWithID(std::int32_t id) const {
  for (const auto& r : LoadedShips)
    if (NetworkedShip* s = r.Get(); s && s->networkID == id) return s;
  return nullptr;
}

}  // namespace SKV::Managers
