/*
 * Runs one racer on every device that shows it, networked or offline. Awake and Spawned first look
 * up the ship's parts and the managers, since the later steps work through those pointers and skip
 * what is null. Spawned then splits by state authority: the owner publishes its profile and state,
 * while a remote copy switches its own simulation off and takes over the published values. Render
 * makes the same split anew each time, as a racer can change owner. Numbers from other devices
 * pass range checks with a fallback, and the helper objects made in the constructor each work on
 * this ship by reference.
 */
#include "game/net/NetworkedShip.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/util/BytePacking.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/PeerText.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/net/visuals/IShipCharacterLogic.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/net/ship/RacerBossDuties.hpp"
#include "game/net/ship/RacerBotHandover.hpp"
#include "game/net/ship/RacerEventFeed.hpp"
#include "game/net/ship/RacerPeerValues.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"
#include "game/net/ship/RacerRemoteCalls.hpp"
#include "game/net/ship/RacerReplication.hpp"
#include "game/net/ship/RacerVisualsLink.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

using Platform::Console;
using Platform::Vector3;

namespace {

// The despawn event of each device's racers: a session's devices may share one process.
struct RacerEvents final : Platform::EngineService {
  // Carries the networkID of the racer that went away, as Despawned sends it.
  Platform::Event<int> onPlayerDespawned;
};

}  // namespace

// Looked up on each call and not cached like m_shipManager, so the answer follows the manager that
// exists now. It can be null, and the callers here test for that.
Managers::INetworkManager* NetworkedShip::Network() const { return GameManager::Get<Managers::INetworkManager>(); }

Managers::ILevelManager* NetworkedShip::Levels() const { return GameManager::Get<Managers::ILevelManager>(); }

// --- the networking engine -------------------------------------------------------------------------

NetworkedShip::NetworkedShip()
    : m_boss(std::make_unique<RacerBossDuties>(*this)),
      m_bots(std::make_unique<RacerBotHandover>(*this)),
      m_events(std::make_unique<RacerEventFeed>(*this)),
      m_points(std::make_unique<RacerPredictedPoints>(*this)),
      m_calls(std::make_unique<RacerRemoteCalls>(*this)),
      m_replication(std::make_unique<RacerReplication>(*this)),
      m_visuals(std::make_unique<RacerVisualsLink>(*this)) {}

// Defaulted here and not in the header because unique_ptr needs the complete helper classes to
// delete them.
NetworkedShip::~NetworkedShip() = default;

const Platform::Realtime::NetworkStateLayout* NetworkedShip::StateLayout() const { return &S().layout; }

const Platform::Realtime::RpcTable* NetworkedShip::Rpcs() const { return &RacerRemoteCalls::Table(); }

// Finds the event through the current engine, so devices that share a process do not hear each
// other's racers. The service is added on first use, whether a subscriber or a despawn comes
// first.
Platform::Event<int>& NetworkedShip::onPlayerDespawned() {
  // Gives callers a valid reference when no engine is current. Listeners added to it do not move
  // to an engine's event later.
  static Platform::Event<int> withoutEngine;
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) return withoutEngine;
  RacerEvents* events = engine->GetService<RacerEvents>();
  if (!events) events = &engine->AddService<RacerEvents>();
  return events->onPlayerDespawned;
}

// --- the network object ----------------------------------------------------------------------------

bool NetworkedShip::IsNetworkObjectValid() const noexcept {
  // Before the spawn there is no network object to ask, so the value given to SetNetworkState
  // answers. After it, a missing object counts as invalid.
  if (!IsSpawned()) return m_networkObjectValid;
  return Object() && Object()->IsValid();
}

// The base class is asked only once the racer has spawned; until then the flag from
// SetNetworkState stands in, which lets the same code drive an offline ship.
bool NetworkedShip::HasStateAuthority() const noexcept {
  return IsSpawned() ? NetworkBehaviour::HasStateAuthority() : m_hasStateAuthorityOffline;
}

