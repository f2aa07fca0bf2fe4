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
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/ShipManager.hpp"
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
  Platform::Event<int> onPlayerDespawned;
};

}  // namespace

Managers::INetworkManager* NetworkedShip::Network() const { return GameManager::Get<Managers::INetworkManager>(); }

Managers::ILevelManager* NetworkedShip::Levels() const { return GameManager::Get<Managers::ILevelManager>(); }

// --- the networking engine -------------------------------------------------------------------------

NetworkedShip::NetworkedShip() = default;

NetworkedShip::~NetworkedShip() = default;

const Platform::Realtime::NetworkStateLayout* NetworkedShip::StateLayout() const { return &S().layout; }

Platform::Event<int>& NetworkedShip::onPlayerDespawned() {
  static Platform::Event<int> withoutEngine;
  Platform::Engine* engine = Platform::Engine::Current();
  if (!engine) return withoutEngine;
  RacerEvents* events = engine->GetService<RacerEvents>();
  if (!events) events = &engine->AddService<RacerEvents>();
  return events->onPlayerDespawned;
}

// --- the network object ----------------------------------------------------------------------------

bool NetworkedShip::IsNetworkObjectValid() const noexcept {
  if (!IsSpawned()) return m_networkObjectValid;
  return Object() && Object()->IsValid();
}

bool NetworkedShip::HasStateAuthority() const noexcept {
  return IsSpawned() ? NetworkBehaviour::HasStateAuthority() : m_hasStateAuthorityOffline;
}

void NetworkedShip::SetNetworkState(bool objectValid, bool hasStateAuthority) noexcept {
  m_networkObjectValid = objectValid;
  m_hasStateAuthorityOffline = hasStateAuthority;
}

float NetworkedShip::SimulationTime() const noexcept {
  const Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  return runner ? runner->SimulationTime() : m_simulationTime;
}

float NetworkedShip::SimulationTickLength() const noexcept {
  const Platform::Realtime::NetworkRunner* runner = IsSpawned() ? Runner() : nullptr;
  return runner ? runner->SimulationStep() : m_tickLength;
}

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
  if (value != state && owner) Rpc_SetState(static_cast<int>(value));
  if (owner && IsNetworked()) SetNetworkedState(static_cast<int>(value));
  state = value;
}

void NetworkedShip::Rpc_SetState(int value) {
  if (!InvokeRpc(kRpc_SetState, value)) return;
  const auto received = static_cast<EGameplayState>(value);
  if (!Platform::EnumIsDefined(received)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": ignored the unknown game-play state " +
                            std::to_string(value),
                        this);
    return;
  }
  state = received;
}

Ship* NetworkedShip::MyShip() const noexcept { return shipControl.Get(); }

Thrusters* NetworkedShip::ShipThrusters() const noexcept { return thrusters.Get(); }

Platform::Behaviour* NetworkedShip::PlacementIndicator() const noexcept { return m_placementIndicator.Get(); }

void NetworkedShip::SetPlacementIndicator(Platform::Behaviour* indicator) { m_placementIndicator = indicator; }

IParticleSystem* NetworkedShip::TimedCutoutParticles() const noexcept { return timedCutoutParticles.Get(); }

Platform::Transform* NetworkedShip::ShipMesh() const noexcept {
  if (!shipVisuals) return nullptr;
  const IShipVisuals* visual = chosenVisual.Get();
  Platform::GameObject* mesh = visual ? visual->shipMesh.Get() : nullptr;
  return mesh ? &mesh->transform() : nullptr;
}

Platform::Transform* NetworkedShip::CharacterMesh() const noexcept {
  const IShipCharacterLogic* logic = characterLogic.Get();
  Platform::GameObject* pilot = logic ? logic->Pilot() : nullptr;
  return pilot ? &pilot->transform() : nullptr;
}

bool NetworkedShip::CompletedAllLaps() {
  const GameRules* rules = m_raceManager ? m_raceManager->Rules() : nullptr;
  if (rules && rules->Config.Type == RulesType::Multilap) {
    const auto* multilap = dynamic_cast<const Multilap*>(rules);
    if (multilap) return Laps >= multilap->MultilapConfig.TotalLaps;
  }
  return NET_Finished();
}

int NetworkedShip::SimulatedCount() const noexcept { return std::clamp(m_simulatedCount, 0, int{kSimulatedSlots}); }

std::int32_t NetworkedShip::SimulatedHit(int index) const noexcept {
  return index >= 0 && index < kSimulatedSlots ? m_simulatedCols[static_cast<std::size_t>(index)] : -1;
}

std::int32_t NetworkedShip::Place() const { return placement.m_place; }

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
  AddCollisionListener();
  InitExternalEvents();
}

void NetworkedShip::OnEnable() {
  // Parts added while the object was inactive are there now.
  FindParts();
  AddCollisionListener();
  InitExternalEvents();
}

void NetworkedShip::Start() {
  // Components added after this one are there by now.
  FindParts();
  AddCollisionListener();
  InitExternalEvents();
  if (Platform::GameObject* lag = lagSprite.Get()) lag->SetActive(false);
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
  if (const Ship* ship = shipControl.Get()) movementVelocity = ship->m_shipData.vel;
}

