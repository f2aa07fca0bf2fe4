// The racer's thirty remote calls: the table every device dispatches from, and what each
// call does where it runs. A call is a peer's word: the session boss's calls are obeyed only
// from the boss's device, and every index in a call is checked before it is used.

#include "game/net/ship/RacerRemoteCalls.hpp"

#include <cmath>
#include <string>

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/states/race/SpectateState.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/net/ship/RacerBossDuties.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace SKV {

using Platform::Console;
using Platform::Vector3;
using Platform::Realtime::PlayerRef;

namespace {

// Looked up anew on each use and possibly null, so callers test the result before they use it.
Managers::IRaceManager* Races() {
  return GameManager::Get<Managers::IRaceManager>();
}

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The table is built on the first call and shared from then on. It binds the NetworkedShip
// forwarders at the end of the file to their ids, so a new call needs an id, an entry here and a
// forwarder.
const Platform::Realtime::RpcTable& RacerRemoteCalls::Table() {
  using Platform::Realtime::RpcTable;
  static const RpcTable table = RpcTable()
                                    .Add<&NetworkedShip::Rpc_MapVote>(kRpc_MapVote)
                                    .Add<&NetworkedShip::Rpc_ConfirmVote>(kRpc_ConfirmVote)
                                    .Add<&NetworkedShip::Rpc_MapVoteFinished>(kRpc_MapVoteFinished)
                                    .Add<&NetworkedShip::Rpc_InstantBoost>(kRpc_InstantBoost)
                                    .Add<&NetworkedShip::Rpc_CollidedWith>(kRpc_CollidedWith)
                                    .Add<&NetworkedShip::Rpc_ConfirmHit>(kRpc_ConfirmHit)
                                    .Add<&NetworkedShip::Rpc_StartCountdown>(kRpc_StartCountdown)
                                    .Add<&NetworkedShip::Rpc_GameStarted>(kRpc_GameStarted)
                                    .Add<&NetworkedShip::Rpc_ForceGameStatus>(kRpc_ForceGameStatus)
                                    .Add<&NetworkedShip::Rpc_SpectatorShip>(kRpc_SpectatorShip)
                                    .Add<&NetworkedShip::Rpc_LeaveSpectator>(kRpc_LeaveSpectator)
                                    .Add<&NetworkedShip::Rpc_UpdatePlacement>(kRpc_UpdatePlacement)
                                    .Add<&NetworkedShip::Rpc_GameRestart>(kRpc_GameRestart)
                                    .Add<&NetworkedShip::Rpc_RequestSpawnPoint>(kRpc_RequestSpawnPoint)
                                    .Add<&NetworkedShip::Rpc_SetSpawnPoint>(kRpc_SetSpawnPoint)
                                    .Add<&NetworkedShip::Rpc_TooManyPlayers>(kRpc_TooManyPlayers)
                                    .Add<&NetworkedShip::Rpc_ForceSpectate>(kRpc_ForceSpectate)
                                    .Add<&NetworkedShip::Rpc_RequestLevel>(kRpc_RequestLevel)
                                    .Add<&NetworkedShip::Rpc_CurrentLevel>(kRpc_CurrentLevel)
                                    .Add<&NetworkedShip::Rpc_MoveShip>(kRpc_MoveShip)
                                    .Add<&NetworkedShip::Rpc_UseBoostButton>(kRpc_UseBoostButton)
                                    .Add<&NetworkedShip::Rpc_NotUsedBoostButton>(kRpc_NotUsedBoostButton)
                                    .Add<&NetworkedShip::Rpc_SetState>(kRpc_SetState)
                                    .Add<&NetworkedShip::Rpc_Stun>(kRpc_Stun)
                                    .Add<&NetworkedShip::Rpc_SetGameCountdown>(kRpc_SetGameCountdown)
                                    .Add<&NetworkedShip::Rpc_LeaveWithParty>(kRpc_LeaveWithParty)
                                    .Add<&NetworkedShip::Rpc_ClaimingBot>(kRpc_ClaimingBot)
                                    .Add<&NetworkedShip::Rpc_JoinPartyLeader>(kRpc_JoinPartyLeader)
                                    .Add<&NetworkedShip::Rpc_SpectateEmote>(kRpc_SpectateEmote)
                                    .Add<&NetworkedShip::Rpc_GameEmote>(kRpc_GameEmote);
  return table;
}

// --- who sent it ---------------------------------------------------------------------------------

bool RacerRemoteCalls::CallFromBoss(const char* call) {
  // Without a runner nobody can be recognised as the boss, so the call is refused. The real-player
  // test comes before the comparison, so an empty source cannot match an empty master client.
  const Platform::Realtime::NetworkRunner* runner = m_racer.Runner();
  const PlayerRef source = m_racer.RpcSource();
  if (runner && source.IsRealPlayer() && source == runner->MasterClient()) return true;
  Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() + ": " + call + " from " +
                          source.ToString() + " ignored: only the session boss makes it",
                      &m_racer);
  return false;
}

// The owner is whoever holds state authority over this racer now, so the answer changes when
// authority moves. No runner is needed for this test.
bool RacerRemoteCalls::CallFromOwner(const char* call) {
  const PlayerRef source = m_racer.RpcSource();
  if (source.IsRealPlayer() && source == m_racer.StateAuthority()) return true;
  Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() + ": " + call + " from " +
                          source.ToString() + " ignored: only the racer's owner makes it",
                      &m_racer);
  return false;
}