// These values count only while the racer is not spawned. Afterwards both getters ask the engine
// and ignore them.
void NetworkedShip::SetNetworkState(bool objectValid, bool hasStateAuthority) noexcept {
  m_networkObjectValid = objectValid;
  m_hasStateAuthorityOffline = hasStateAuthority;
}

// Runner time and the local field are separate clocks, so a time noted before the spawn must not
// be compared with one read after it.
float NetworkedShip::SimulationTime() const noexcept {
  const Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  return runner ? runner->SimulationTime() : m_simulationTime;
}

float NetworkedShip::SimulationTickLength() const noexcept {
  const Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  return runner ? runner->SimulationStep() : m_tickLength;
}

// Only the state authority may take the object out of the session through the runner. In all other
// cases, offline or owned elsewhere, just this device's game object is destroyed.
void NetworkedShip::Despawn() {
  Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  if (runner && Object() && NetworkBehaviour::HasStateAuthority())
    runner->Despawn(*Object());
  else
    Destroy(&gameObject());
}

bool NetworkedShip::IsNetworked() const {
  const Managers::INetworkManager* network = Network();
  return network && network->IsNetworked();
}

bool NetworkedShip::IsPlayerShip() const { return m_shipManager && m_shipManager->m_playerShip == this; }

// --- plain properties ------------------------------------------------------------------------------

void NetworkedShip::SetState(EGameplayState value) {
  const bool owner = IsSpawned() && NetworkBehaviour::HasStateAuthority();
  // Compares with the old state, so it has to stay above the assignment at the end. RenderAsOwner
  // may call this on every render: an unchanged state then sends no remote call, though the
  // networked property is still written.
  if (value != state && owner) Rpc_SetState(static_cast<int>(value));
  if (owner && IsNetworked()) SetNetworkedState(static_cast<int>(value));
  state = value;
}

Ship* NetworkedShip::MyShip() const noexcept { return shipControl.Get(); }

Thrusters* NetworkedShip::ShipThrusters() const noexcept { return thrusters.Get(); }

Platform::Behaviour* NetworkedShip::PlacementIndicator() const noexcept { return m_placementIndicator.Get(); }

void NetworkedShip::SetPlacementIndicator(Platform::Behaviour* indicator) { m_placementIndicator = indicator; }

IParticleSystem* NetworkedShip::TimedCutoutParticles() const noexcept { return timedCutoutParticles.Get(); }

// Where the rules count laps in a multilap race, the lap number decides: with 3 laps to race, 2 is
// not enough and 3 is. For other rules, or without a race manager, the published finish flag
// decides.
bool NetworkedShip::CompletedAllLaps() {
  const GameRules* rules = m_raceManager ? m_raceManager->Rules() : nullptr;
  if (rules && rules->Config.Type == RulesType::Multilap && rules->CountsLaps()) return Laps >= rules->LapsToRace();
  return NET_Finished();
}

std::int32_t NetworkedShip::Place() const { return placement.m_place; }

// This test and the two after it each accept the normal state and its tutorial counterpart, so
// callers need not tell a tutorial from a race.
bool NetworkedShip::InNotStartedState() const noexcept {
  return state == EGameplayState::NotStarted || state == EGameplayState::TutorialNotStarted;
}

bool NetworkedShip::InPlayState() const noexcept {
  return state == EGameplayState::Play || state == EGameplayState::TutorialPlay;
}

bool NetworkedShip::InSpectateState() const noexcept {
  return state == EGameplayState::Spectate || state == EGameplayState::TutorialSpectate;
}

// --- creation and start ----------------------------------------------------------------------------

void NetworkedShip::Awake() {
  FindParts();
  FetchSystems();
  // OnEnable and Start repeat these two calls to catch parts that were added later, so both must
  // tolerate being run again on a racer that is already hooked up.
  m_events->AddCollisionListener();
  m_events->InitExternalEvents();
}