void NetworkedShip::OnDestroy() {
  if (Ship* ship = m_collisionShip.Get()) ship->shipCollidedEvent.Remove(m_hitHandle);
  RemoveExternalEvents();
}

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
  if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->networkedShip = this;
}

void NetworkedShip::FetchSystems() {
  m_shipManager = GameManager::Get<Managers::ShipManager>();
  m_raceManager = GameManager::Get<Managers::RaceManager>();
  m_stateManager = GameManager::StateManager();
  m_cosmeticManager = GameManager::Get<Managers::ICosmeticManager>();
}

void NetworkedShip::AddCollisionListener() {
  Ship* ship = shipControl.Get();
  if (!ship || m_collisionShip == ship) return;
  m_collisionShip = ship;
  m_hitHandle = ship->shipCollidedEvent.Add([this](NetworkedShip* hit) { CollidedWithShip(hit); });
}

void NetworkedShip::InitExternalEvents() {
  // Each source once, as soon as it is there: the race hears of contacts from the first
  // frame the racer exists, and parts added later still get fed.
  Ship* ship = shipControl.Get();
  if (ship && !m_eventsShip) {
    m_eventsShip = ship;
    m_wallHandle = ship->OnWallCollided.Add([this] { OnWallCollided.Invoke(); });
    m_collideHandle = ship->shipCollidedEvent.Add([this](NetworkedShip* other) {
      OnShipCollided.Invoke(other);
      const BoostAbility_PlayerAssist* boost = BoostAbility.Get();
      if (boost && boost->BoostImmunity && other && other->placement.m_place < placement.m_place)
        OnBoostAbilityShove.Invoke();
    });
  }
  if (ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr; zone && !m_eventsZone) {
    m_eventsZone = zone;
    m_chargeHandle = zone->OnChargeZoneEntered.Add([this] { OnChargeZoneEntered.Invoke(); });
    m_instantBoostHandle = zone->OnInstantBoostZoneEntered.Add([this] { OnInstantBoostZoneEntered.Invoke(); });
  }
  if (Thrusters* boosters = ship ? ship->m_thrusters.Get() : nullptr; boosters && !m_eventsThrusters) {
    m_eventsThrusters = boosters;
    m_grindHandle = boosters->OnGrindPerformed.Add([this](float score) { OnGrindPerformed.Invoke(score); });
  }
  if (ShipSlipstream* slipstream = slipstreamAbility.Get(); slipstream && !m_eventsSlipstream) {
    m_eventsSlipstream = slipstream;
    m_slipstreamHandle =
        slipstream->OnSlipstreamBoostPerformed.Add([this] { OnSlipstreamBoostPerformed.Invoke(); });
  }
  if (!m_externalEventsFed) {
    m_externalEventsFed = true;
    m_boostTriggeredHandle = BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Add([this] {
      if (IsPlayerShip()) OnBoostAbilityUsed.Invoke();
    });
  }
}

void NetworkedShip::RemoveExternalEvents() {
  if (Ship* ship = m_eventsShip.Get()) {
    ship->OnWallCollided.Remove(m_wallHandle);
    ship->shipCollidedEvent.Remove(m_collideHandle);
  }
  if (ShipZoneCollision* zone = m_eventsZone.Get()) {
    zone->OnChargeZoneEntered.Remove(m_chargeHandle);
    zone->OnInstantBoostZoneEntered.Remove(m_instantBoostHandle);
  }
  if (Thrusters* boosters = m_eventsThrusters.Get()) boosters->OnGrindPerformed.Remove(m_grindHandle);
  if (ShipSlipstream* slipstream = m_eventsSlipstream.Get())
    slipstream->OnSlipstreamBoostPerformed.Remove(m_slipstreamHandle);
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(m_boostTriggeredHandle);
}

void NetworkedShip::UpdateAvatarID(const std::string& id) {
  QlarcAvatarID = id;
  if (const Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) QlarcAvatar = root->GetAvatarSprite(id);
}

// --- spawn and despawn -----------------------------------------------------------------------------

