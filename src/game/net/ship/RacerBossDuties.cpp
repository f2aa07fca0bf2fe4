// What the session boss decides for every racer and the requests the other devices send it.

#include "game/net/ship/RacerBossDuties.hpp"

#include <algorithm>
#include <vector>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace SKV {

// Carries a racer from level loading to its place on the track, and keeps the boss flag and
// session status current. LoadLevelUpdate drives the sequence over repeated calls: the local
// player's level comes first, then a spawn slot. On the boss's device both are settled directly;
// elsewhere they are requested by RPC and paced by countdown timers. GetFreeSpawnID and
// SetSpawnPoint form a pair, since a slot counts as taken once it is written to the racer's
// spawnID.
int RacerBossDuties::GetFreeSpawnID() const {
  const Managers::INetworkManager* network = m_racer.Network();
  // The lower bound of 1 keeps the last slot's index from going negative when the network reports
  // no seats.
  const int slots = std::max(network ? network->MaxPlayerCount() : 6, 1);
  std::vector<bool> taken(static_cast<std::size_t>(slots), false);
  if (m_racer.m_shipManager) {
    for (const auto& ref : m_racer.m_shipManager->LoadedShips) {
      const NetworkedShip* ship = ref.Get();
      // A spawnID outside the range is ignored, since it would index past the vector.
      if (ship && ship->spawnID >= 0 && ship->spawnID < slots)
        taken[static_cast<std::size_t>(ship->spawnID)] = true;
    }
  }
  // With 6 slots and 0, 1 and 3 taken this returns 2; with 0 to 4 taken it falls through to 5
  // without looking at whether 5 is taken.
  for (int slot = 0; slot < slots - 1; ++slot)
    if (!taken[static_cast<std::size_t>(slot)]) return slot;
  // Every slot below the last is taken: later racers share the last one.
  return slots - 1;
}

void RacerBossDuties::SetSpawnPoint(int point) {
  m_racer.spawnID = point;
  // Set ahead of the early returns below, so LoadLevelUpdate stops asking for a slot even when the
  // state does not allow the ship to be placed yet.
  m_racer.HasSpawned = true;
  const Managers::ILevelManager* levels = m_racer.Levels();
  if (!levels || !levels->CurrentLevel() || !m_racer.m_stateManager || !m_racer.m_stateManager->InLobby())
    return;
  if (!m_racer.m_stateManager->InNotStartedState() && !m_racer.m_stateManager->InReadyState()) return;
  const SpawnPoint* spawn = m_racer.m_shipManager ? m_racer.m_shipManager->GetSpawnPoint(point) : nullptr;
  if (!spawn) return;
  Ship* ship = m_racer.shipControl.Get();
  if (ship) ship->SetDefaultValues(&spawn->transform());
  if (m_racer.IsBot) {
    if (ship) ship->m_pause = true;
    ShipFollowPath::EnableAI(m_racer.followPath.Get(), true, true);
  }
  // Sent after SetDefaultValues, so the message carries the pose at the spawn point. Without a
  // ship it falls back to the racer's own position and a heading of 0.
  if (m_racer.HasStateAuthority() && m_racer.IsNetworkObjectValid() && m_racer.IsSpawned())
    m_racer.Rpc_MoveShip(ship ? ship->m_state.pos : m_racer.transform().position(),
                         ship ? ship->m_state.rotation.y : 0.0f);
}

void RacerBossDuties::BeginStartCountdown(float countdown) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->SetMixerSnapshot(Managers::MixType::PreRace);
  if (m_racer.Boss) {
    if (Managers::INetworkManager* network = m_racer.Network())
      network->ChangeGameStatus(Managers::SESSION_STATUS::COUNTDOWN);
  }
  Platform::Realtime::NetworkRunner* runner = m_racer.IsSpawned() ? m_racer.Runner() : nullptr;
  // Sends a moment on the runner's clock, not a duration: at simulation time 120 a countdown of 5
  // goes out as 125, so the value does not depend on when the message arrives.
  if (runner && m_racer.NetworkBehaviour::HasStateAuthority())
    m_racer.Rpc_StartCountdown(runner->SimulationTime() + countdown);
}

// Clearing both the wait and the count lets a later level request go out at once with the full
// number of tries.
void RacerBossDuties::LevelAnswered() noexcept {
  m_waitingForLevel = 0.0f;
  m_levelRequestCount = 0;
}

// --- steps of the render callback and the frame -----------------------------------------------------