void NetworkedShip::OnEnable() {
  // Parts added while the object was inactive are there now.
  FindParts();
  m_events->AddCollisionListener();
  m_events->InitExternalEvents();
}

void NetworkedShip::Start() {
  // Components added after this one are there by now.
  FindParts();
  m_events->AddCollisionListener();
  m_events->InitExternalEvents();
  if (Platform::GameObject* lag = lagSprite.Get()) lag->SetActive(false);
  // What follows is for offline racers. A networked one gets its name and avatar in SpawnedAsOwner
  // or SpawnedAsRemote, and must not have them replaced by the local ones here.
  if (IsNetworked()) return;
  MyName = gameObject().GetName();
  const Managers::ProfileManager* profiles = GameManager::Get<Managers::ProfileManager>();
  const Managers::ProfileManager::UserPublicProfile* profile = nullptr;
  if (profiles && profiles->TryGetProfile(profile) && profile) UpdateAvatarID(profile->AvatarId());
}

void NetworkedShip::LateUpdate() {
  // Every device keeps the racer's velocity; where the ship is simulated it is the ship's
  // own.
  if (IsNetworked() && !HasStateAuthority()) return;
  // Offline ships reach this too, since the test above stops only networked racers owned
  // elsewhere. Their velocity comes from the owner and would be overwritten by a ship that does
  // not simulate.
  if (const Ship* ship = shipControl.Get()) movementVelocity = ship->m_state.vel;
}

void NetworkedShip::OnDestroy() {
  m_events->RemoveCollisionListener();
  m_events->RemoveExternalEvents();
}

// Fills only the slots that are still empty, so it can run at every stage of the start and keeps a
// part that was assigned earlier.
void NetworkedShip::FindParts() {
  if (!shipControl) shipControl = GetComponent<Ship>();
  if (!thrusters) thrusters = GetComponent<Thrusters>();
  if (!input) input = GetComponent<ShipInput>();
  if (!followPath) followPath = GetComponent<ShipFollowPath>();
  if (!BoostAbility) BoostAbility = GetComponent<BoostAbility_PlayerAssist>();
  if (!slipstreamAbility) slipstreamAbility = GetComponent<ShipSlipstream>();
  if (!clientPrediction) clientPrediction = GetComponent<PredictiveInterpolation>();
  if (!playerNametag) playerNametag = GetComponentInChildren<IPlayerNametag>();
  if (!characterLogic) characterLogic = GetComponentInChildren<IShipCharacterLogic>();
  // Outside the tests for empty slots on purpose of order: the part may have been found just above
  // or on an earlier call, and in both cases it must point back to this racer.
  if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->networkedShip = this;
}

// Replaces all four pointers on each call, unlike FindParts. A manager that did not exist during
// Awake is therefore picked up in Spawned.
void NetworkedShip::FetchSystems() {
  m_shipManager = GameManager::Get<Managers::ShipManager>();
  m_raceManager = GameManager::Get<Managers::RaceManager>();
  m_stateManager = GameManager::StateManager();
  m_cosmeticManager = GameManager::Get<Managers::ICosmeticManager>();
}

// The id is kept even when the SDK is not there; the sprite then stays as it was.
void NetworkedShip::UpdateAvatarID(const std::string& id) {
  QlarcAvatarID = id;
  if (const Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) QlarcAvatar = root->GetAvatarSprite(id);
}

// --- spawn and despawn -----------------------------------------------------------------------------

