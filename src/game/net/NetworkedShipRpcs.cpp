// The racer's thirty remote calls: the table every device dispatches from, and what each
// call does where it runs. A call is a peer's word: the session boss's calls are obeyed only
// from the boss's device, and every index in a call is checked before it is used.

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/track/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

using Platform::Console;
using Platform::Vector3;
using Platform::Realtime::PlayerRef;

namespace {

// Looked up at each use and null when there is no race manager, so each caller tests the result
// before using it.
Managers::IRaceManager* Races() {
  return GameManager::Get<Managers::IRaceManager>();
}

// One NaN or infinite component is enough to refuse the whole vector.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Pairs each remote call's id with the method that runs it. A new call needs its own line here as
// well as its id, or a receiving device finds no method under that id.
const Platform::Realtime::RpcTable* NetworkedShip::Rpcs() const {
  using Platform::Realtime::RpcTable;
  // Built on the first call and then shared by all racers, so the returned pointer stays valid and
  // nobody has to free it.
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
  return &table;
}

// --- who sent it ---------------------------------------------------------------------------------

bool NetworkedShip::CallFromBoss(const char* call) {
  const Platform::Realtime::NetworkRunner* runner = Runner();
  const PlayerRef source = RpcSource();
  if (runner && source.IsRealPlayer() && source == runner->MasterClient()) return true;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + call + " from " + source.ToString() +
                          " ignored: only the session boss makes it",
                      this);
  return false;
}

// Compares the sender with the state authority of this very racer, so the same device passes for
// its own racers and fails for the others.
bool NetworkedShip::CallFromOwner(const char* call) {
  const PlayerRef source = RpcSource();
  if (source.IsRealPlayer() && source == StateAuthority()) return true;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + call + " from " + source.ToString() +
                          " ignored: only the racer's owner makes it",
                      this);
  return false;
}

bool NetworkedShip::CallFromBossOrPartyMember(const char* call) {
  const Platform::Realtime::NetworkRunner* runner = Runner();
  const PlayerRef source = RpcSource();
  // The local player passes too, so a call made on this device is accepted here without any party
  // lookup.
  if (runner && source.IsRealPlayer() && (source == runner->MasterClient() || source == runner->LocalPlayer()))
    return true;
  // A party member is known by the user id its device started the session with, as the
  // session relays it; what a racer publishes about itself anyone can copy.
  const IPartySystem* party = GameManager::GetPartySystem();
  if (runner && party && party->IsInParty() && source.IsRealPlayer()) {
    const std::string& userId = runner->GetPlayerUserId(source);
    // An empty id identifies nobody, so it is turned away before the party is asked about it.
    if (!userId.empty() && party->IsPartyMember(userId)) return true;
  }
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + call + " from " + source.ToString() +
                          " ignored: only the session boss or a party member makes it",
                      this);
  return false;
}

// Turns a level id from a peer into one that can index the level list, or -1. With five levels, 0
// to 4 come back unchanged, while 5 or -2 is logged and becomes -1. An incoming -1 means "no
// level" and passes without a warning, so callers test for a negative result. Without a level
// manager the count is 0 and every id ends as -1.
int NetworkedShip::PeerLevelId(const char* call, int levelID) {
  const Managers::ILevelManager* levels = Levels();
  const int count = levels ? static_cast<int>(levels->Levels().size()) : 0;
  if (levelID == -1 || (levelID >= 0 && levelID < count)) return levelID;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + call + " names level " +
                          std::to_string(levelID) + ", which is not in the level list",
                      this);
  return -1;
}

// --- map vote ------------------------------------------------------------------------------------