void NetworkedShip::Spawned() {
  FindParts();
  FetchSystems();
  Platform::Realtime::NetworkRunner* runner = Runner();
  m_hasPhotonSpawned = true;
  if (m_shipManager) m_shipManager->RegisterNetworkedShip(this);
  waitingForSpawnID = 1.0f;
  if (Ship* ship = shipControl.Get()) ship->m_shipData.shipStarted = false;
  lastTick = runner ? runner->LatestServerTick() : 0;
  if (Platform::GameObject* visuals = shipVisuals.Get()) {
    visualsEnabled = false;
    visuals->SetActive(false);
  }
  networkID = Object() ? static_cast<int>(Object()->Id().raw) : 0;
  playerAuthorityID = StateAuthority().PlayerId();
  if (m_shipManager && runner && playerAuthorityID == runner->LocalPlayer().PlayerId() &&
      !m_shipManager->m_playerShip)
    m_shipManager->SetPlayerShip(this);
  NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
  m_changeDetector = GetChangeDetector();
  m_hasChangeDetector = true;

  if (NetworkBehaviour::HasStateAuthority())
    SpawnedAsOwner(player);
  else
    SpawnedAsRemote(player);
}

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
      if (stats.GamesPlayed > 0) {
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

  if (auto* tag = dynamic_cast<Platform::Component*>(playerNametag.Get())) tag->gameObject().SetActive(false);

  const bool alone = runner && runner->ActivePlayers().size() <= 1 &&
                     (!m_shipManager || m_shipManager->LoadedShips.size() <= 1);
  if (alone) {
    const Managers::INetworkManager* network = Network();
    int slot = 0;
    if (!network || !network->IsPrivateSession()) {
      const int choices = std::min(network ? network->MaxPlayerCount() : 6, 3);
      slot = Platform::Random::Range(0, std::max(choices, 1));
    }
    SetSpawnPoint(slot);
    if (Managers::ILevelManager* levels = Levels()) levels->SetTargetLevel(levels->TargetLevel());
    Boss = true;
  }

  const IPartySystem* party = GameManager::GetPartySystem();
  SetIsInParty(party && party->IsInParty() && party->PartyPresenceCount() > 1);
}