bool RacerRemoteCalls::CallFromBossOrPartyMember(const char* call) {
  const Platform::Realtime::NetworkRunner* runner = m_racer.Runner();
  const PlayerRef source = m_racer.RpcSource();
  // The local player is accepted besides the boss, so a call this device makes itself passes
  // without a party lookup.
  if (runner && source.IsRealPlayer() &&
      (source == runner->MasterClient() || source == runner->LocalPlayer()))
    return true;
  // A party member is known by the user id its device started the session with, as the
  // session relays it; what a racer publishes about itself anyone can copy.
  const IPartySystem* party = GameManager::GetPartySystem();
  if (runner && party && party->IsInParty() && source.IsRealPlayer()) {
    const std::string& userId = runner->GetPlayerUserId(source);
    // An empty id means the session gave no user id for the sender. It is refused before the party
    // is asked, so it can't be matched to a member.
    if (!userId.empty() && party->IsPartyMember(userId)) return true;
  }
  Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() + ": " + call + " from " +
                          source.ToString() + " ignored: only the session boss or a party member makes it",
                      &m_racer);
  return false;
}

// Turns a level number from a peer into one that can index the level list, or -1. With 8 levels, 7
// is returned as it is and 8 gives -1 with a warning, while -1 passes quietly as "no level".
// Without a level manager the count is 0, so no level number is accepted.
int RacerRemoteCalls::PeerLevelId(const char* call, int levelID) {
  const Managers::ILevelManager* levels = m_racer.Levels();
  const int count = levels ? static_cast<int>(levels->Levels().size()) : 0;
  if (levelID == -1 || (levelID >= 0 && levelID < count)) return levelID;
  Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() + ": " + call + " names level " +
                          std::to_string(levelID) + ", which is not in the level list",
                      &m_racer);
  return -1;
}

// --- map vote ------------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_MapVote(int trackID) {
  // InvokeRpc comes first in the calls of this class. It gets the id and the untouched arguments,
  // and the rest of the body runs only where it returns true. The sender and value checks
  // therefore stand after it, on the device that acts on the call.
  if (!m_racer.InvokeRpc(kRpc_MapVote, trackID)) return;
  const NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  // A vote is answered only on the device whose player ship is the boss, and only while the voting
  // racer is in LevelComplete. The confirmation then comes from the boss, as Rpc_ConfirmVote
  // demands.
  if (!player || !player->Boss || m_racer.state != EGameplayState::LevelComplete) return;
  if (PeerLevelId("Rpc_MapVote", trackID) < 0) return;
  m_racer.Rpc_ConfirmVote(trackID);
}