void NetworkedShip::Rpc_MapVote(int trackID) {
  // InvokeRpc takes the call's id and the same arguments, and the rest of the body runs only where
  // it returns true. The id has to be the one that Rpcs() pairs with this method.
  if (!InvokeRpc(kRpc_MapVote, trackID)) return;
  const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  // Only the device whose own player is the boss answers a vote, and only while the level is
  // complete; on other devices the vote ends here.
  if (!player || !player->Boss || state != EGameplayState::LevelComplete) return;
  if (PeerLevelId("Rpc_MapVote", trackID) < 0) return;
  // The vote counts only through this second call, which comes from the boss's device and
  // therefore passes the sender check in Rpc_ConfirmVote.
  Rpc_ConfirmVote(trackID);
}

void NetworkedShip::Rpc_ConfirmVote(int trackID) {
  if (!InvokeRpc(kRpc_ConfirmVote, trackID)) return;
  if (!CallFromBoss("Rpc_ConfirmVote") || PeerLevelId("Rpc_ConfirmVote", trackID) < 0) return;
  // Stored before the event fires, so a listener that reads MapVote already sees the new track.
  MapVote = trackID;
  OnVoted.Invoke(this, trackID);
}

void NetworkedShip::Rpc_MapVoteFinished(int trackID) {
  if (!InvokeRpc(kRpc_MapVoteFinished, trackID)) return;
  if (!CallFromBoss("Rpc_MapVoteFinished") || PeerLevelId("Rpc_MapVoteFinished", trackID) < 0) return;
  // The track goes to the listeners alone; MapVote keeps the racer's own vote.
  OnClosedVoting.Invoke(trackID);
}

// --- collisions and boosts -------------------------------------------------------------------------

void NetworkedShip::Rpc_InstantBoost() {
  if (!InvokeRpc(kRpc_InstantBoost)) return;
  const Ship* ship = shipControl.Get();
  const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr;
  // Ship, zone collision and pad may each be missing, for example when this device does not have
  // the ship on a pad; then no particles play.
  if (BoostZone_InstantBoost* pad = zone ? zone->InstantBoostZone.Get() : nullptr) pad->PlayParticles();
}

void NetworkedShip::Rpc_CollidedWith(int shipID, Vector3 myPos, Vector3 hitPos, Vector3 myvel, Vector3 hitvel,
                                     int type) {
  if (!InvokeRpc(kRpc_CollidedWith, shipID, myPos, hitPos, myvel, hitvel, type)) return;
  // HitShip makes this call on the ship that was hit and passes the hitter's networkID, so shipID
  // names the hitter. The confirmation goes out on the same hit ship. A ship named as its own
  // hitter gets none.
  if (shipID != networkID) Rpc_ConfirmHit(shipID);
}

void NetworkedShip::Rpc_ConfirmHit(int shipID) {
  if (!InvokeRpc(kRpc_ConfirmHit, shipID)) return;
  // The device that reported the hit owns the hitter: its player's ship or one of its bots.
  const NetworkedShip* hitter = m_shipManager ? m_shipManager->GetShipWithID(shipID) : nullptr;
  // The confirmation concerns only the device that has authority over the hitter. Elsewhere, or
  // when the id matches no ship or this one, the flag stays as it is.
  if (hitter && hitter != this && hitter->HasStateAuthority()) useLocalCollisionPoints = false;
}

void NetworkedShip::Rpc_UseBoostButton() {
  if (!InvokeRpc(kRpc_UseBoostButton)) return;
  // Only the owner writes the block; its value reaches the others.
  if (NetworkBehaviour::HasStateAuthority()) SetHasBoosted(true);
}

void NetworkedShip::Rpc_NotUsedBoostButton() {
  if (!InvokeRpc(kRpc_NotUsedBoostButton)) return;
  // The same owner rule as in Rpc_UseBoostButton. The qualified name picks NetworkBehaviour's own
  // version of the authority check.
  if (NetworkBehaviour::HasStateAuthority()) SetHasBoosted(false);
}

void NetworkedShip::Rpc_Stun(Vector3 linearVelocity, float angularVelocity, float duration) {
  if (!InvokeRpc(kRpc_Stun, linearVelocity, angularVelocity, duration)) return;
  if (!CallFromBoss("Rpc_Stun")) return;
  // NaN and infinity spread through all arithmetic done with them, so a single bad value drops the
  // whole stun before Stunned sees any of it.
  if (!Finite(linearVelocity) || !std::isfinite(angularVelocity) || !std::isfinite(duration)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": Rpc_Stun with a value that is no number ignored",
                        this);
    return;
  }
  Stunned(linearVelocity, angularVelocity, duration);
}