void NetworkedShip::SpawnedAsRemote(NetworkedShip* player) {
  Platform::Realtime::NetworkRunner* runner = Runner();
  Managers::INetworkManager* network = Network();
  if (Platform::Behaviour* barrier = setBarrierPosition.Get()) barrier->SetEnabled(false);
  SessionCode = NET_PlayerSessionCode();
  state = PeerGameplayState(NetworkedState(), state);
  IsBot = NetworkedBot() == 1;

  if (player && player->Boss && m_shipManager) {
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

  transform().SetRotation(Platform::Quaternion::Euler(NET_Rotation()));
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
  Boss = NET_Boss();
  localInSpectatorMode = InSpectatorMode();
  WaitCountdown = Net_WaitCountdown();
  UpdateAvatarID(NET_QlarcAvatarID());
  QlarcUsername = PeerText::DisplayName(NET_QlarcUsername());
  EndGameCountdown = NET_EndGameCountdown();
  EndingGame = NET_EndingGame();
  WillLeave = NET_WillLeave();
  SpectatorDidntRace = NET_SpectatorDidntRace();
  Stats[0] = Stat_GamesPlayed();
  Stats[1] = Stat_TotalPlacement();
  Laps = PeerLapNumber(NET_LapNumber(), Laps);
  if (ship) ship->myLapCount = Laps;
  VisualIsActive = VisualActive();
  TakeSpawnSlot(NetSpawnID());

  if (player) {
    if (player->HasStateAuthority() && player->IsNetworkObjectValid()) {
      const Ship* playerShip = player->shipControl.Get();
      player->Rpc_MoveShip(player->transform().position(), playerShip ? playerShip->m_rotation.y : 0.0f);
    }
    if (m_shipManager) {
      for (int i = static_cast<int>(m_shipManager->BotShips.size()) - 1; i >= 0; --i) {
        NetworkedShip* bot = m_shipManager->BotShips[static_cast<std::size_t>(i)].Get();
        if (!bot) {
          m_shipManager->RemoveBotShipAt(i);
          continue;
        }
        if (bot->HasSpawned && bot->HasStateAuthority() && !IsBot && bot->IsNetworkObjectValid()) {
          const Ship* botShip = bot->shipControl.Get();
          bot->Rpc_MoveShip(bot->transform().position(), botShip ? botShip->m_rotation.y : 0.0f);
        }
      }
    }
    if (player->Boss) {
      Managers::ILevelManager* levels = Levels();
      Rpc_CurrentLevel(levels ? levels->GetLevelId(levels->TargetLevel()) : -1);
      if (!IsBot) {
        if (player->NET_DoingFinalCountdown())
          Rpc_ForceSpectate();
        else
          player->RemoveBot();
      }
    }
  }

  if (IsBot) {
    if (network && network->IsNetworked()) {
      if (ShipFollowPath* driver = followPath.Get()) {
        driver->ChoosePersonality(PeerIndex("BotPersonality", BotPersonality(), kPersonalities, 0));
        driver->SetPath(std::max(BotPath(), 0));
      }
      if (Stats[0] < 1) GenerateBotStats();
    } else if (ShipFollowPath* driver = followPath.Get()) {
      driver->ChoosePersonality(localBotPersonality);
      driver->SetPath(localBotPath);
    }
    if (ship) ship->SetAI(true);
    if (m_shipManager) m_shipManager->AddBotShip(this);
  } else {
    if (network) network->CalculateGameRank();
    if (runner && runner->ActivePlayers().size() <= 1) {
      Console::Log("[Spawned] Player ship is left over from previous session", this);
      destroyThisShip = true;
    }
  }

  chosenTrail = PeerEnum("TrailChoice", TrailChoice(), TrailItem::TRAIL::TOTAL_TRAILS, chosenTrail);
  chosenCharacter =
      PeerEnum("CharChoice", CharChoice(), CharacterItem::CHARACTER::TOTAL_CHARACTERS, chosenCharacter);
  UpdateModel(ModelChoice());
}

void NetworkedShip::Despawned(Platform::Realtime::NetworkRunner& runner, bool hasState) {
  if (m_shipManager) m_shipManager->UnregisterNetworkedShip(this);
  onPlayerDespawned().Invoke(networkID);
  m_hasChangeDetector = false;
  m_changeDetector = {};
  for (Platform::GameObject* effect : {chargeZoneEffect.Get(), slowZoneEffect.Get()})
    if (effect) effect->SetActive(false);
}

void NetworkedShip::TakeSpawnSlot(int netSpawnID) {
  const Managers::INetworkManager* network = Network();
  const int slots = network ? network->MaxPlayerCount() : 6;
  const int slot = PeerIndex("NetSpawnID", netSpawnID, slots + 1, 0) - 1;
  spawnID = slot;
  HasSpawned = slot >= 0;
}

// --- the defaults ----------------------------------------------------------------------------------

void NetworkedShip::CopyDefaultsToState() {
  const Defaults& d = m_defaults;
  SetRotVelocity(d.RotVelocity);
  SetNET_Rotation(d.NET_Rotation);
  SetIgnoreCollisions(d.IgnoreCollisions);
  SetNET_PlayerName(d.NET_PlayerName);
  SetNetRank(d.NetRank);
  SetStat_GamesPlayed(d.Stat_GamesPlayed);
  SetStat_TotalPlacement(d.Stat_TotalPlacement);
  SetModelChoice(d.ModelChoice);
  SetTrailChoice(d.TrailChoice);
  SetCharChoice(d.CharChoice);
  SetNET_LastUpdateTimestamp(d.NET_LastUpdateTimestamp);
  SetConnectionCheck(d.ConnectionCheck);
  SetNetworkedState(d.NetworkedState);
  SetNET_Boss(d.NET_Boss);
  SetNET_PlayerSessionCode(d.NET_PlayerSessionCode);
  SetNET_DoingFinalCountdown(d.NET_DoingFinalCountdown);
  SetNet_WaitCountdown(d.Net_WaitCountdown);
  SetNET_EndGameCountdown(d.NET_EndGameCountdown);
  SetNET_EndingGame(d.NET_EndingGame);
  SetNET_WillLeave(d.NET_WillLeave);
  SetNetGameTime(d.NetGameTime);
  SetNetStartTime(d.NetStartTime);
  SetNET_Started(d.NET_Started);
  SetNET_LapNumber(d.NET_LapNumber);
  SetNET_Backwards(d.NET_Backwards);
  SetNET_LapNode(d.NET_LapNode);
  SetNET_Place(d.NET_Place);
  SetNET_Finished(d.NET_Finished);
  SetNET_DNF(d.NET_DNF);
  SetNetSpawnID(d.NetSpawnID);
  SetHasLoaded(d.HasLoaded);
  SetInSpectatorMode(d.InSpectatorMode);
  SetNET_SpectatingId(d.NET_SpectatingId);
  SetNET_SpectatorDidntRace(d.NET_SpectatorDidntRace);
  SetBotPersonality(d.BotPersonality);
  SetBotPath(d.BotPath);
  SetHasBotName(d.HasBotName);
  SetBotBeingClaimed(d.BotBeingClaimed);
  SetNetworkedBot(d.NetworkedBot);
  SetHasBoosted(d.HasBoosted);
  SetIsBoostActive(d.IsBoostActive);
  SetOvertakeCharge(d.OvertakeCharge);
  SetSlipstreamActive(d.SlipstreamActive);
  SetSlipstreamedShip(d.SlipstreamedShip);
  SetIsInSlowzone(d.IsInSlowzone);
  SetIsInChargeZone(d.IsInChargeZone);
  SetIsInCutoutZone(d.IsInCutoutZone);
  SetIsInTimedCutout(d.IsInTimedCutout);
  SetNET_QlarcUsername(d.NET_QlarcUsername);
  SetNET_QlarcAvatarID(d.NET_QlarcAvatarID);
  SetNakamaUserID(d.NakamaUserID);
  SetTessarineID(d.TessarineID);
  SetIsInParty(d.IsInParty);
  SetNetworkedBestThruster(d.NetworkedBestThruster);
  SetVisualPosition(d.VisualPosition);
  SetVisualActive(d.VisualActive);
  SettotalSimulations(d.totalSimulations);
}

void NetworkedShip::CopyStateToDefaults() {
  Defaults& d = m_defaults;
  d.RotVelocity = RotVelocity();
  d.NET_Rotation = NET_Rotation();
  d.IgnoreCollisions = IgnoreCollisions();
  d.NET_PlayerName = NET_PlayerName();
  d.NetRank = NetRank();
  d.Stat_GamesPlayed = Stat_GamesPlayed();
  d.Stat_TotalPlacement = Stat_TotalPlacement();
  d.ModelChoice = ModelChoice();
  d.TrailChoice = TrailChoice();
  d.CharChoice = CharChoice();
  d.NET_LastUpdateTimestamp = NET_LastUpdateTimestamp();
  d.ConnectionCheck = ConnectionCheck();
  d.NetworkedState = NetworkedState();
  d.NET_Boss = NET_Boss();
  d.NET_PlayerSessionCode = NET_PlayerSessionCode();
  d.NET_DoingFinalCountdown = NET_DoingFinalCountdown();
  d.Net_WaitCountdown = Net_WaitCountdown();
  d.NET_EndGameCountdown = NET_EndGameCountdown();
  d.NET_EndingGame = NET_EndingGame();
  d.NET_WillLeave = NET_WillLeave();
  d.NetGameTime = NetGameTime();
  d.NetStartTime = NetStartTime();
  d.NET_Started = NET_Started();
  d.NET_LapNumber = NET_LapNumber();
  d.NET_Backwards = NET_Backwards();
  d.NET_LapNode = NET_LapNode();
  d.NET_Place = NET_Place();
  d.NET_Finished = NET_Finished();
  d.NET_DNF = NET_DNF();
  d.NetSpawnID = NetSpawnID();
  d.HasLoaded = HasLoaded();
  d.InSpectatorMode = InSpectatorMode();
  d.NET_SpectatingId = NET_SpectatingId();
  d.NET_SpectatorDidntRace = NET_SpectatorDidntRace();
  d.BotPersonality = BotPersonality();
  d.BotPath = BotPath();
  d.HasBotName = HasBotName();
  d.BotBeingClaimed = BotBeingClaimed();
  d.NetworkedBot = NetworkedBot();
  d.HasBoosted = HasBoosted();
  d.IsBoostActive = IsBoostActive();
  d.OvertakeCharge = OvertakeCharge();
  d.SlipstreamActive = SlipstreamActive();
  d.SlipstreamedShip = SlipstreamedShip();
  d.IsInSlowzone = IsInSlowzone();
  d.IsInChargeZone = IsInChargeZone();
  d.IsInCutoutZone = IsInCutoutZone();
  d.IsInTimedCutout = IsInTimedCutout();
  d.NET_QlarcUsername = NET_QlarcUsername();
  d.NET_QlarcAvatarID = NET_QlarcAvatarID();
  d.NakamaUserID = NakamaUserID();
  d.TessarineID = TessarineID();
  d.IsInParty = IsInParty();
  d.NetworkedBestThruster = NetworkedBestThruster();
  d.VisualPosition = VisualPosition();
  d.VisualActive = VisualActive();
  d.totalSimulations = totalSimulations();
}

// --- peer values -----------------------------------------------------------------------------------

int NetworkedShip::PeerIndex(const char* property, int value, int count, int fallback) {
  if (value >= 0 && value < count) return value;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": " + property + " " + std::to_string(value) +
                          " from the racer's owner is out of range; " + std::to_string(fallback) + " is used",
                      this);
  return fallback;
}