void RacerRemoteCalls::Rpc_ConfirmVote(int trackID) {
  if (!m_racer.InvokeRpc(kRpc_ConfirmVote, trackID)) return;
  if (!CallFromBoss("Rpc_ConfirmVote") || PeerLevelId("Rpc_ConfirmVote", trackID) < 0) return;
  // The vote is stored before the event is raised, so a listener that reads MapVote finds the new
  // value.
  m_racer.MapVote = trackID;
  m_racer.OnVoted.Invoke(&m_racer, trackID);
}

// Only announces the chosen track to the listeners; the racers' own MapVote values stay as they
// are.
void RacerRemoteCalls::Rpc_MapVoteFinished(int trackID) {
  if (!m_racer.InvokeRpc(kRpc_MapVoteFinished, trackID)) return;
  if (!CallFromBoss("Rpc_MapVoteFinished") || PeerLevelId("Rpc_MapVoteFinished", trackID) < 0) return;
  m_racer.OnClosedVoting.Invoke(trackID);
}

// --- collisions and boosts -------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_InstantBoost() {
  if (!m_racer.InvokeRpc(kRpc_InstantBoost)) return;
  const Ship* ship = m_racer.shipControl.Get();
  const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr;
  // The call shows the pad's particles and changes nothing in the ship's motion. The pad is the
  // one this device's copy of the ship is linked to, and any missing link in the chain ends the
  // call quietly.
  if (BoostZone_InstantBoost* pad = zone ? zone->InstantBoostZone.Get() : nullptr) pad->PlayParticles();
}

void RacerRemoteCalls::Rpc_CollidedWith(int shipID, Vector3 myPos, Vector3 hitPos, Vector3 myvel,
                                        Vector3 hitvel, int type) {
  if (!m_racer.InvokeRpc(kRpc_CollidedWith, shipID, myPos, hitPos, myvel, hitvel, type)) return;
  // This racer is the ship that was hit and shipID is the hitter. A ship can't hit itself, so its
  // own id gets no confirmation.
  if (shipID != m_racer.networkID) m_racer.Rpc_ConfirmHit(shipID);
}

// Ends the locally predicted path of the hit ship. Once the flag is cleared,
// ReceivedClientInterpolationData hands over the owner's sets again. Devices that don't own the
// hitter leave their flag alone.
void RacerRemoteCalls::Rpc_ConfirmHit(int shipID) {
  if (!m_racer.InvokeRpc(kRpc_ConfirmHit, shipID)) return;
  // The device that reported the hit owns the hitter: its player's ship or one of its bots.
  const NetworkedShip* hitter =
      m_racer.m_shipManager ? m_racer.m_shipManager->GetShipWithID(shipID) : nullptr;
  if (hitter && hitter != &m_racer && hitter->HasStateAuthority())
    m_racer.PredictedPoints().useLocalCollisionPoints = false;
}

void RacerRemoteCalls::Rpc_UseBoostButton() {
  if (!m_racer.InvokeRpc(kRpc_UseBoostButton)) return;
  // Only the owner writes the block; its value reaches the others.
  if (m_racer.NetworkBehaviour::HasStateAuthority()) m_racer.SetHasBoosted(true);
}

void RacerRemoteCalls::Rpc_NotUsedBoostButton() {
  if (!m_racer.InvokeRpc(kRpc_NotUsedBoostButton)) return;
  // The same owner-only rule as for Rpc_UseBoostButton: a remote copy leaves the flag to the
  // owner's block.
  if (m_racer.NetworkBehaviour::HasStateAuthority()) m_racer.SetHasBoosted(false);
}

void RacerRemoteCalls::Rpc_Stun(Vector3 linearVelocity, float angularVelocity, float duration) {
  if (!m_racer.InvokeRpc(kRpc_Stun, linearVelocity, angularVelocity, duration)) return;
  if (!CallFromBoss("Rpc_Stun")) return;
  // A NaN or infinity would spread through every later sum of the ship's motion, so one such value
  // drops the whole stun.
  if (!Finite(linearVelocity) || !std::isfinite(angularVelocity) || !std::isfinite(duration)) {
    Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() +
                            ": Rpc_Stun with a value that is no number ignored",
                        &m_racer);
    return;
  }
  m_racer.Stunned(linearVelocity, angularVelocity, duration);
}

