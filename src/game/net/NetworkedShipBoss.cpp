// What the session boss decides for every racer: the spawn slots and the start countdown.
// The level, the joins, the start, the restart and the map vote travel as remote calls
// (NetworkedShipRpcs.cpp).

#include <algorithm>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

namespace {

}  // namespace

// Picks a racer's spawn slot, puts a ship on its slot and starts the shared countdown. A slot
// counts as taken when a loaded ship carries its number in spawnID, which SetSpawnPoint writes, so
// a slot must be set before the next free one is asked for. SetSpawnPoint moves the ship only in
// the lobby, and only the device with state authority tells the others.
int NetworkedShip::GetFreeSpawnID() const {
  const Managers::INetworkManager* network = Network();
  const int slots = std::max(network ? network->MaxPlayerCount() : 6, 1);
  std::vector<bool> taken(static_cast<std::size_t>(slots), false);
  if (m_shipManager) {
    for (const auto& ref : m_shipManager->LoadedShips) {
      const NetworkedShip* ship = ref.Get();
      if (ship && ship->spawnID >= 0 && ship->spawnID < slots) taken[static_cast<std::size_t>(ship->spawnID)] = true;
    }
  }
  // With 6 slots and ships on 0, 1 and 3, this returns 2. The loop stops before the last slot
  // because that one is returned either way, and with a single slot it never runs and the answer
  // is 0.
  for (int slot = 0; slot < slots - 1; ++slot)
    if (!taken[static_cast<std::size_t>(slot)]) return slot;
  // Every slot below the last is taken: later racers share the last one.
  return slots - 1;
}

// The slot and HasSpawned are recorded before any check, so they hold even when no level is loaded
// or the race is on. ClaimRoutine waits for HasSpawned.
void NetworkedShip::SetSpawnPoint(int point) {
  spawnID = point;
  HasSpawned = true;
  const Managers::ILevelManager* levels = Levels();
  if (!levels || !levels->CurrentLevel() || !m_stateManager || !m_stateManager->InLobby()) return;
  if (!m_stateManager->InNotStartedState() && !m_stateManager->InReadyState()) return;
  const SpawnPoint* spawn = m_shipManager ? m_shipManager->GetSpawnPoint(point) : nullptr;
  if (!spawn) return;
  Ship* ship = shipControl.Get();
  if (ship) ship->SetDefaultValues(&spawn->transform());
  if (IsBot) {
    if (ship) ship->m_pause = true;
    ShipFollowPath::EnableAI(followPath.Get(), true, true);
  }
  if (HasStateAuthority() && IsNetworkObjectValid() && IsSpawned())
    Rpc_MoveShip(ship ? ship->m_pos : transform().position(), ship ? ship->m_rotation.y : 0.0f);
}

// What is sent is a moment in simulation time, not a duration: at 40.0 with a countdown of 5.0,
// the call carries 45.0, so a late delivery doesn't push the start back.
void NetworkedShip::BeginStartCountdown(float countdown) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->SetMixerSnapshot(Managers::MixType::PreRace);
  if (Boss) {
    if (Managers::INetworkManager* network = Network()) network->ChangeGameStatus(Managers::SESSION_STATUS::COUNTDOWN);
  }
  Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  if (runner && NetworkBehaviour::HasStateAuthority()) Rpc_StartCountdown(runner->SimulationTime() + countdown);
}

}  // namespace SKV