int NetworkedShip::PeerLapNumber(int value, int fallback) {
  if (value >= -1 && value <= kMostLaps) return value;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": NET_LapNumber " + std::to_string(value) +
                          " from the racer's owner is no lap of any race; " + std::to_string(fallback) + " is kept",
                      this);
  return fallback;
}

EGameplayState NetworkedShip::PeerGameplayState(int value, EGameplayState fallback) {
  const auto received = static_cast<EGameplayState>(value);
  if (Platform::EnumIsDefined(received)) return received;
  Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": NetworkedState " + std::to_string(value) +
                          " from the racer's owner is no game-play state; it is ignored",
                      this);
  return fallback;
}

// --- placement -------------------------------------------------------------------------------------

void NetworkedShip::InitPlacement() {
  if (!m_raceManager) m_raceManager = GameManager::Get<Managers::RaceManager>();
  LevelPath* path = m_raceManager ? m_raceManager->RacePositionPath() : nullptr;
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
  CheckChangeDetector();
  HasGameStartedUpdate();
  ClaimBotUpdate();
  if (NetworkBehaviour::HasStateAuthority())
    RenderAsOwner();
  else
    RenderAsRemote();
}

void NetworkedShip::RenderAsOwner() {
  if (destroyThisShip) {
    DestroyShipUpdate();
    return;
  }
  ResubmitPropertiesUpdate();
  NetworkedValuesUpdate();
  if (IsBot) {
    BotStateUpdate();
  } else {
    if (m_stateManager) {
      if (const auto current = m_stateManager->GetCurrentState().As<EGameplayState>()) SetState(*current);
    }
    PlayerLeftUpdate();
  }
  const Platform::GameObject* visuals = shipVisuals.Get();
  VisualIsActive = visuals && visuals->activeSelf();
  SetVisualActive(VisualIsActive);
  SetVisualPosition(visuals ? visuals->transform().position() : Vector3::zero);
  if (Platform::Realtime::NetworkRunner* runner = Runner()) SetNET_LastUpdateTimestamp(runner->SimulationTime());
  CreateAndSendSimulationsUpdate();
}