// --- the race's start and end ------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_StartCountdown(float endtime) {
  // endtime is a moment on the shared simulation clock, not a duration, so every device counts
  // down to the same instant whenever the call reaches it.
  if (!m_racer.InvokeRpc(kRpc_StartCountdown, endtime)) return;
  if (!CallFromBoss("Rpc_StartCountdown")) return;
  if (!std::isfinite(endtime)) {
    Console::LogWarning(
        "[NetworkedShip] " + m_racer.gameObject().GetName() + ": Rpc_StartCountdown without a time ignored",
        &m_racer);
    return;
  }
  if (m_racer.m_shipManager) {
    for (const auto& ref : m_racer.m_shipManager->LoadedShips) {
      NetworkedShip* ship = ref.Get();
      // The start time only moves later, and only for ships this device owns, which can include
      // bots. A ship at 40 takes 43, and a later call with 41 leaves it at 43.
      if (ship && ship->HasStateAuthority() && ship->raceStartTime < endtime) ship->raceStartTime = endtime;
    }
  }
  // The race manager wants the seconds left, not the moment: an endtime of 43 at clock 38.5 gives
  // 4.5.
  if (Managers::IRaceManager* races = Races()) races->PlayerReadyUp(endtime - m_racer.SimulationTime());
}

void RacerRemoteCalls::Rpc_GameStarted() {
  // Only the boss's start goes to the others; another device's countdown starts only itself.
  const bool bossDevice = m_racer.Runner() && m_racer.Runner()->IsSharedModeMasterClient();
  // A call made here on a device that isn't the boss's stops in this branch and never reaches
  // InvokeRpc. It starts only a racer owned here, and only out of the ready state.
  if (!m_racer.IsReceivingRpc() && !bossDevice) {
    if (m_racer.NetworkBehaviour::HasStateAuthority() && m_racer.m_stateManager &&
        m_racer.m_stateManager->InReadyState())
      m_racer.m_stateManager->ChangeState(EGameplayState::Play);
    return;
  }
  if (!m_racer.InvokeRpc(kRpc_GameStarted)) return;
  // The sender has to be both the boss and this racer's owner, so the start counts only when the
  // boss makes it on a racer of its own.
  if (!CallFromBoss("Rpc_GameStarted") || !CallFromOwner("Rpc_GameStarted") || !m_racer.m_stateManager)
    return;
  if (m_racer.m_stateManager->InReadyState()) {
    // The session status is changed on one device only, the one that owns the boss's racer. The
    // others just change their own game state.
    if (m_racer.Boss && m_racer.NetworkBehaviour::HasStateAuthority()) {
      if (Managers::INetworkManager* network = m_racer.Network())
        network->ChangeGameStatus(Managers::SESSION_STATUS::STARTED);
    }
    m_racer.m_stateManager->ChangeState(EGameplayState::Play);
  } else if (m_racer.m_stateManager->IsInState(EGameplayState::Spectate)) {
    m_racer.m_stateManager->GameplayMainState().Spectate().OnMatchStart();
  }
}

void RacerRemoteCalls::Rpc_ForceGameStatus() {
  if (!m_racer.InvokeRpc(kRpc_ForceGameStatus)) return;
  if (!CallFromBoss("Rpc_ForceGameStatus")) return;
  // Passes only where the boss's racer is owned, so the status is written once. Unlike
  // Rpc_GameStarted, it leaves the game state alone.
  if (!m_racer.Boss || !m_racer.NetworkBehaviour::HasStateAuthority()) return;
  if (Managers::INetworkManager* network = m_racer.Network())
    network->ChangeGameStatus(Managers::SESSION_STATUS::STARTED);
}

void RacerRemoteCalls::Rpc_SetGameCountdown(float countdown) {
  if (!m_racer.InvokeRpc(kRpc_SetGameCountdown, countdown)) return;
  if (!CallFromBoss("Rpc_SetGameCountdown")) return;
  if (!std::isfinite(countdown)) {
    Console::LogWarning(
        "[NetworkedShip] " + m_racer.gameObject().GetName() + ": Rpc_SetGameCountdown without a time ignored",
        &m_racer);
    return;
  }
  if (Managers::IRaceManager* races = Races()) {
    // The countdown is begun before the timer is set, so the boss's value is the last one written.
    races->BeginGameEndCountdown();
    races->SetEndGameTimer(countdown);
  }
}

