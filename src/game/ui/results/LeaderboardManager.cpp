/*
 * Keeps the race's result table: builds entries from the loaded ships, refreshes them from those
 * ships, and ranks them. CreateEntries starts the list afresh, UpdateEntries refreshes it in
 * place, and both leave the order alone until SortEntries runs. CompareTo decides the order and
 * EntriesAreEqual decides which neighbours share a place, so a change to one usually needs the
 * same change in the other.
 */
#include "game/ui/results/LeaderboardManager.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/ShipManager.hpp"

namespace SKV::Managers {

namespace {

// The racer's finished flag, or its ship's own: the race state clears the racer's flag the
// frame the player finishes, just before the results are entered and the table is made.
bool Finished(const NetworkedShip& ship) {
  const Ship* body = ship.shipControl.Get();
  return ship.LevelIsFinished || (body && body->HasShipFinished());
}

}  // namespace

void LeaderboardManager::Initialise(const GameManagerConfig& config) {
  m_config = config.LeaderboardManagerConfig;
  GameSystem::Initialise(config);
}

void LeaderboardManager::CreateEntries() {
  m_entries.clear();
  const auto* ships = GameManager::Get<ShipManager>();
  if (!ships) return;
  for (const auto& ref : ships->LoadedShips) {
    NetworkedShip* ship = ref.Get();
    // Spectators who never raced, and ships whose state is None or NotStarted, get no entry.
    if (!ship || ship->SpectatorDidntRace) continue;
    if (ship->state == EGameplayState::None || ship->state == EGameplayState::NotStarted) continue;
    m_entries.push_back(CreateEntry(*ship));
  }
  // Racers who left are appended from the ship manager's own list, as they have no loaded ship to
  // build an entry from.
  for (const auto& left : ships->LeftPlayers()) m_entries.push_back(left);
}

std::shared_ptr<LeaderboardEntry> LeaderboardManager::CreateEntry(NetworkedShip& ship) {
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->ShipReference = &ship;
  entry->FinishedRace = Finished(ship);
  entry->StartedRace = ship.LevelStarted;
  entry->RaceTime = ship.GameTime;
  entry->RaceDistance = ship.placement.RaceDistance();
  entry->DNF = ship.DNF();
  // This is the ship's own idea of its place; Sort overwrites it with the place in the table.
  entry->SetRacePlacement(ship.placement.Place());
  entry->Character = ship.chosenCharacter;
  entry->Model = ship.chosenModel;
  entry->Name = ship.MyName;
  entry->AvatarId = ship.QlarcAvatarID;
  entry->IsBot = ship.IsBot;
  entry->TessarineID = ship.UserID;
  entry->BackendID = ship.BackendID;
  return entry;
}

void LeaderboardManager::UpdateData(LeaderboardEntry& entry) {
  const NetworkedShip* ship = entry.ShipReference.Get();
  // With no live ship to read, the last time and distance stay as they were. A finisher keeps the
  // result, and anyone else becomes DNF.
  if (!ship || ship->IsDestroyPending() || entry.HasLeftGame) {
    if (!entry.FinishedRace && !entry.DNF) entry.DNF = true;
    return;
  }
  entry.RaceTime = ship->GameTime;
  entry.RaceDistance = ship->placement.RaceDistance();
  entry.FinishedRace = Finished(*ship);
  entry.StartedRace = ship->LevelStarted;
  entry.DNF = ship->DNF();
  entry.SetRacePlacement(ship->placement.Place());
  const auto* ships = GameManager::Get<ShipManager>();
  const NetworkedShip* local = ships ? ships->m_playerShip.Get() : nullptr;
  // True only for the ship that the local player is watching right now, matched by network id.
  entry.IsSpectated = local && local->localInSpectatorMode && local->SpectatingId == ship->networkID;
  entry.CanSpectate = ship->LevelStarted && !ship->SpectatorDidntRace;
}

void LeaderboardManager::UpdateEntries() {
  // Walking from the back makes erasing harmless to the loop: removal shifts only entries already
  // visited. The test runs before the decrement, so the unsigned index goes from size - 1 down to
  // 0 without wrapping.
  for (std::size_t i = m_entries.size(); i-- > 0;) {
    LeaderboardEntry& entry = *m_entries[i];
    const NetworkedShip* ship = entry.ShipReference.Get();
    if (ship && !ship->IsDestroyPending() && ship->SpectatorDidntRace) {
      m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    UpdateData(entry);
  }
}

int LeaderboardManager::CompareTo(const LeaderboardEntry& a, const LeaderboardEntry* b) {
  if (!b) return -1;
  const auto byDistance = [](float mine, float theirs) { return mine > theirs ? -1 : mine < theirs ? 1 : 0; };
  // DNF is tested before everything else, so an entry marked both finished and DNF ranks as DNF.
  // Among DNF entries the longer distance wins: 900 ranks above 400.
  if (a.DNF) return b->DNF ? byDistance(a.RaceDistance, b->RaceDistance) : 1;
  if (b->DNF) return -1;
  // Two entries that never started compare as 0, which leaves them in their existing order.
  if (!a.StartedRace) return b->StartedRace ? 1 : 0;
  if (!b->StartedRace) return -1;
  if (a.FinishedRace) {
    if (!b->FinishedRace) return -1;
    // A shorter time ranks higher, the reverse of distance: 61.2 comes before 63.0.
    return a.RaceTime < b->RaceTime ? -1 : a.RaceTime > b->RaceTime ? 1 : 0;
  }
  if (b->FinishedRace) return 1;
  return byDistance(a.RaceDistance, b->RaceDistance);
}

// Ties need exactly equal values and the same standing. Entries that never started share no place
// even though CompareTo returns 0 for them, so two of them take, say, 5 and 6.
bool LeaderboardManager::EntriesAreEqual(const LeaderboardEntry& a, const LeaderboardEntry& b) {
  if (a.DNF && b.DNF) return a.RaceDistance == b.RaceDistance;
  if (a.DNF != b.DNF) return false;
  if (!a.StartedRace || !b.StartedRace) return false;
  if (a.FinishedRace && b.FinishedRace) return a.RaceTime == b.RaceTime;
  if (!a.FinishedRace && !b.FinishedRace) return a.RaceDistance == b.RaceDistance;
  return false;
}

// A stable sort: entries that compare equal keep their order, so re-sorting an unchanged table
// keeps its places.
void LeaderboardManager::SortEntries() { Sort(m_entries); }

void LeaderboardManager::Sort(Entries& entries) {
  // A stable insertion sort: the table is a race's few racers, re-sorted every frame while
  // spectating, so it keeps equal racers where they were and asks for no buffer.
  for (std::size_t i = 1; i < entries.size(); ++i)
    for (std::size_t j = i; j > 0 && CompareTo(*entries[j], entries[j - 1].get()) < 0; --j)
      std::swap(entries[j], entries[j - 1]);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::int32_t place = static_cast<std::int32_t>(i) + 1;
    // The neighbour's place was set in the previous pass, so ties chain. Finishing times of 60, 60
    // and 62 give places 1, 1 and 3, because the third entry falls back to its index plus one.
    if (i > 0 && EntriesAreEqual(*entries[i], *entries[i - 1])) place = entries[i - 1]->RacePlacement();
    entries[i]->SetRacePlacement(place);
  }
}

}  // namespace SKV::Managers
