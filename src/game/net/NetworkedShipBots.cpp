// Bots in the session and ship hand-over: how the boss sets a new bot up, names it and
// makes up its career figures, how it makes room for a player, and how ships change hands
// when a bot's owner goes silent, when the boss changes and when a player leaves.

#include <algorithm>
#include <optional>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/PeerText.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"

namespace SKV {

namespace {

// Sets up bots, gives them names and career figures, and moves ships between devices. A hand-over
// starts in ProcessShipClaims, which only requests authority; StateAuthorityChanged then either
// switches the local simulation off or turns the ship into a bot flown here. ClaimRoutine finishes
// the take-over once a level is loaded and the ship has its slot. Networked values and remote
// calls depend on who holds state authority, so that is tested close to where they are written or
// sent.
bool LevelLoaded() {
  const auto* levels = GameManager::Get<Managers::ILevelManager>();
  return levels && levels->CurrentLevel() != nullptr;
}

bool InLobbyState(const Managers::StateManager* states) {
  return states && (states->IsInState(EGameplayState::NotStarted) || states->IsInState(EGameplayState::Ready));
}

void RequestAuthority(NetworkedShip& ship) {
  Platform::Realtime::NetworkObject* object = ship.Object();
  if (object && object->IsValid()) object->RequestStateAuthority();
}

}  // namespace

// --- a new bot -------------------------------------------------------------------------------------

void NetworkedShip::SpawnedBot() {
  FindParts();
  FetchSystems();
  if (Platform::Behaviour* barrier = setBarrierPosition.Get()) barrier->SetEnabled(false);
  Boss = false;
  // Without a random cosmetic handler the bot keeps the model, trail and character it already has.
  if (Managers::IRandomCosmeticHandler* random = m_cosmeticManager ? m_cosmeticManager->RandomCosmetics() : nullptr) {
    const ShipItem::SHIP model = random->GetShip();
    chosenTrail = random->GetTrail();
    chosenCharacter = random->GetCharacter();
    UpdateModel(model);
  }
  SetupForOffline();
  ResetTrails();
  ShipFollowPath::EnableAI(followPath.Get(), false, true);
  SetState(EGameplayState::Ready);
  Ship* ship = shipControl.Get();
  if (ship) ship->m_pause = true;
  // Offline, IsBot and the visuals are left as they are. In a session IsBot follows the
  // simulation's AI flag, so a bot without a ship part isn't marked as one.
  if (IsNetworked()) {
    IsBot = ship && ship->IsAI();
    AllowClaims();
    // Shown when the bot is moved onto its slot.
    if (Platform::GameObject* visuals = shipVisuals.Get()) visuals->SetActive(false);
    visualsEnabled = false;
  }
}

void NetworkedShip::AllowClaims() {
  // Any device may take a bot whose owner went silent; a player's ship stays its player's.
  Platform::Realtime::NetworkObject* object = Object();
  if (object && object->IsValid()) object->SetAllowStateAuthorityOverride(true);
}

// A name is sought in three steps: random draws, then the configured list in order, then a number
// added to a drawn name. Each step runs only if the one before found nothing free.
void NetworkedShip::UpdateToBotName() {
  // Only other bots are compared. This bot skips itself, so its present name doesn't block it, and
  // without a ship manager every name is free.
  const auto takenByAnotherBot = [this](const std::string& candidate) {
    if (!m_shipManager) return false;
    return std::any_of(m_shipManager->BotShips.begin(), m_shipManager->BotShips.end(), [&](const auto& r) {
      const NetworkedShip* bot = r.Get();
      return bot && bot != this && bot->MyName == candidate;
    });
  };
  const auto configuredName = [this]() -> std::string {
    return m_shipManager ? m_shipManager->GetRandomBotName() : std::string("No words available");
  };

  // The draw repeats while the name is taken; with fewer names than bots it could repeat
  // forever, so after a bounded number of draws the bot is named without drawing.
  std::optional<std::string> chosen;
  std::string lastDrawn;
  for (int draw = 0; draw < kBotNameDraws && !chosen; ++draw) {
    std::string name;
    std::optional<std::string> tag;
    if (Platform::Random::Range(0, 2) == 1) tag = States::ReadyState::TakeBotGamerTag();
    // The tag is cut at the first '#': "Nova#1234" becomes "Nova". A tag without one is kept
    // whole, since find then returns npos.
    if (tag)
      name = PeerText::DisplayName(std::string_view(*tag).substr(0, tag->find('#')));
    else
      name = PeerText::DisplayName(configuredName());
    // An empty name uses up a draw but leaves lastDrawn alone, so the numbered fallback keeps a
    // usable base.
    if (name.empty()) continue;
    lastDrawn = name;
    if (!takenByAnotherBot(name)) chosen = std::move(name);
  }
  if (!chosen && m_shipManager)
    for (const std::string& listed : m_shipManager->BotNames()) {
      std::string name = PeerText::DisplayName(listed);
      if (!name.empty() && !takenByAnotherBot(name)) {
        chosen = std::move(name);
        break;
      }
    }
  if (!chosen) {
    const std::string base = lastDrawn.empty() ? std::string("No words available") : lastDrawn;
    // If "Nova" and "Nova 2" are taken, this settles on "Nova 3". It must end, because the bot
    // list is finite and each number gives a different name.
    for (int number = 2; !chosen; ++number)
      if (std::string name = base + " " + std::to_string(number); !takenByAnotherBot(name)) chosen = std::move(name);
  }

  MyName = *chosen;
  if (Ship* ship = shipControl.Get()) ship->gameObject().SetName(MyName);
  if (IsSpawned() && HasStateAuthority()) {
    SetNET_PlayerName(MyName);
    SetHasBotName(true);
  }
}

// Builds a believable record from the bot's rank: an average placement, a number of games, and
// their product as the total. An average of 3.2 over 50 games gives a total of 160.
void NetworkedShip::GenerateBotStats() {
  const ShipFollowPath* driver = followPath.Get();
  const int botRank = driver ? driver->Rank : raceRank;
  // Rank 3 draws from 2.0 to 4.0. The clamp matters at the ends: rank 1 draws from 0.0 to 2.0, and
  // whatever falls below 1.5 becomes 1.5.
  const float average =
      std::clamp(Platform::Random::Range(static_cast<float>(botRank) - 1.0f, static_cast<float>(botRank) + 1.0f), 1.5f,
                 5.5f);

  int gamesPlayed = Platform::Random::Range(10, 200);
  // The more the bot's cosmetics are worth, the more games it claims. The three items excluded
  // below add nothing to the value.
  if (calculateGamesPlayedFromTokenGainCount) {
    long long value = 0;
    if (m_cosmeticManager) {
      const auto add = [&](const auto& item) {
        if (item) value += item->EstimateItemValue;
      };
      if (chosenModel != ShipItem::SHIP::AERORIG) add(m_cosmeticManager->GetItemDefinition(chosenModel));
      if (chosenCharacter != CharacterItem::CHARACTER::PELLOW)
        add(m_cosmeticManager->GetItemDefinition(chosenCharacter));
      if (chosenTrail != TrailItem::TRAIL::YELLOW) add(m_cosmeticManager->GetItemDefinition(chosenTrail));
    }
    // Twice the value must still be a count.
    const int least = static_cast<int>(std::clamp<long long>(value, 25, 1 << 29));
    // A value of 300 gives a draw between 300 and 600; a value of 0 is raised to 25 and gives 25
    // to 50. The upper clamp keeps the doubled bound within an int.
    gamesPlayed = Platform::Random::Range(least, 2 * least);
  }
  const int totalPlacement = Platform::Mathf::RoundToInt(average * static_cast<float>(gamesPlayed));

  Stats = {gamesPlayed, totalPlacement};
  if (IsSpawned() && HasStateAuthority()) {
    SetStat_GamesPlayed(gamesPlayed);
    SetStat_TotalPlacement(totalPlacement);
  }
}

// --- making room for a player ----------------------------------------------------------------------

void NetworkedShip::RemoveBot() {
  if (!m_shipManager) return;
  const Managers::INetworkManager* network = Network();
  const int maxPlayers = network ? network->MaxPlayerCount() : 6;
  // With a maximum of 6, nothing happens at 4 ships or fewer; from 5 on, a bot goes, so room is
  // made before the session is full.
  if (static_cast<int>(m_shipManager->LoadedShips.size()) <= maxPlayers - 2) return;
  const bool betweenRaces = m_stateManager && (m_stateManager->IsInState(EGameplayState::NotStarted) ||
                                               m_stateManager->IsInState(EGameplayState::Ready) ||
                                               m_stateManager->IsInState(EGameplayState::LevelComplete));
  // A bot is never taken out in the middle of a race.
  if (!betweenRaces) return;
  for (const auto& r : m_shipManager->LoadedShips)
    if (NetworkedShip* bot = r.Get(); bot && bot->IsBot) {
      // Returning at once limits each call to one bot and avoids stepping on through a list that
      // the removal may have changed.
      m_shipManager->RemoveBotShip(bot->followPath.Get());
      return;
    }
}

// Puts the ship back to having no slot: GetFreeSpawnID ignores -1, and HasSpawned stays false
// until SetSpawnPoint runs again.
void NetworkedShip::JoiningFromSpectate() {
  SpectatorDidntRace = false;
  HasSpawned = false;
  spawnID = -1;
  waitingForSpawnID = 1.0f;
}

// --- hand-over -------------------------------------------------------------------------------------

void NetworkedShip::ProcessShipClaims() {
  if (!m_shipManager) return;
  // A snapshot: the requests change nothing here now, but the lists may change under a
  // long walk.
  std::vector<Platform::Ref<NetworkedShip>> loaded = m_shipManager->LoadedShips;
  for (const auto& r : loaded) {
    NetworkedShip* ship = r.Get();
    // Ships this device already owns need no request.
    if (!ship || ship->HasStateAuthority()) continue;
    if (ship->IsBot || ship->destroyThisShip) RequestAuthority(*ship);
    SetLeftPlayerShipToAI(ship);
  }
}

// Clearing HasPlayerLeftGame makes this a one-time step, so later passes don't convert the same
// ship again.
void NetworkedShip::SetLeftPlayerShipToAI(NetworkedShip* ship) {
  if (!ship || !ship->HasPlayerLeftGame) return;
  if (Ship* simulation = ship->shipControl.Get()) simulation->SetAI(true);
  ship->HasPlayerLeftGame = false;
  RequestAuthority(*ship);
}

void NetworkedShip::StateAuthorityChanged() {
  const Platform::Realtime::PlayerRef authority = StateAuthority();
  // With no owner there is nothing to hand over, so the ship keeps its present state until a real
  // owner is reported.
  if (authority.IsNone()) return;
  playerAuthorityID = authority.PlayerId();
  FindParts();
  FetchSystems();
  Ship* ship = shipControl.Get();
  ShipFollowPath* driver = followPath.Get();
  auto* controller = GetComponent<Platform::CharacterController>();

  if (!HasStateAuthority()) {
    // The new owner has not seen the end countdown run: it takes the time left from here.
    const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
    if (m_raceManager && m_raceManager->EndingGame && player && player->Boss)
      Rpc_SetGameCountdown(m_raceManager->EndGameTimer());
    if (ship) {
      // Only the owner simulates a ship. Left enabled, the simulation, path driver and controller
      // here would work against the movement coming from the new owner.
      ship->SetEnabled(false);
      ship->SetAI(false);
    }
    if (driver) driver->SetEnabled(false);
    if (controller) controller->SetEnabled(false);
    return;
  }

  // A ship marked as leaving is removed in the lobby instead of being flown on as a bot. This must
  // come before the simulation is switched on below.
  if (WillLeave && InLobbyState(m_stateManager)) {
    if (m_shipManager) m_shipManager->RemoveBotShip(followPath.Get());
    return;
  }

  // This device has taken the ship over: it flies on from where every device saw it.
  if (controller) controller->SetEnabled(true);
  if (ship) {
    ship->SetEnabled(true);
    ship->m_pause = false;
    // Position, heading and speeds are refilled from the transform and the movement values,
    // because the simulation is switched off while another device owns the ship. Roll is set to
    // zero.
    ship->m_pos = transform().position();
    const Platform::Vector3 euler = transform().eulerAngles();
    ship->m_rotation = Platform::Vector3(euler.x, euler.y, 0.0f);
    ship->m_shipData.vel = movementVelocity;
    ship->m_shipData.rotVelicity = RotVelocity();
  }
  ResetTrails();
  ShipFollowPath::EnableAI(driver, false, true);
  if (ship) ship->SetAI(true);
  IsBot = true;
  AllowClaims();
  // The ship may already be listed, for instance when it was a bot under its former owner, and
  // must not be entered twice.
  if (m_shipManager && std::none_of(m_shipManager->BotShips.begin(), m_shipManager->BotShips.end(),
                                    [&](const auto& r) { return r == this; }))
    m_shipManager->AddBotShip(this);
  Boss = false;
  // Authority can change again while an earlier routine is still waiting; stopping it keeps two
  // from finishing the same take-over.
  if (m_claimRoutine.IsRunning()) StopCoroutine(m_claimRoutine);
  m_claimRoutine = StartCoroutine(ClaimRoutine());
}

Platform::Routine NetworkedShip::ClaimRoutine() {
  // Placing the ship needs both a level and a slot. Authority may move on during this wait, so it
  // is tested again before each remote call below.
  co_await Platform::WaitUntil{[this] { return LevelLoaded() && HasSpawned; }};

  Ship* ship = shipControl.Get();
  // In the lobby the ship is set up afresh on its slot; in any other state it keeps the position
  // taken over in StateAuthorityChanged.
  if (InLobbyState(m_stateManager)) {
    SetupForOffline();
    UpdateModel(chosenModel);
    if (ship && m_shipManager) {
      const SpawnPoint* point = m_shipManager->GetSpawnPoint(spawnID);
      ship->SetDefaultValues(point ? &point->transform() : nullptr);
    }
    if (HasStateAuthority() && IsNetworkObjectValid())
      Rpc_MoveShip(transform().position(), ship ? ship->m_rotation.y : 0.0f);
    if (ShipFollowPath* driver = followPath.Get()) driver->ResetPathFind();
  }
  // A ship taken over during play may not have been started on this device, so it is started here.
  if (ship && !ship->HasShipStarted() && m_stateManager && m_stateManager->IsInState(EGameplayState::Play))
    ship->StartRace();
  if (HasStateAuthority() && IsNetworkObjectValid())
    Rpc_MoveShip(transform().position(), ship ? ship->m_rotation.y : 0.0f);

  // Here the local player moves into this ship: the ship flown until now is marked with
  // destroyThisShip, the flag ProcessShipClaims looks for, and its camera is handed to this one.
  if (claimThisShip && m_shipManager) {
    if (NetworkedShip* player = m_shipManager->GetPlayerShip(); player && player != this) {
      player->destroyThisShip = true;
      const Ship* playerShip = player->shipControl.Get();
      if (IThrustsCamera* camera = playerShip ? playerShip->m_camera.Get() : nullptr) {
        camera->FollowEntity(this);
        if (ship) ship->m_camera = camera;
      }
    }
    // Removing the ship before inserting it moves it to the front without listing it twice. The
    // former player ship has to be looked up before this reordering.
    m_shipManager->RemoveLoadedShip(this);
    m_shipManager->InsertLoadedShip(0, this);
  }
}

}  // namespace SKV