void NetworkedShip::Spawned() {
  // Repeats the lookups of Awake, because everything below depends on them and a part or manager
  // may have appeared since.
  FindParts();
  FetchSystems();
  Platform::Realtime::NetworkRunner* runner = Runner();
  m_hasPhotonSpawned = true;
  if (m_shipManager) m_shipManager->RegisterNetworkedShip(this);
  m_boss->WaitForSpawnSlot();
  if (Ship* ship = shipControl.Get()) ship->m_shipData.shipStarted = false;
  lastTick = runner ? runner->LatestServerTick() : 0;
  if (Platform::GameObject* visuals = shipVisuals.Get()) {
    // Hidden until the racer's state is known. On a remote copy RenderAsRemote shows the model
    // again as soon as VisualIsActive says so.
    visualsEnabled = false;
    visuals->SetActive(false);
  }
  // Kept as a plain number so that Despawned can still name the racer to its listeners. Without an
  // object it is 0.
  networkID = Object() ? static_cast<int>(Object()->Id().raw) : 0;
  playerAuthorityID = StateAuthority().PlayerId();
  // The first racer to spawn under the local player's authority becomes the player's ship; later
  // ones with the same authority are bots. This must come before GetPlayerShip and the split
  // below, because SpawnedAsOwner tells the two apart by comparing that pointer with this.
  if (m_shipManager && runner && playerAuthorityID == runner->LocalPlayer().PlayerId() &&
      !m_shipManager->m_playerShip)
    m_shipManager->SetPlayerShip(this);
  NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  m_replication->StartDetecting(GetChangeDetector());

  if (NetworkBehaviour::HasStateAuthority())
    SpawnedAsOwner(player);
  else
    SpawnedAsRemote(player);
}

// Handles the player's own ship and the bots this device spawns, told apart by whether player is
// this ship. Without a profile the ids and statistics stay untouched, but the spawn slot and party
// flag are still set.
void NetworkedShip::SpawnedAsOwner(NetworkedShip* player) {
  Platform::Realtime::NetworkRunner* runner = Runner();
  Managers::ProfileManager* profiles = GameManager::Get<Managers::ProfileManager>();
  if (profiles) MyName = profiles->DisplayName();
  checkNetworkDelayTimer = ChangeBossDelay;
  if (Ship* ship = shipControl.Get()) ship->gameObject().SetName(MyName);

  const Managers::ProfileManager::UserPublicProfile* profile = nullptr;
  if (profiles && profiles->TryGetProfile(profile) && profile) {
    IsInMyParty = player == this;
    if (player == this) {
      UserID = profile->UserId();
      BackendID = profile->BackendId();
      QlarcUsername = profile->InternalDisplayName();
      UpdateAvatarID(profile->AvatarId());
      const Managers::PlayerStatsHandler::PublicStats& stats = profiles->GetStats().Public;
      // With no games played the placement total is left alone, while the count below still goes
      // out as 0, the value by which readers can tell that there are no results yet.
      if (stats.GamesPlayed > 0) {
        // Index 1 is the placement total and index 0 the number of games. SpawnedAsRemote fills
        // them in the same order.
        Stats[1] = stats.TotalPlacement;
        SetStat_TotalPlacement(stats.TotalPlacement);
      }
      Stats[0] = stats.GamesPlayed;
      SetStat_GamesPlayed(stats.GamesPlayed);
    } else {
      // A bot this device spawned.
      UserID.clear();
      BackendID.clear();
      QlarcUsername = MyName;
      UpdateAvatarID(m_cosmeticManager ? m_cosmeticManager->GetRandomAvatarId() : std::string());
    }
  } else {
    Console::Log("[NetworkedShip] Player Profile doesn't exist yet", this);
  }

  // Racers owned here show no nametag. The interface itself is no component, so the cast is needed
  // to reach the tag's game object.
  if (auto* tag = dynamic_cast<Platform::Component*>(playerNametag.Get())) tag->gameObject().SetActive(false);

  // The limits are 1 and not 0 because this player and this ship may already be counted. Without a
  // runner the racer is never taken to be alone.
  const bool alone = runner && runner->ActivePlayers().size() <= 1 &&
                     (!m_shipManager || m_shipManager->LoadedShips.size() <= 1);
  if (alone) {
    const Managers::INetworkManager* network = Network();
    int slot = 0;
    if (!network || !network->IsPrivateSession()) {
      // The first racer in a session has no boss to give it a slot, so it draws one itself. With a
      // limit of 6 the bounds are 0 and 3, with a limit of 2 they are 0 and 2, and a limit of 0
      // still gives the usable bounds 0 and 1. A private session skips the draw and uses slot 0.
      const int choices = std::min(network ? network->MaxPlayerCount() : 6, 3);
      slot = Platform::Random::Range(0, std::max(choices, 1));
    }
    SetSpawnPoint(slot);
    if (Managers::ILevelManager* levels = Levels()) levels->SetTargetLevel(levels->TargetLevel());
    Boss = true;
  }

  const IPartySystem* party = GameManager::GetPartySystem();
  // The presence count has to exceed 1, so a party with a single member present is published as no
  // party.
  SetIsInParty(party && party->IsInParty() && party->PartyPresenceCount() > 1);
}