// --- level and slots -----------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_RequestLevel() {
  if (!m_racer.InvokeRpc(kRpc_RequestLevel)) return;
  const NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  Managers::ILevelManager* levels = m_racer.Levels();
  // Only the boss's device answers; on the others the request ends here.
  if (!player || !player->Boss || !levels) return;
  // A loaded level takes precedence over a target level, since it is the one being played.
  if (const LevelConfig* loaded = levels->CurrentLevel()) {
    m_racer.Rpc_CurrentLevel(levels->GetLevelId(loaded));
    return;
  }
  // The target is read before the answer goes out, because Rpc_CurrentLevel can set a target
  // itself if it runs here. Setting the same pointer afterwards makes it the last one written.
  const LevelConfig* target = levels->TargetLevel();
  m_racer.Rpc_CurrentLevel(levels->GetLevelId(target));
  levels->SetTargetLevel(target);
}

void RacerRemoteCalls::Rpc_CurrentLevel(int levelID) {
  if (!m_racer.InvokeRpc(kRpc_CurrentLevel, levelID)) return;
  if (!CallFromBoss("Rpc_CurrentLevel")) return;
  const int level = PeerLevelId("Rpc_CurrentLevel", levelID);
  // Done before the level test, so the finished flag follows the block even when the answer names
  // no level.
  if (Ship* ship = m_racer.shipControl.Get()) ship->HasFinishedLevel = m_racer.NET_Finished();
  // An answer without a level is no answer: the requests and their limit go on.
  if (level < 0) return;
  m_racer.BossDuties().LevelAnswered();
  m_racer.loadedTheLevel = true;
  // The index needs no further check: PeerLevelId tested it against this same list, and without a
  // level manager it would have returned -1.
  if (Managers::ILevelManager* levels = m_racer.Levels())
    levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(level)]);
}

void RacerRemoteCalls::Rpc_RequestSpawnPoint() {
  if (!m_racer.InvokeRpc(kRpc_RequestSpawnPoint)) return;
  const NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  if (!player || !player->Boss || !m_racer.m_shipManager) return;
  // While any spawned ship is in its final countdown the request gets no answer at all, so nobody
  // receives a slot that late.
  for (const auto& ref : m_racer.m_shipManager->LoadedShips) {
    const NetworkedShip* ship = ref.Get();
    if (ship && ship->IsSpawned() && ship->NET_DoingFinalCountdown()) return;
  }
  // Recorded at once, so a second request in the same frame finds the slot taken.
  if (m_racer.spawnID < 0) m_racer.spawnID = m_racer.GetFreeSpawnID();
  m_racer.Rpc_SetSpawnPoint(m_racer.spawnID);
}

void RacerRemoteCalls::Rpc_SetSpawnPoint(int point) {
  if (!m_racer.InvokeRpc(kRpc_SetSpawnPoint, point)) return;
  if (!CallFromBoss("Rpc_SetSpawnPoint")) return;
  const Managers::INetworkManager* network = m_racer.Network();
  // Valid slots run from 0 to one below the player limit, and 6 stands in when there is no network
  // manager. With 6 slots, 5 is accepted and 6 refused.
  const int slots = network ? network->MaxPlayerCount() : 6;
  if (point < 0 || point >= slots) {
    Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() +
                            ": Rpc_SetSpawnPoint names slot " + std::to_string(point) + " of " +
                            std::to_string(slots) + ": ignored",
                        &m_racer);
    return;
  }
  m_racer.SetSpawnPoint(point);
}