void RacerBossDuties::HasGameStartedUpdate() {
  if (!m_racer.Boss || !m_racer.NetworkBehaviour::HasStateAuthority() || !m_racer.m_stateManager ||
      !m_racer.m_stateManager->InPlayState())
    return;
  Managers::INetworkManager* network = m_racer.Network();
  if (!network) return;
  const Managers::SESSION_STATUS status = network->SessionStatus();
  // Leaves a running countdown alone, and keeps a session already marked as started from being
  // announced again on every call.
  if (status == Managers::SESSION_STATUS::STARTED || status == Managers::SESSION_STATUS::COUNTDOWN) return;
  m_racer.Rpc_ForceGameStatus();
  network->ChangeGameStatus(Managers::SESSION_STATUS::STARTED);
}

void RacerBossDuties::PlayerLeftUpdate() {
  const Platform::Realtime::NetworkRunner* runner = m_racer.Runner();
  // The old value is read before the flag is overwritten, so ship claims are processed only on the
  // change to boss, not on each call while the role is held. Without a runner the flag becomes
  // false.
  const bool wasBoss = m_racer.Boss;
  m_racer.Boss = runner && runner->IsSharedModeMasterClient();
  if (m_racer.Boss && !wasBoss) m_racer.ProcessShipClaims();
}

void RacerBossDuties::LoadLevelUpdate() {
  NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  if (!player) return;
  const float dt = Platform::Time::deltaTime();

  // This is the local player's flag, not this racer's: a bot handled here also waits for the
  // player's level.
  if (player->loadedTheLevel) {
    if (m_racer.HasSpawned || m_racer.localInSpectatorMode || m_racer.LevelIsFinished) return;
    // Spaces slot requests about a second apart. The timer is tested before it is reduced, so the
    // next request goes out on the call after it runs out.
    if (m_waitingForSpawnID > 0.0f) {
      m_waitingForSpawnID -= dt;
      return;
    }
    if (m_racer.Boss || player->Boss) {
      SetSpawnPoint(GetFreeSpawnID());
    } else {
      m_racer.Rpc_RequestSpawnPoint();
      m_waitingForSpawnID = 1.0f;
    }
    return;
  }

  if (m_racer.IsBot && !m_racer.BotHandover().claimThisShip()) return;
  if (player->Boss) {
    player->loadedTheLevel = true;
    Managers::ILevelManager* levels = m_racer.Levels();
    if (!levels) return;
    // A target already set wins; otherwise the network's chosen index is used, or 0 without a
    // network. An index outside the list leaves the target null.
    const LevelConfig* target = levels->TargetLevel();
    if (!target) {
      const Managers::INetworkManager* network = m_racer.Network();
      const int chosen = network ? network->ChosenLevel() : 0;
      const auto& list = levels->Levels();
      if (chosen >= 0 && chosen < static_cast<int>(list.size()))
        target = &list[static_cast<std::size_t>(chosen)];
    }
    levels->SetTargetLevel(target);
    return;
  }

  // Reduced first and tested again, so the request can go out in the same call in which the wait
  // ends.
  if (m_waitingForLevel > 0.0f) m_waitingForLevel -= dt;
  if (m_waitingForLevel > 0.0f) return;
  ++m_levelRequestCount;
  // The count was raised just before this test, so a limit of 3 would mean two requests, with the
  // third expiry leaving the session.
  if (m_levelRequestCount < m_maxLevelRequests) {
    m_waitingForLevel = NetworkedShip::waitForLevelDelay;
    m_racer.Rpc_RequestLevel();
  } else {
    m_racer.Leave(Managers::TimeoutReason::LevelFailedToLoad);
    // The long wait keeps Leave from being repeated on the following calls, as the count stays at
    // the limit until LevelAnswered resets it.
    m_waitingForLevel = 999.0f;
  }
}

// --- the racer's calls under their names ---

int NetworkedShip::GetFreeSpawnID() const { return m_boss->GetFreeSpawnID(); }
// Like its neighbours, this forwards straight through m_boss, which must exist before any of them
// is called.
void NetworkedShip::SetSpawnPoint(int point) { m_boss->SetSpawnPoint(point); }
void NetworkedShip::BeginStartCountdown(float countdown) { m_boss->BeginStartCountdown(countdown); }
int NetworkedShip::LevelRequestCount() const noexcept { return m_boss->LevelRequestCount(); }

}  // namespace SKV