// Runs once for each racer owned by another device. It stops local simulation, copies the values
// published so far, takes the slot, and then lets the local player's ship answer the newcomer: its
// position always needs authority, while the level, spectating and bot decisions are left to the
// boss.
void NetworkedShip::SpawnedAsRemote(NetworkedShip* player) {
  Platform::Realtime::NetworkRunner* runner = Runner();
  Managers::INetworkManager* network = Network();
  if (Platform::Behaviour* barrier = setBarrierPosition.Get()) barrier->SetEnabled(false);
  SessionCode = NET_PlayerSessionCode();
  // The present state is the fallback, so an unknown number leaves the racer's state as it was.
  state = PeerGameplayState(NetworkedState(), state);
  IsBot = NetworkedBot() == 1;

  if (player && player->Boss && m_shipManager) {
    // Counts people only: 9 loaded ships with 2 bots make 7 players, which is over a limit of 6
    // and triggers the call; 8 loaded ships make 6 and pass.
    const int players =
        static_cast<int>(m_shipManager->LoadedShips.size()) - static_cast<int>(m_shipManager->BotShips.size());
    if (players > (network ? network->MaxPlayerCount() : 6)) Rpc_TooManyPlayers();
  }

  // A remote copy never simulates.
  Ship* ship = shipControl.Get();
  if (ship) ship->SetEnabled(false);
  if (Thrusters* boosters = thrusters.Get()) boosters->SetEnabled(false);
  if (ShipInput* shipInput = input.Get()) shipInput->SetEnabled(false);
  if (auto* controller = GetComponent<Platform::CharacterController>()) controller->SetEnabled(false);

  transform().SetRotation(Platform::Quaternion::Euler(RacerPeerValues::Rotation(*this, NET_Rotation(), Vector3::zero)));
  IPlayerNametag* tag = playerNametag.Get();
  if (tag) tag->SetName(MyName);
  UserID = TessarineID();
  BackendID = NakamaUserID();
  if (BackendID.empty()) {
    if (tag) tag->SetPartyMemberStyle(false);
  } else {
    const IPartySystem* party = GameManager::GetPartySystem();
    const bool member =
        party && party->IsInParty() && party->PartyPresenceCount() > 0 && party->IsPartyMember(BackendID);
    if (tag) tag->SetPartyMemberStyle(member);
    IsInMyParty = member;
  }
  if (ship) ship->gameObject().SetName(MyName);

  // What was already there when this device first saw the racer: the detector only reports
  // what changes from now on.
  GameTime = NetGameTime();
  raceStartTime = NetStartTime();
  LevelIsFinished = NET_Finished();
  LevelStarted = NET_Started();
  if (ship) ship->m_shipData.shipStarted = LevelStarted;
  InSlowZone = IsInSlowzone();
  InChargeZone = IsInChargeZone();
  InCutoutZone = IsInCutoutZone();
  InTimedCutoutZone = IsInTimedCutout();
  raceRank = NetRank();
  loadedTheLevel = HasLoaded();
  IsBoostActive_Offline = IsBoostActive();
  MyName = PeerText::DisplayName(NET_PlayerName());
  Boss = RacerPeerValues::Boss(*this, NET_Boss());
  localInSpectatorMode = InSpectatorMode();
  WaitCountdown = RacerPeerValues::Countdown(*this, "Net_WaitCountdown", Net_WaitCountdown(), WaitCountdown);
  UpdateAvatarID(NET_QlarcAvatarID());
  QlarcUsername = PeerText::DisplayName(NET_QlarcUsername());
  EndGameCountdown =
      RacerPeerValues::Countdown(*this, "NET_EndGameCountdown", NET_EndGameCountdown(), EndGameCountdown);
  EndingGame = NET_EndingGame();
  WillLeave = NET_WillLeave();
  SpectatorDidntRace = NET_SpectatorDidntRace();
  Stats[0] = Stat_GamesPlayed();
  Stats[1] = Stat_TotalPlacement();
  Laps = PeerLapNumber(NET_LapNumber(), Laps);
  // The ship keeps a lap count of its own, which has to follow the value accepted just above.
  if (ship) ship->myLapCount = Laps;
  VisualIsActive = VisualActive();
  TakeSpawnSlot(NetSpawnID());

  if (player) {
    // The newcomer's device may not know where the local ship stands now, so its owner sends the
    // position and heading. Only the state authority does this, or several devices would report
    // the same ship.
    if (player->HasStateAuthority() && player->IsNetworkObjectValid()) {
      const Ship* playerShip = player->shipControl.Get();
      player->Rpc_MoveShip(player->transform().position(), playerShip ? playerShip->m_state.rotation.y : 0.0f);
    }
    if (m_shipManager) {
      // Goes backwards because removing an entry shifts the ones after it. If index 1 of 3 is
      // gone, index 2 has already been handled and 0 comes next, so none is skipped.
      for (int i = static_cast<int>(m_shipManager->BotShips.size()) - 1; i >= 0; --i) {
        NetworkedShip* bot = m_shipManager->BotShips[static_cast<std::size_t>(i)].Get();
        if (!bot) {
          m_shipManager->RemoveBotShipAt(i);
          continue;
        }
        // Sends only bots that this device owns and that have a slot, and only when the newcomer
        // is a person. Another bot's arrival brings no new device that needs the positions.
        if (bot->HasSpawned && bot->HasStateAuthority() && !IsBot && bot->IsNetworkObjectValid()) {
          const Ship* botShip = bot->shipControl.Get();
          bot->Rpc_MoveShip(bot->transform().position(), botShip ? botShip->m_state.rotation.y : 0.0f);
        }
      }
    }
    if (player->Boss) {
      Managers::ILevelManager* levels = Levels();
      // Without a level manager -1 is sent in place of a level id.
      Rpc_CurrentLevel(levels ? levels->GetLevelId(levels->TargetLevel()) : -1);
      // A person who arrives during the final countdown is told to spectate; earlier than that, a
      // bot is removed to make room. An arriving bot causes neither.
      if (!IsBot) {
        if (player->NET_DoingFinalCountdown())
          Rpc_ForceSpectate();
        else
          player->m_bots->RemoveBot();
      }
    }
  }

  if (IsBot) {
    if (network && network->IsNetworked()) {
      if (ShipFollowPath* driver = followPath.Get()) {
        // A personality outside 0 to kPersonalities - 1 is replaced by 0, and on the next line a
        // path of -1 also becomes 0.
        driver->ChoosePersonality(PeerIndex("BotPersonality", BotPersonality(), kPersonalities, 0));
        driver->SetPath(std::max(BotPath(), 0));
      }
      // Index 0 is the number of games, so this catches a bot whose owner has published no
      // statistics.
      if (Stats[0] < 1) GenerateBotStats();
    } else if (ShipFollowPath* driver = followPath.Get()) {
      driver->ChoosePersonality(localBotPersonality);
      driver->SetPath(localBotPath);
    }
    if (ship) ship->SetAI(true);
    if (m_shipManager) m_shipManager->AddBotShip(this);
  } else {
    // Bots do not reach this branch, so only the arrival of a person makes the session's rank be
    // computed again.
    if (network) network->CalculateGameRank();
    // A remote racer should have an owner among the active players besides this one. If there is
    // at most one player, the owner is gone. The mark set here is acted on in RenderAsOwner, so
    // the ship goes once this device holds its authority.
    if (runner && runner->ActivePlayers().size() <= 1) {
      Console::Log("[Spawned] Player ship is left over from previous session", this);
      m_bots->destroyThisShip = true;
    }
  }

  chosenTrail = PeerEnum("TrailChoice", TrailChoice(), TrailItem::TRAIL::TOTAL_TRAILS, chosenTrail);
  chosenCharacter =
      PeerEnum("CharChoice", CharChoice(), CharacterItem::CHARACTER::TOTAL_CHARACTERS, chosenCharacter);
  UpdateModel(ModelChoice());
}