// --- who may race ------------------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_TooManyPlayers() {
  if (!m_racer.InvokeRpc(kRpc_TooManyPlayers)) return;
  if (!CallFromBoss("Rpc_TooManyPlayers")) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  // A player alone, or the only member of a party, is sent to look for a new session. A party of
  // two or more stays together, so its member goes on to spectate instead.
  if (!party || !party->IsInParty() || party->GetPartyMemberCount() <= 1) {
    if (Managers::INetworkManager* network = m_racer.Network())
      network->EnterMatchmaking(Managers::CONNECT::NEW);
    return;
  }
  if (!m_racer.m_stateManager) return;
  // Before the race states are running there is nothing to switch to, so the full lobby is only
  // noted in JoinedFullLobby.
  if (m_racer.m_stateManager->InNotStartedState() ||
      m_racer.m_stateManager->CurrentMainState() == MainState::MatchMaking) {
    m_racer.JoinedFullLobby = true;
    return;
  }
  if (!m_racer.m_stateManager->InSpectateState())
    m_racer.m_stateManager->ChangeState(EGameplayState::Spectate);
}

void RacerRemoteCalls::Rpc_ForceSpectate() {
  if (!m_racer.InvokeRpc(kRpc_ForceSpectate)) return;
  if (!CallFromBoss("Rpc_ForceSpectate") || !m_racer.m_stateManager) return;
  const Managers::ILevelManager* levels = m_racer.Levels();
  const bool levelLoaded = levels && levels->CurrentLevel();
  // Differs from Rpc_TooManyPlayers in one case: a racer that hasn't started but has its level
  // loaded goes to spectate at once. During matchmaking the wish is still only noted.
  if ((m_racer.m_stateManager->InNotStartedState() && !levelLoaded) ||
      m_racer.m_stateManager->CurrentMainState() == MainState::MatchMaking) {
    m_racer.JoinedFullLobby = true;
    return;
  }
  if (!m_racer.m_stateManager->InSpectateState())
    m_racer.m_stateManager->ChangeState(EGameplayState::Spectate);
}

// --- restart
// ---------------------------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_GameRestart(bool isNewTrack, int trackID) {
  if (!m_racer.InvokeRpc(kRpc_GameRestart, isNewTrack, trackID)) return;
  if (!CallFromBoss("Rpc_GameRestart")) return;
  // A player who chose to leave after the level goes now, and none of the reset below is done for
  // them.
  if (m_racer.LeaveAfterLevelComplete) {
    if (Managers::IRaceManager* races = Races()) races->LeaveGame(true);
    return;
  }
  if (m_racer.m_shipManager) {
    // Tells the device that owns this racer from the rest. It resets the ships it owns completely
    // and turns collision on for all loaded ships; the others turn it on for bots only.
    const bool bossDevice = m_racer.NetworkBehaviour::HasStateAuthority();
    for (const auto& ref : m_racer.m_shipManager->LoadedShips) {
      NetworkedShip* ship = ref.Get();
      if (!ship) continue;
      Ship* simulation = ship->shipControl.Get();
      if (bossDevice) {
        if (simulation) simulation->shipCollision = true;
        // Spawn state and slot belong to a ship's owner, so ships owned elsewhere are passed over
        // after their collision is back on.
        if (!ship->HasStateAuthority()) continue;
        ship->HasSpawned = false;
        ship->spawnID = -1;
        if (BoostAbility_PlayerAssist* boost = ship->BoostAbility.Get()) boost->SetBoostActive(false);
      } else if (ship->IsBot && simulation) {
        simulation->shipCollision = true;
      }
    }
    // Comes after the loop, which sets the spawnID of owned ships to -1 and would wipe a slot
    // given earlier.
    if (bossDevice) m_racer.SetSpawnPoint(0);
  }
  if (Platform::GameObject* visuals = m_racer.shipVisuals.Get()) visuals->SetActive(false);
  m_racer.visualsEnabled = false;
  // Only the ready and spectate states are sent back to NotStarted from here; in any other state
  // the restart leaves the state machine as it is.
  if (m_racer.m_stateManager &&
      (m_racer.m_stateManager->InReadyState() || m_racer.m_stateManager->InSpectateState()))
    m_racer.m_stateManager->ChangeState(EGameplayState::NotStarted);
  const NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  // A player who is changing session keeps the target level, since the new track belongs to the
  // session being left. The track number is looked up only for a new track, and an unknown one
  // also leaves the target unchanged.
  if (isNewTrack && !(player && player->ChangingSession)) {
    const int level = PeerLevelId("Rpc_GameRestart", trackID);
    Managers::ILevelManager* levels = m_racer.Levels();
    if (level >= 0 && levels) levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(level)]);
  }
}