void NetworkedShip::RenderAsRemote() {
  if (Platform::GameObject* visuals = shipVisuals.Get(); visuals && visuals->activeSelf() != VisualIsActive) {
    visuals->SetActive(VisualIsActive);
    visualsEnabled = VisualIsActive;
  }
  Ship* ship = shipControl.Get();
  if (ship) ship->m_ignoreCollisions = IgnoreCollisions();
  BotSyncUpdate();
  FlameScaleUpdate();
  InterpolateClientSimulationUpdate();
  InPartyUpdate();

  // Until the race starts a remote ship waits on its slot.
  if (!ship || ship->HasShipStarted() || !HasSpawned || spawnID < 0 || !m_shipManager) return;
  const SpawnPoint* point = m_shipManager->GetSpawnPoint(spawnID);
  if (!point) return;
  const Vector3 at = point->transform().position();
  if ((transform().position() - at).sqrMagnitude() < 1e-10f) return;
  ship->m_pos = at;
  transform().SetPosition(at);
  ship->m_rotation = Vector3::zero;
  ship->m_rotation.y = point->transform().eulerAngles().y;
}

void NetworkedShip::CheckChangeDetector() {
  if (!m_hasChangeDetector) return;
  const std::span<const std::uint16_t> changed = m_changeDetector.DetectChangedProperties();
  if (changed.empty()) return;
  // Every racer has the class's one layout, so the callbacks are found by name once, per
  // property index, instead of by a hashed name for every change of every racer.
  static const std::vector<RacerChangeCallbacks::Callback> byProperty = [] {
    std::vector<RacerChangeCallbacks::Callback> table;
    const RacerChangeCallbacks& callbacks = RacerChangeCallbacks::Get();
    for (const Platform::Realtime::NetworkProperty& property : S().layout.Properties())
      table.push_back(callbacks.Find(property.name));
    return table;
  }();
  for (const std::uint16_t index : changed)
    if (index < byProperty.size())
      if (RacerChangeCallbacks::Callback callback = byProperty[index]) callback(*this);
}

// --- publishing ------------------------------------------------------------------------------------

void NetworkedShip::ResubmitPropertiesUpdate() {
  resubmitPropertyTime -= Platform::Time::deltaTime();
  if (resubmitPropertyTime >= 0.0f) return;
  resubmitPropertyTime = kResubmitSeconds;
  if (Managers::INetworkManager* network = Network()) network->ResubmitProperties();
  const IPartySystem* party = GameManager::GetPartySystem();
  SetIsInParty(party && party->IsInParty() && party->PartyPresenceCount() > 1);
}

void NetworkedShip::NetworkedValuesUpdate() {
  Ship* ship = shipControl.Get();
  Managers::INetworkManager* network = Network();

  SetConnectionCheck(!ConnectionCheck());

  if (ship) Laps = ship->myLapCount;
  SetNET_PlayerSessionCode(SessionCode);
  SetNET_LapNumber(Laps);

  if (ship) {
    m_rotation = ship->m_rotation;
    SetRotVelocity(ship->m_shipData.rotVelicity);
  }
  SetNET_Rotation(m_rotation);

  SetNET_Finished(ship && ship->HasFinishedLevel);
  if (NET_Finished() != LevelIsFinished)
    placement.Update(transform().position(), Platform::Vector2(movementVelocity.x, movementVelocity.y), Laps, GameTime);
  LevelIsFinished = NET_Finished();

  if (const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr) {
    InSlowZone = zone->inSlowZoneTime > 0;
    InChargeZone = zone->chargeZoneTimer > 0;
    InCutoutZone = zone->inCutoutZoneTime > 0;
    InTimedCutoutZone = zone->cutoutTimeDelay > 0.0f;
  }
  SetIsInSlowzone(InSlowZone);
  SetIsInChargeZone(InChargeZone);
  SetIsInCutoutZone(InCutoutZone);
  SetIsInTimedCutout(InTimedCutoutZone);

  SetNetRank(raceRank);
  SetNET_DNF(m_dnf);
  SetHasLoaded(loadedTheLevel);
  SetIsBoostActive(IsBoostActive_Offline);

  SetNakamaUserID(BackendID);
  SetTessarineID(UserID);
  SetNET_PlayerName(MyName);
  SetNET_Boss(Boss);
  SetNet_WaitCountdown(WaitCountdown);
  SetNET_QlarcAvatarID(QlarcAvatarID);
  SetNET_QlarcUsername(QlarcUsername);
  SetNET_EndGameCountdown(EndGameCountdown);
  SetNET_EndingGame(EndingGame);
  SetNET_WillLeave(WillLeave);
  SetNET_SpectatorDidntRace(SpectatorDidntRace);
  SetNET_SpectatingId(SpectatingId);
  SetInSpectatorMode(localInSpectatorMode);

  if (LevelIsFinished) {
    HasSpawned = false;
    spawnID = -1;
  } else if (!HasSpawned) {
    spawnID = -1;
  }
  SetNetSpawnID(spawnID + 1);

  SetNET_Started(ship && ship->HasShipStarted());
  LevelStarted = NET_Started();

  const ShipSlipstream* slipstream = slipstreamAbility.Get();
  IsSlipstreamActive = slipstream && slipstream->SlipstreamActive();
  SetSlipstreamActive(IsSlipstreamActive);
  SlipstreamShip = slipstream ? slipstream->SlipstreamShip() : nullptr;
  const NetworkedShip* source = SlipstreamShip.Get();
  SetSlipstreamedShip(source ? source->networkID : 0);

  SetNetworkedBot(IsBot ? 1 : 0);
  SetBotBeingClaimed(claimThisShip);

  if (ship) movementVelocity = ship->m_shipData.vel;

  if (!(ship && ship->HasFinishedLevel)) {
    SetNET_Backwards(placement.backwards);
    SetNET_Place(placement.m_place);
    m_previousHasFinished = false;
  } else if (!m_previousHasFinished) {
    m_previousHasFinished = true;
    if (network) network->ResubmitProperties();
  }

  SetNET_DoingFinalCountdown(m_raceManager && m_raceManager->DoingFinalCountdown);

  if (NET_Finished()) {
    raceStartTime = 0.0f;
  } else {
    const float now = SimulationTime();
    const float t = std::max(0.0f, now - raceStartTime);
    if (ship) ship->gameTime = t;
    GameTime = t;
    SetNetGameTime(t);
    if (Boss && std::fabs(oldGameTime - t) >= 10.0f && network && network->HasStartedGame()) {
      network->ChangeGameTime(t);
      oldGameTime = t;
    }
  }
  SetNetStartTime(raceStartTime);
}