void NetworkedShip::Despawned(Platform::Realtime::NetworkRunner& runner, bool hasState) {
  // Done before the event, so that listeners no longer find the racer registered when they react
  // to its id.
  if (m_shipManager) m_shipManager->UnregisterNetworkedShip(this);
  onPlayerDespawned().Invoke(networkID);
  m_replication->StopDetecting();
  for (Platform::GameObject* effect : {chargeZoneEffect.Get(), slowZoneEffect.Get()})
    if (effect) effect->SetActive(false);
}

void NetworkedShip::TakeSpawnSlot(int netSpawnID) {
  const Managers::INetworkManager* network = Network();
  const int slots = network ? network->MaxPlayerCount() : 6;
  // The published number is one above the slot, which leaves 0 for no slot yet. With 6 slots, 0 to
  // 6 are accepted: 4 becomes slot 3, 0 becomes -1 and leaves HasSpawned false, and 9 is logged,
  // replaced by 0 and so treated as no slot.
  const int slot = PeerIndex("NetSpawnID", netSpawnID, slots + 1, 0) - 1;
  spawnID = slot;
  HasSpawned = slot >= 0;
}

// --- peer values -----------------------------------------------------------------------------------

int NetworkedShip::PeerIndex(const char* property, int value, int count, int fallback) {
  // The upper bound is excluded: with a count of 7 the value 6 passes and 7 does not. The fallback
  // is returned unchecked, so callers must pass one that fits their range.
  if (value >= 0 && value < count) return value;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + property + " " + std::to_string(value) +
                          " from the racer's owner is out of range; " + std::to_string(fallback) + " is used",
                      this);
  return fallback;
}