// --- the race's start and end ------------------------------------------------------------------------

void NetworkedShip::Rpc_StartCountdown(float endtime) {
  if (!InvokeRpc(kRpc_StartCountdown, endtime)) return;
  if (!CallFromBoss("Rpc_StartCountdown")) return;
  // An infinite time would pass the "later than" test below and then could not be replaced by any
  // finite start time.
  if (!std::isfinite(endtime)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": Rpc_StartCountdown without a time ignored",
                        this);
    return;
  }
  if (m_shipManager) {
    for (const auto& ref : m_shipManager->LoadedShips) {
      NetworkedShip* ship = ref.Get();
      // Each device updates only the ships it has authority over, and the start time can only move
      // later: with 30 stored, a call with 25 changes nothing and one with 32 stores 32. A
      // repeated call is therefore harmless.
      if (ship && ship->HasStateAuthority() && ship->raceStartTime < endtime) ship->raceStartTime = endtime;
    }
  }
  // endtime is a point on the simulation clock, while the race manager gets what is left of it.
  // With endtime 42 and a clock at 39.5 it gets 2.5, so a device that hears the call later counts
  // down for less time and ends at the same moment.
  if (Managers::IRaceManager* races = Races()) races->PlayerReadyUp(endtime - SimulationTime());
}

void NetworkedShip::Rpc_GameStarted() {
  // Only the boss's start goes to the others; another device's countdown starts only itself.
  const bool bossDevice = Runner() && Runner()->IsSharedModeMasterClient();
  // A countdown that ends on a device other than the boss's takes this branch: nothing is sent,
  // and the state changes only if this device owns the racer and is still in the ready state. A
  // received call, or one made on the boss's device, goes on below.
  if (!IsReceivingRpc() && !bossDevice) {
    if (NetworkBehaviour::HasStateAuthority() && m_stateManager && m_stateManager->InReadyState())
      m_stateManager->ChangeState(EGameplayState::Play);
    return;
  }
  if (!InvokeRpc(kRpc_GameStarted)) return;
  // Both checks must pass, so the start counts only when the boss makes it on a racer of its own.
  // The boss's call on someone else's racer is refused.
  if (!CallFromBoss("Rpc_GameStarted") || !CallFromOwner("Rpc_GameStarted") || !m_stateManager) return;
  // A start that arrives in any other state is dropped, so a device that is already racing or
  // spectating is not pulled into Play.
  if (m_stateManager->InReadyState()) {
    // Only the device that owns the boss's racer publishes the session status, and it does so
    // before its own state changes.
    if (Boss && NetworkBehaviour::HasStateAuthority()) {
      if (Managers::INetworkManager* network = Network()) network->ChangeGameStatus(Managers::SESSION_STATUS::STARTED);
    }
    m_stateManager->ChangeState(EGameplayState::Play);
  }
}

void NetworkedShip::Rpc_ForceGameStatus() {
  if (!InvokeRpc(kRpc_ForceGameStatus)) return;
  if (!CallFromBoss("Rpc_ForceGameStatus")) return;
  // The sender check alone is not enough: the status is written only where this racer is the
  // boss's and belongs to this device. The gameplay state is left alone.
  if (!Boss || !NetworkBehaviour::HasStateAuthority()) return;
  if (Managers::INetworkManager* network = Network()) network->ChangeGameStatus(Managers::SESSION_STATUS::STARTED);
}