void NetworkedShip::CreateAndSendSimulationsUpdate() {
  const float now = Platform::Time::time();
  if (now - m_lastSimulationTime > MaxSimulationTimePass) {
    m_lastSimulationTime = now;
    return;
  }
  const Managers::INetworkManager* network = Network();
  const int cycle = NetworkedGamesLogicFrames;
  if (!network || network->SimulationTimer() != MySimulationIndex % cycle) return;
  const Managers::StateManager* states = m_stateManager;
  if (!states) return;
  const bool racing = states->InPlayState() || states->InPlacementState() ||
                      (states->InSpectateState() && !SpectatorDidntRace);
  if (!racing) return;
  CreateAndSendSimulations();
  m_lastSimulationTime = now;
}

// --- predicted points ------------------------------------------------------------------------------

void NetworkedShip::PackSimulatedSlots() {
  std::array<std::uint8_t, kPackedPointBytes> points{};
  if (!BytePacking::PackVector3s(m_simulatedPoints, kPointRange, kPointDecimals, points))
    Console::LogError("[NetworkedShip] predicted points could not be packed", this);
  NetworkArray<std::uint8_t> wirePoints = NET_SimulatedPoints();
  for (std::size_t k = 0; k < points.size(); ++k) wirePoints.Set(static_cast<int>(k), points[k]);
}

void NetworkedShip::SetSimulatedPoint(int index, Vector3 point) {
  if (index < 0 || index >= kSimulatedSlots) return;
  auto held = [](float v) { return std::isfinite(v) ? std::clamp(v, -kPointRange, kPointRange) : 0.0f; };
  m_simulatedPoints[static_cast<std::size_t>(index)] = Vector3(held(point.x), held(point.y), held(point.z));
  if (m_packingDeferred)
    m_pointsToPack = true;
  else
    PackSimulatedSlots();
}