// --- bots and parties
// ------------------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_ClaimingBot(int botID) {
  if (!m_racer.InvokeRpc(kRpc_ClaimingBot, botID)) return;
  if (!m_racer.m_shipManager) return;
  for (const auto& ref : m_racer.m_shipManager->BotShips)
    if (NetworkedShip* bot = ref.Get(); bot && bot->networkID == botID) bot->checkNetworkDelayTimer = 0.0f;
}

void RacerRemoteCalls::Rpc_JoinPartyLeader() {
  if (!m_racer.InvokeRpc(kRpc_JoinPartyLeader)) return;
  if (!CallFromBossOrPartyMember("Rpc_JoinPartyLeader")) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  // Even a call from the boss has no effect on a device that is in no party. On the player's ship
  // this flag makes Rpc_GameRestart skip the new track.
  if (party && party->IsInParty()) m_racer.ChangingSession = true;
}

void RacerRemoteCalls::Rpc_LeaveWithParty(std::string partyId) {
  if (!m_racer.InvokeRpc(kRpc_LeaveWithParty, partyId)) return;
  if (!CallFromBossOrPartyMember("Rpc_LeaveWithParty")) return;
  // partyId is copied into the call and used again here, so it must not be moved from in the
  // InvokeRpc line.
  m_racer.LeaveWithParty(partyId);
}

// --- the racer's state ------------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_SetState(int value) {
  if (!m_racer.InvokeRpc(kRpc_SetState, value)) return;
  const auto received = static_cast<EGameplayState>(value);
  // The state travels as a plain int, so a number with no matching enumerator is dropped before it
  // can be stored.
  if (!Platform::EnumIsDefined(received)) {
    Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() +
                            ": ignored the unknown game-play state " + std::to_string(value),
                        &m_racer);
    return;
  }
  // Writes only the racer's own state field, which Rpc_MapVote and the interpolation test. The
  // state manager isn't told.
  m_racer.state = received;
}

// --- spectating, teleport and emotes
// ---------------------------------------------------------------------------

void RacerRemoteCalls::Rpc_SpectatorShip() {
  if (!m_racer.InvokeRpc(kRpc_SpectatorShip)) return;
  m_racer.SpectatorShip();
}

void RacerRemoteCalls::Rpc_LeaveSpectator() {
  if (!m_racer.InvokeRpc(kRpc_LeaveSpectator)) return;
  m_racer.LeaveSpectator();
}

void RacerRemoteCalls::Rpc_UpdatePlacement() {
  if (!m_racer.InvokeRpc(kRpc_UpdatePlacement)) return;
  m_racer.UpdatePlacement();
}

void RacerRemoteCalls::Rpc_MoveShip(Vector3 pos, float rot) {
  if (!m_racer.InvokeRpc(kRpc_MoveShip, pos, rot)) return;
  // A place or heading that isn't finite is refused before the move, so the ship stays where it
  // is.
  if (!Finite(pos) || !std::isfinite(rot)) {
    Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() +
                            ": Rpc_MoveShip to a place that is no number ignored",
                        &m_racer);
    return;
  }
  m_racer.MoveShip(pos, rot);
}

void RacerRemoteCalls::Rpc_SpectateEmote(int emote) {
  if (!m_racer.InvokeRpc(kRpc_SpectateEmote, emote)) return;
  // Both emote calls post to the same feed with this racer as the sender; they differ only in the
  // display that follows.
  m_racer.EmoteFeed(emote, &m_racer);
  m_racer.ShowSpectateEmote(emote);
}

void RacerRemoteCalls::Rpc_GameEmote(int emote) {
  if (!m_racer.InvokeRpc(kRpc_GameEmote, emote)) return;
  m_racer.EmoteFeed(emote, &m_racer);
  m_racer.ShowGameEmote(emote);
}

// --- the racer's calls under their names ---