void NetworkedShip::Rpc_SetGameCountdown(float countdown) {
  if (!InvokeRpc(kRpc_SetGameCountdown, countdown)) return;
  if (!CallFromBoss("Rpc_SetGameCountdown")) return;
  if (!std::isfinite(countdown)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": Rpc_SetGameCountdown without a time ignored",
                        this);
    return;
  }
  if (Managers::IRaceManager* races = Races()) {
    // The countdown begins first and the timer is set second, so the boss's value stands whatever
    // the beginning sets up. Unlike in Rpc_StartCountdown, the value is passed on as it comes,
    // without subtracting the clock.
    races->BeginGameEndCountdown();
    races->SetEndGameTimer(countdown);
  }
}

// --- level and slots -----------------------------------------------------------------------------------

void NetworkedShip::Rpc_RequestLevel() {
  if (!InvokeRpc(kRpc_RequestLevel)) return;
  const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  Managers::ILevelManager* levels = Levels();
  // Every device may receive the request, but only the one whose player is the boss answers it.
  if (!player || !player->Boss || !levels) return;
  // A level that is already loaded takes precedence over the target, so a late racer is sent to
  // the level being played and not to the next one.
  if (const LevelConfig* loaded = levels->CurrentLevel()) {
    Rpc_CurrentLevel(levels->GetLevelId(loaded));
    return;
  }
  const LevelConfig* target = levels->TargetLevel();
  Rpc_CurrentLevel(levels->GetLevelId(target));
  // Puts the target read above back in place, whatever the answer set when it ran on this device.
  levels->SetTargetLevel(target);
}

void NetworkedShip::Rpc_CurrentLevel(int levelID) {
  if (!InvokeRpc(kRpc_CurrentLevel, levelID)) return;
  if (!CallFromBoss("Rpc_CurrentLevel")) return;
  // A call that names no level, or one outside the list, still refreshes the ship's finished flag
  // from the networked value on the next line before it is dropped.
  const int level = PeerLevelId("Rpc_CurrentLevel", levelID);
  if (Ship* ship = shipControl.Get()) ship->HasFinishedLevel = NET_Finished();
  // An answer without a level is no answer: the requests and their limit go on.
  if (level < 0) return;
  // A usable answer ends the waiting: the timer and the request count start again from zero, and
  // the level becomes the target. The index was checked against the same list in PeerLevelId.
  waitingForLevel = 0.0f;
  levelRequestCount = 0;
  loadedTheLevel = true;
  if (Managers::ILevelManager* levels = Levels())
    levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(level)]);
}

void NetworkedShip::Rpc_RequestSpawnPoint() {
  if (!InvokeRpc(kRpc_RequestSpawnPoint)) return;
  const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  if (!player || !player->Boss || !m_shipManager) return;
  for (const auto& ref : m_shipManager->LoadedShips) {
    const NetworkedShip* ship = ref.Get();
    // While any spawned ship is in its final countdown the request gets no answer, so nobody
    // receives a slot just before the start. IsSpawned is tested first, so the networked value is
    // read only on spawned ships.
    if (ship && ship->IsSpawned() && ship->NET_DoingFinalCountdown()) return;
  }
  // Recorded at once, so a second request in the same frame finds the slot taken.
  if (spawnID < 0) spawnID = GetFreeSpawnID();
  // A racer that already has a slot gets the same one again: with spawnID 3, a repeated request is
  // answered with 3 and takes no second slot.
  Rpc_SetSpawnPoint(spawnID);
}

void NetworkedShip::Rpc_SetSpawnPoint(int point) {
  if (!InvokeRpc(kRpc_SetSpawnPoint, point)) return;
  if (!CallFromBoss("Rpc_SetSpawnPoint")) return;
  const Managers::INetworkManager* network = Network();
  const int slots = network ? network->MaxPlayerCount() : 6;
  // Slots run from 0 to slots - 1. With the fallback of 6, used when there is no network manager,
  // 5 is accepted and 6 is refused; a negative "no slot" value is refused as well.
  if (point < 0 || point >= slots) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": Rpc_SetSpawnPoint names slot " +
                            std::to_string(point) + " of " + std::to_string(slots) + ": ignored",
                        this);
    return;
  }
  SetSpawnPoint(point);
}