void NetworkedShip::SetSimulatedRotation(int index, float rotation) {
  if (index < 0 || index >= kSimulatedSlots) return;
  // Whole degrees; a yaw outside 0..360 goes out as the same heading, since the packed
  // field has no sign and no room beyond 360.
  float yaw = std::isfinite(rotation) ? std::trunc(rotation) : 0.0f;
  if (yaw < 0.0f || yaw > static_cast<float>(kYawRange)) {
    yaw = std::fmod(yaw, static_cast<float>(kYawRange));
    if (yaw < 0.0f) yaw += static_cast<float>(kYawRange);
  }
  m_simulatedRotations[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(yaw);
  if (m_packingDeferred)
    m_rotationsToPack = true;
  else
    PackSimulatedRotations();
}

void NetworkedShip::PackSimulatedRotations() {
  std::array<std::uint8_t, kPackedRotationBytes> yaws{};
  if (!BytePacking::PackInts(m_simulatedRotations, kYawRange, yaws))
    Console::LogError("[NetworkedShip] predicted yaws could not be packed", this);
  NetworkArray<std::uint8_t> wireYaws = NET_SimulatedRotations();
  for (std::size_t k = 0; k < yaws.size(); ++k) wireYaws.Set(static_cast<int>(k), yaws[k]);
}

void NetworkedShip::SetSimulatedTimestamp(int index, float timestamp) {
  if (index >= 0 && index < kSimulatedSlots) NET_SimulatedTimestamps().Set(index, timestamp);
}

void NetworkedShip::AddSimulatedPoint(Vector3 point, float rotation, float timestamp, std::int32_t shipCol,
                                      bool increase) {
  const int i = totalSimulations();
  if (i < 0 || i >= kSimulatedSlots - 1) return;
  SetSimulatedPoint(i, point);
  SetSimulatedRotation(i, rotation);
  SetSimulatedTimestamp(i, SimulationTime() + timestamp + SimulationTickLength());
  SimulatedCol().Set(i, shipCol);
  if (increase) SettotalSimulations(i + 1);
}

void NetworkedShip::CreateAndSendSimulations() {
  SettotalSimulations(0);
  Ship* ship = shipControl.Get();
  PredictiveInterpolation* prediction = clientPrediction.Get();
  if (!ship || !prediction) return;
  // Each slot set during the run would otherwise pack and write every slot again; the wire
  // carries only what the run leaves, so one packing at its end sends the same bytes.
  m_packingDeferred = true;
  m_pointsToPack = m_rotationsToPack = false;
  struct Resume {
    bool& deferred;
    ~Resume() { deferred = false; }
  } resume{m_packingDeferred};
  prediction->CreateAndSendSimulations(*ship, SimulationTimeAhead,
                                       [this](Vector3 point, float yaw, float offset, int hit, bool advance) {
                                         AddSimulatedPoint(point, yaw, offset, hit, advance);
                                       });
  m_packingDeferred = false;
  if (m_pointsToPack) PackSimulatedSlots();
  if (m_rotationsToPack) PackSimulatedRotations();
}

void NetworkedShip::OnSimulatedTimestampsChanged() {
  std::array<float, kSimulatedSlots> times{};
  NetworkArray<float> wireTimes = NET_SimulatedTimestamps();
  for (int k = 0; k < kSimulatedSlots; ++k) times[static_cast<std::size_t>(k)] = wireTimes.Get(k);
  ReceiveSimulatedTimestamps(times);
}

void NetworkedShip::OnSimulatedRotationsChanged() {
  std::array<std::uint8_t, kPackedRotationBytes> yaws{};
  NetworkArray<std::uint8_t> wireYaws = NET_SimulatedRotations();
  for (std::size_t k = 0; k < yaws.size(); ++k) yaws[k] = wireYaws.Get(static_cast<int>(k));
  ReceiveSimulatedRotations(yaws);
}

void NetworkedShip::OnSimulatedPointsChanged() {
  std::array<std::uint8_t, kPackedPointBytes> points{};
  NetworkArray<std::uint8_t> wirePoints = NET_SimulatedPoints();
  for (std::size_t k = 0; k < points.size(); ++k) points[k] = wirePoints.Get(static_cast<int>(k));
  ReceiveSimulatedPoints(points);
}

void NetworkedShip::ReceiveSimulatedTimestamps(std::span<const float, kSimulatedSlots> times) {
  std::copy(times.begin(), times.end(), m_simulatedTimestamps.begin());
  interpolateTimeReceived = true;
  ReceivedClientInterpolationData();
}

void NetworkedShip::ReceiveSimulatedRotations(std::span<const std::uint8_t, kPackedRotationBytes> packed) {
  if (!BytePacking::UnpackInts(packed, kYawRange, m_simulatedRotations))
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": predicted yaws out of range", this);
}

void NetworkedShip::ReceiveSimulatedPoints(std::span<const std::uint8_t, kPackedPointBytes> packed) {
  // Fields beyond the packed range: no usable set until the owner sends one.
  m_pointsUsable = BytePacking::UnpackVector3s(packed, kPointRange, kPointDecimals, m_simulatedPoints);
  if (!m_pointsUsable)
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": predicted points out of range", this);
  interpolatePosReceived = true;
  ReceivedClientInterpolationData();
}

void NetworkedShip::ReceivedClientInterpolationData() {
  if (HasStateAuthority() || !interpolateTimeReceived || !interpolatePosReceived || useLocalCollisionPoints) return;
  interpolateTimeReceived = interpolatePosReceived = false;
  if (IsSpawned()) {
    m_simulatedCount = totalSimulations();
    NetworkArray<int> hits = SimulatedCol();
    for (int k = 0; k < kSimulatedSlots; ++k) m_simulatedCols[static_cast<std::size_t>(k)] = hits.Get(k);
  }
  PredictiveInterpolation* prediction = clientPrediction.Get();
  if (!prediction) return;
  if (m_pointsUsable)
    prediction->NewInterpolationData();
  else
    prediction->HoldStill();
}

void NetworkedShip::InterpolateClientSimulationUpdate() {
  if ((m_stateManager && m_stateManager->InNotStartedState()) || state == EGameplayState::Ready) return;
  if (SimulationTime() - m_lastUpdateTimestamp > SimulationTimeAhead) return;
  if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->InterpolateClientSimulation();
}

void NetworkedShip::AddLocalCollisionSimulatedPoint(Vector3 point, float rotation, float timestamp, bool collides) {
  localCollisionSimulatedPoints.push_back({point, timestamp, rotation});
}

// --- what the race calls ---------------------------------------------------------------------------

void NetworkedShip::AIControl() {
  if (ShipFollowPath* driver = followPath.Get()) driver->EnableAI();
}

}  // namespace SKV