void NetworkedShip::Rpc_MapVote(int trackID) { m_calls->Rpc_MapVote(trackID); }
// The table and the code both enter through these forwarders. A body above that makes another
// call, such as Rpc_ConfirmVote, does so through m_racer, so it passes InvokeRpc again.
void NetworkedShip::Rpc_ConfirmVote(int trackID) { m_calls->Rpc_ConfirmVote(trackID); }
void NetworkedShip::Rpc_MapVoteFinished(int trackID) { m_calls->Rpc_MapVoteFinished(trackID); }
void NetworkedShip::Rpc_InstantBoost() { m_calls->Rpc_InstantBoost(); }
void NetworkedShip::Rpc_CollidedWith(int shipID, Platform::Vector3 myPos, Platform::Vector3 hitPos,
                                     Platform::Vector3 myvel, Platform::Vector3 hitvel, int type) {
  m_calls->Rpc_CollidedWith(shipID, myPos, hitPos, myvel, hitvel, type);
}
void NetworkedShip::Rpc_ConfirmHit(int shipID) { m_calls->Rpc_ConfirmHit(shipID); }
void NetworkedShip::Rpc_StartCountdown(float endtime) { m_calls->Rpc_StartCountdown(endtime); }
void NetworkedShip::Rpc_GameStarted() { m_calls->Rpc_GameStarted(); }
void NetworkedShip::Rpc_ForceGameStatus() { m_calls->Rpc_ForceGameStatus(); }
void NetworkedShip::Rpc_SpectatorShip() { m_calls->Rpc_SpectatorShip(); }
void NetworkedShip::Rpc_LeaveSpectator() { m_calls->Rpc_LeaveSpectator(); }
void NetworkedShip::Rpc_UpdatePlacement() { m_calls->Rpc_UpdatePlacement(); }
void NetworkedShip::Rpc_GameRestart(bool isNewTrack, int trackID) {
  m_calls->Rpc_GameRestart(isNewTrack, trackID);
}
void NetworkedShip::Rpc_RequestSpawnPoint() { m_calls->Rpc_RequestSpawnPoint(); }
void NetworkedShip::Rpc_SetSpawnPoint(int point) { m_calls->Rpc_SetSpawnPoint(point); }
void NetworkedShip::Rpc_TooManyPlayers() { m_calls->Rpc_TooManyPlayers(); }
void NetworkedShip::Rpc_ForceSpectate() { m_calls->Rpc_ForceSpectate(); }
void NetworkedShip::Rpc_RequestLevel() { m_calls->Rpc_RequestLevel(); }
void NetworkedShip::Rpc_CurrentLevel(int levelID) { m_calls->Rpc_CurrentLevel(levelID); }
void NetworkedShip::Rpc_MoveShip(Platform::Vector3 pos, float rot) { m_calls->Rpc_MoveShip(pos, rot); }
void NetworkedShip::Rpc_UseBoostButton() { m_calls->Rpc_UseBoostButton(); }
void NetworkedShip::Rpc_NotUsedBoostButton() { m_calls->Rpc_NotUsedBoostButton(); }
void NetworkedShip::Rpc_SetState(int state) { m_calls->Rpc_SetState(state); }
void NetworkedShip::Rpc_Stun(Platform::Vector3 linearVelocity, float angularVelocity, float duration) {
  m_calls->Rpc_Stun(linearVelocity, angularVelocity, duration);
}
void NetworkedShip::Rpc_SetGameCountdown(float countdown) { m_calls->Rpc_SetGameCountdown(countdown); }
void NetworkedShip::Rpc_LeaveWithParty(std::string partyId) {
  // The string was taken by value and isn't needed here any more, so it is moved on instead of
  // copied again.
  m_calls->Rpc_LeaveWithParty(std::move(partyId));
}
void NetworkedShip::Rpc_ClaimingBot(int botID) { m_calls->Rpc_ClaimingBot(botID); }
void NetworkedShip::Rpc_JoinPartyLeader() { m_calls->Rpc_JoinPartyLeader(); }
void NetworkedShip::Rpc_SpectateEmote(int emote) { m_calls->Rpc_SpectateEmote(emote); }
void NetworkedShip::Rpc_GameEmote(int emote) { m_calls->Rpc_GameEmote(emote); }

}  // namespace SKV