// --- who may race ------------------------------------------------------------------------------------------

void NetworkedShip::Rpc_TooManyPlayers() {
  if (!InvokeRpc(kRpc_TooManyPlayers)) return;
  if (!CallFromBoss("Rpc_TooManyPlayers")) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  // A player without a party, or alone in one, has nobody to stay with and goes straight to
  // matchmaking for a new session. Only a party of two or more reaches the code below.
  if (!party || !party->IsInParty() || party->GetPartyMemberCount() <= 1) {
    if (Managers::INetworkManager* network = Network()) network->EnterMatchmaking(Managers::CONNECT::NEW);
    return;
  }
  if (!m_stateManager) return;
  // Before the race state is reached the full lobby is only noted in the flag, with no state
  // change; afterwards the player becomes a spectator at once.
  if (m_stateManager->InNotStartedState() || m_stateManager->CurrentMainState() == MainState::MatchMaking) {
    JoinedFullLobby = true;
    return;
  }
  if (!m_stateManager->InSpectateState()) m_stateManager->ChangeState(EGameplayState::Spectate);
}

void NetworkedShip::Rpc_ForceSpectate() {
  if (!InvokeRpc(kRpc_ForceSpectate)) return;
  if (!CallFromBoss("Rpc_ForceSpectate") || !m_stateManager) return;
  const Managers::ILevelManager* levels = Levels();
  const bool levelLoaded = levels && levels->CurrentLevel();
  // Unlike in Rpc_TooManyPlayers, NotStarted postpones the change only while no level is loaded.
  // With a level loaded, a player in NotStarted goes straight to Spectate; in matchmaking the flag
  // is set either way.
  if ((m_stateManager->InNotStartedState() && !levelLoaded) ||
      m_stateManager->CurrentMainState() == MainState::MatchMaking) {
    JoinedFullLobby = true;
    return;
  }
  if (!m_stateManager->InSpectateState()) m_stateManager->ChangeState(EGameplayState::Spectate);
}

// --- restart ---------------------------------------------------------------------------------------------------

void NetworkedShip::Rpc_GameRestart(bool isNewTrack, int trackID) {
  if (!InvokeRpc(kRpc_GameRestart, isNewTrack, trackID)) return;
  if (!CallFromBoss("Rpc_GameRestart")) return;
  // A player who chose to leave after the level goes now, and nothing below is reset for the next
  // race.
  if (LeaveAfterLevelComplete) {
    if (Managers::IRaceManager* races = Races()) races->LeaveGame(true);
    return;
  }
  if (m_shipManager) {
    // True on the device that has authority over the racer this call was made on; the two kinds of
    // device reset different things below.
    const bool bossDevice = NetworkBehaviour::HasStateAuthority();
    for (const auto& ref : m_shipManager->LoadedShips) {
      NetworkedShip* ship = ref.Get();
      if (!ship) continue;
      Ship* simulation = ship->shipControl.Get();
      if (bossDevice) {
        // Collisions come back for every ship this device simulates, including those it does not
        // own, so this stands before the ownership test.
        if (simulation) simulation->shipCollision = true;
        if (!ship->HasStateAuthority()) continue;
        ship->HasSpawned = false;
        // A negative spawnID means no slot. Rpc_RequestSpawnPoint looks for a free slot only then,
        // so without this reset an old slot would be handed out again in the next race.
        ship->spawnID = -1;
        if (BoostAbility_PlayerAssist* boost = ship->BoostAbility.Get()) boost->SetBoostActive(false);
      } else if (ship->IsBot && simulation) {
        simulation->shipCollision = true;
      }
    }
    // Must follow the loop, which may have just set this racer's own spawnID to -1; it takes slot
    // 0 before the others ask for theirs.
    if (bossDevice) SetSpawnPoint(0);
  }
  if (Platform::GameObject* visuals = shipVisuals.Get()) visuals->SetActive(false);
  visualsEnabled = false;
  // Only a device in the ready or spectate state is sent back to NotStarted here; in other states
  // the call leaves the state alone.
  if (m_stateManager && (m_stateManager->InReadyState() || m_stateManager->InSpectateState()))
    m_stateManager->ChangeState(EGameplayState::NotStarted);
  const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  // trackID matters only for a new track. A player who is moving to another session keeps the
  // present target level.
  if (isNewTrack && !(player && player->ChangingSession)) {
    const int level = PeerLevelId("Rpc_GameRestart", trackID);
    Managers::ILevelManager* levels = Levels();
    // A track that is not in the list leaves the old target in place, though the rest of the
    // restart has already been done.
    if (level >= 0 && levels) levels->SetTargetLevel(&levels->Levels()[static_cast<std::size_t>(level)]);
  }
}