int NetworkedShip::PeerLapNumber(int value, int fallback) {
  // Both ends are included, so -1 is accepted as a lap number as well as kMostLaps.
  if (value >= -1 && value <= kMostLaps) return value;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": NET_LapNumber " + std::to_string(value) +
                          " from the racer's owner is no lap of any race; " + std::to_string(fallback) + " is kept",
                      this);
  return fallback;
}

EGameplayState NetworkedShip::PeerGameplayState(int value, EGameplayState fallback) {
  const auto received = static_cast<EGameplayState>(value);
  // The cast alone proves nothing, as a peer can send any number. Only a value that matches a
  // named state gets through, so later comparisons and switches see known states.
  if (Platform::EnumIsDefined(received)) return received;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": NetworkedState " + std::to_string(value) +
                          " from the racer's owner is no game-play state; it is ignored",
                      this);
  return fallback;
}

// --- placement -------------------------------------------------------------------------------------

void NetworkedShip::InitPlacement() {
  // The racer may have fetched its managers before the race manager existed, so it is looked up
  // again here.
  if (!m_raceManager) m_raceManager = GameManager::Get<Managers::RaceManager>();
  LevelPath* path = m_raceManager ? m_raceManager->RacePositionPath() : nullptr;
  // Without a path the placement stays as it was, and a later call can still set it up.
  if (!path) return;
  if (!placement.MyShip) placement.SetShip(this);
  // A new track's path sets the placement up again; on the same path it goes back to the
  // final node.
  if (placement.Path() != path)
    placement.SetPath(path, transform().position());
  else
    placement.SetNode(path->GetLastPoint());
}