// --- bots and parties ------------------------------------------------------------------------------------------

void NetworkedShip::Rpc_ClaimingBot(int botID) {
  if (!InvokeRpc(kRpc_ClaimingBot, botID)) return;
  if (!m_shipManager) return;
  // Zeroes the delay timer on the bots whose networkID matches; an id that matches none changes
  // nothing.
  for (const auto& ref : m_shipManager->BotShips)
    if (NetworkedShip* bot = ref.Get(); bot && bot->networkID == botID) bot->checkNetworkDelayTimer = 0.0f;
}

void NetworkedShip::Rpc_JoinPartyLeader() {
  if (!InvokeRpc(kRpc_JoinPartyLeader)) return;
  if (!CallFromBossOrPartyMember("Rpc_JoinPartyLeader")) return;
  const IPartySystem* party = GameManager::GetPartySystem();
  // The flag is set only if this device is itself in a party. On the player's own ship it makes
  // Rpc_GameRestart skip the new track.
  if (party && party->IsInParty()) ChangingSession = true;
}

void NetworkedShip::Rpc_LeaveWithParty(std::string partyId) {
  if (!InvokeRpc(kRpc_LeaveWithParty, partyId)) return;
  // The same senders are accepted as in Rpc_JoinPartyLeader: the boss, this device itself and
  // members of its party.
  if (!CallFromBossOrPartyMember("Rpc_LeaveWithParty")) return;
  LeaveWithParty(partyId);
}

// --- spectating, teleport and emotes ---------------------------------------------------------------------------

void NetworkedShip::Rpc_SpectatorShip() {
  if (!InvokeRpc(kRpc_SpectatorShip)) return;
  SpectatorShip();
}

void NetworkedShip::Rpc_LeaveSpectator() {
  if (!InvokeRpc(kRpc_LeaveSpectator)) return;
  LeaveSpectator();
}

void NetworkedShip::Rpc_UpdatePlacement() {
  if (!InvokeRpc(kRpc_UpdatePlacement)) return;
  UpdatePlacement();
}

void NetworkedShip::Rpc_MoveShip(Vector3 pos, float rot) {
  if (!InvokeRpc(kRpc_MoveShip, pos, rot)) return;
  // A move is all or nothing: one bad coordinate or a bad angle keeps the ship where it is. rot is
  // the yaw alone, as both MoveToSpawnPoint and MoveToOwnPlace send only the y angle.
  if (!Finite(pos) || !std::isfinite(rot)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": Rpc_MoveShip to a place that is no number ignored",
                        this);
    return;
  }
  MoveShip(pos, rot);
}

void NetworkedShip::Rpc_SpectateEmote(int emote) {
  if (!InvokeRpc(kRpc_SpectateEmote, emote)) return;
  // The feed is told which racer the emote belongs to, namely the one the call was made on, not
  // the local player.
  EmoteFeed(emote, this);
  ShowSpectateEmote(emote);
}

void NetworkedShip::Rpc_GameEmote(int emote) {
  if (!InvokeRpc(kRpc_GameEmote, emote)) return;
  EmoteFeed(emote, this);
  // Shares the feed with Rpc_SpectateEmote and differs only in the display it uses.
  ShowGameEmote(emote);
}

}  // namespace SKV