// --- the render callback ---------------------------------------------------------------------------

void NetworkedShip::Render() {
  GetPing();
  GetFramerate();
  NameUpdate();
  // Changes are checked before the split below, so that RenderAsRemote works with the newest
  // values and not those of the render before.
  CheckChangeDetector();
  m_boss->HasGameStartedUpdate();
  // Stays ahead of the authority test: if a claim changes the owner, the racer takes the branch
  // that fits its new role.
  m_bots->ClaimBotUpdate();
  if (NetworkBehaviour::HasStateAuthority())
    RenderAsOwner();
  else
    RenderAsRemote();
}

void NetworkedShip::RenderAsOwner() {
  // A ship marked for removal publishes nothing more; the early return skips all the updates
  // below.
  if (m_bots->destroyThisShip) {
    m_bots->DestroyShipUpdate();
    return;
  }
  ResubmitPropertiesUpdate();
  NetworkedValuesUpdate();
  if (IsBot) {
    m_bots->BotStateUpdate();
  } else {
    if (m_stateManager) {
      // A current state that is not a game-play state yields no value here, and the racer keeps
      // its last one. Bots do not follow the local state machine and are handled by BotStateUpdate
      // above.
      if (const auto current = m_stateManager->GetCurrentState().As<EGameplayState>()) SetState(*current);
    }
    m_boss->PlayerLeftUpdate();
  }
  const Platform::GameObject* visuals = shipVisuals.Get();
  // Read from the model itself and then published. On a remote copy the flow is reversed:
  // RenderAsRemote applies the flag to the model.
  VisualIsActive = visuals && visuals->activeSelf();
  SetVisualActive(VisualIsActive);
  SetVisualPosition(visuals ? visuals->transform().position() : Vector3::zero);
  if (Platform::Realtime::NetworkRunner* runner = Runner()) SetNET_LastUpdateTimestamp(runner->SimulationTime());
  CreateAndSendSimulationsUpdate();
}

void NetworkedShip::RenderAsRemote() {
  // Compares first, so SetActive is called only when the wanted visibility differs from the
  // present one.
  if (Platform::GameObject* visuals = shipVisuals.Get(); visuals && visuals->activeSelf() != VisualIsActive) {
    visuals->SetActive(VisualIsActive);
    visualsEnabled = VisualIsActive;
  }
  Ship* ship = shipControl.Get();
  if (ship) ship->m_ignoreCollisions = IgnoreCollisions();
  m_bots->BotSyncUpdate();
  m_visuals->FlameScaleUpdate();
  InterpolateClientSimulationUpdate();
  InPartyUpdate();

  // Until the race starts a remote ship waits on its slot.
  if (!ship || ship->HasShipStarted() || !HasSpawned || spawnID < 0 || !m_shipManager) return;
  const SpawnPoint* point = m_shipManager->GetSpawnPoint(spawnID);
  if (!point) return;
  const Vector3 at = point->transform().position();
  // The limit applies to the squared distance, so it equals about 0.00001 units. A ship already on
  // its slot is left alone, including its rotation.
  if ((transform().position() - at).sqrMagnitude() < 1e-10f) return;
  // The ship's simulated position and the transform are set together, so that neither keeps an old
  // place that could later be copied over the other.
  ship->m_state.pos = at;
  transform().SetPosition(at);
  ship->m_state.rotation = Vector3::zero;
  // Only the heading is taken from the spawn point. A slot turned by 90 degrees and tilted by 5
  // gives a ship turned by 90 that stands level.
  ship->m_state.rotation.y = point->transform().eulerAngles().y;
}

// --- what the race calls ---------------------------------------------------------------------------

void NetworkedShip::AIControl() {
  // A racer without a path driver ignores the request.
  if (ShipFollowPath* driver = followPath.Get()) driver->EnableAI();
}

}  // namespace SKV
