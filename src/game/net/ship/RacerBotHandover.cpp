// Bots in the session and ship hand-over: how the boss sets a new bot up, names it and
// makes up its career figures, how it makes room for a player, and how ships change hands
// when a bot's owner goes silent, when the boss changes and when a player leaves.

#include "game/net/ship/RacerBotHandover.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/PeerText.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/net/ship/RacerBossDuties.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

namespace {

// Also false while no level manager exists, so the wait in ClaimRoutine simply goes on until there
// is one with a current level.
bool LevelLoaded() {
  const auto* levels = GameManager::Get<Managers::ILevelManager>();
  return levels && levels->CurrentLevel() != nullptr;
}

// Without a state manager the answer is no, so callers then treat the ship as one that is racing.
bool InLobbyState(const Managers::StateManager* states) {
  return states &&
         (states->IsInState(EGameplayState::NotStarted) || states->IsInState(EGameplayState::Ready));
}

// Only asks for the ship. What the new owner has to set up happens in StateAuthorityChanged, once
// the authority has really moved.
void RequestAuthority(NetworkedShip& ship) {
  Platform::Realtime::NetworkObject* object = ship.Object();
  if (object && object->IsValid()) object->RequestStateAuthority();
}

}  // namespace

// --- a new bot -------------------------------------------------------------------------------------

void RacerBotHandover::SpawnedBot() {
  // The parts and systems come first: the barrier, the cosmetic manager, the driver and the ship
  // used below are read from what these two calls look up.
  m_racer.FindParts();
  m_racer.FetchSystems();
  if (Platform::Behaviour* barrier = m_racer.setBarrierPosition.Get()) barrier->SetEnabled(false);
  m_racer.Boss = false;
  // Each cosmetic is drawn on its own, and a draw that yields nothing leaves the racer's present
  // choice in place. Without a cosmetic manager the bot keeps all of its choices.
  if (Managers::IRandomCosmeticHandler* random =
          m_racer.m_cosmeticManager ? m_racer.m_cosmeticManager->RandomCosmetics() : nullptr) {
    if (const auto trail = random->GetTrail()) m_racer.chosenTrail = *trail;
    if (const auto character = random->GetCharacter()) m_racer.chosenCharacter = *character;
    if (const auto model = random->GetShip()) m_racer.UpdateModel(*model);
  }
  m_racer.SetupForOffline();
  m_racer.ResetTrails();
  ShipFollowPath::EnableAI(m_racer.followPath.Get(), false, true);
  m_racer.SetState(EGameplayState::Ready);
  Ship* ship = m_racer.shipControl.Get();
  // Holds the bot still in the lobby. If another device takes the ship over, StateAuthorityChanged
  // lifts the pause there.
  if (ship) ship->m_pause = true;
  if (m_racer.IsNetworked()) {
    // Read from the simulation only after EnableAI has run above. Without a ship the racer does
    // not count as a bot.
    m_racer.IsBot = ship && ship->IsAI();
    AllowClaims();
    // Shown when the bot is moved onto its slot.
    if (Platform::GameObject* visuals = m_racer.shipVisuals.Get()) visuals->SetActive(false);
    m_racer.visualsEnabled = false;
  }
}

void RacerBotHandover::AllowClaims() {
  // Any device may take a bot whose owner went silent; a player's ship stays its player's.
  Platform::Realtime::NetworkObject* object = m_racer.Object();
  if (object && object->IsValid()) object->SetAllowStateAuthorityOverride(true);
}

void RacerBotHandover::UpdateToBotName() {
  // The racer itself is skipped, so a bot that is named again may keep its own name. Without a
  // ship manager no name counts as taken, and the first usable draw wins.
  const auto takenByAnotherBot = [this](const std::string& candidate) {
    if (!m_racer.m_shipManager) return false;
    return std::any_of(m_racer.m_shipManager->BotShips.begin(), m_racer.m_shipManager->BotShips.end(),
                       [&](const auto& r) {
                         const NetworkedShip* bot = r.Get();
                         return bot && bot != &m_racer && bot->MyName == candidate;
                       });
  };
  const auto configuredName = [this]() -> std::string {
    return m_racer.m_shipManager ? m_racer.m_shipManager->GetRandomBotName()
                                 : std::string("No words available");
  };

  // The draw repeats while the name is taken; with fewer names than bots it could repeat
  // forever, so after a bounded number of draws the bot is named without drawing.
  std::optional<std::string> chosen;
  std::string lastDrawn;
  for (int draw = 0; draw < kBotNameDraws && !chosen; ++draw) {
    std::string name;
    std::optional<std::string> tag;
    if (Platform::Random::Range(0, 2) == 1) tag = States::ReadyState::TakeBotGamerTag();
    // A gamer tag is cut before its '#': "Nova#1234" becomes "Nova". Without a '#', find returns
    // npos and substr keeps the whole tag.
    if (tag)
      name = PeerText::DisplayName(std::string_view(*tag).substr(0, tag->find('#')));
    else
      name = PeerText::DisplayName(configuredName());
    // A name that DisplayName leaves empty uses up one of the draws, so the loop stays bounded
    // even when no draw gives usable text.
    if (name.empty()) continue;
    lastDrawn = name;
    if (!takenByAnotherBot(name)) chosen = std::move(name);
  }
  // When the draws bring nothing, the configured names are tried in their listed order, so a free
  // one is found if there is one.
  if (!chosen && m_racer.m_shipManager)
    for (const std::string& listed : m_racer.m_shipManager->BotNames()) {
      std::string name = PeerText::DisplayName(listed);
      if (!name.empty() && !takenByAnotherBot(name)) {
        chosen = std::move(name);
        break;
      }
    }
  // Last resort: a number is added to the last usable draw. If "Nova" and "Nova 2" are taken, the
  // bot becomes "Nova 3". The loop ends because the field holds finitely many bots, and from here
  // on chosen always has a value.
  if (!chosen) {
    const std::string base = lastDrawn.empty() ? std::string("No words available") : lastDrawn;
    for (int number = 2; !chosen; ++number)
      if (std::string name = base + " " + std::to_string(number); !takenByAnotherBot(name))
        chosen = std::move(name);
  }

  m_racer.MyName = *chosen;
  if (Ship* ship = m_racer.shipControl.Get()) ship->gameObject().SetName(m_racer.MyName);
  // Only the owner of a spawned racer publishes the name; on any other device it stays a local
  // label.
  if (m_racer.IsSpawned() && m_racer.HasStateAuthority()) {
    m_racer.SetNET_PlayerName(m_racer.MyName);
    m_racer.SetHasBotName(true);
  }
}

// The figures are built backwards: first an average finishing place near the bot's rank, then a
// number of games, and their product as the total placement. Dividing the total by the games gives
// the average back, apart from rounding.
void RacerBotHandover::GenerateBotStats() {
  const ShipFollowPath* driver = m_racer.followPath.Get();
  const int botRank = driver ? driver->Rank : m_racer.raceRank;
  // The average lies within one place of the rank and is then held to 1.5 .. 5.5, so no bot looks
  // as if it won or lost every race. Rank 3 gives 2 to 4; rank 1 draws from 0 to 2, and everything
  // below 1.5 becomes 1.5.
  const float average = std::clamp(
      Platform::Random::Range(static_cast<float>(botRank) - 1.0f, static_cast<float>(botRank) + 1.0f), 1.5f,
      5.5f);

  int gamesPlayed = Platform::Random::Range(10, 200);
  if (calculateGamesPlayedFromTokenGainCount) {
    // Summed in a long long, so that adding up item values cannot overflow before the clamp below
    // brings the sum into the range of an int.
    long long value = 0;
    if (m_racer.m_cosmeticManager) {
      const auto add = [&](const auto& item) {
        if (item) value += item->EstimateItemValue;
      };
      // The three items compared here add nothing to the value, so a bot wearing just these ends
      // at the lower bound of 25 and gets a count drawn between 25 and 50.
      if (m_racer.chosenModel != ShipItem::SHIP::AERORIG)
        add(m_racer.m_cosmeticManager->GetItemDefinition(m_racer.chosenModel));
      if (m_racer.chosenCharacter != CharacterItem::CHARACTER::PELLOW)
        add(m_racer.m_cosmeticManager->GetItemDefinition(m_racer.chosenCharacter));
      if (m_racer.chosenTrail != TrailItem::TRAIL::YELLOW)
        add(m_racer.m_cosmeticManager->GetItemDefinition(m_racer.chosenTrail));
    }
    // Twice the value must still be a count.
    const int least = static_cast<int>(std::clamp<long long>(value, 25, 1 << 29));
    gamesPlayed = Platform::Random::Range(least, 2 * least);
  }
  // For example, an average of 3.2 over 100 games gives a total placement of 320.
  const int totalPlacement = Platform::Mathf::RoundToInt(average * static_cast<float>(gamesPlayed));

  // The local copy is set on every path; the networked figures follow only where this device owns
  // a spawned racer.
  m_racer.Stats = {gamesPlayed, totalPlacement};
  if (m_racer.IsSpawned() && m_racer.HasStateAuthority()) {
    m_racer.SetStat_GamesPlayed(gamesPlayed);
    m_racer.SetStat_TotalPlacement(totalPlacement);
  }
}

// --- making room for a player ----------------------------------------------------------------------

void RacerBotHandover::RemoveBot() {
  if (!m_racer.m_shipManager) return;
  const Managers::INetworkManager* network = m_racer.Network();
  const int maxPlayers = network ? network->MaxPlayerCount() : 6;
  // Nothing happens while at least two places are free. With a maximum of 6, four loaded ships
  // return here and five or more go on.
  if (static_cast<int>(m_racer.m_shipManager->LoadedShips.size()) <= maxPlayers - 2) return;
  const bool betweenRaces =
      m_racer.m_stateManager && (m_racer.m_stateManager->IsInState(EGameplayState::NotStarted) ||
                                 m_racer.m_stateManager->IsInState(EGameplayState::Ready) ||
                                 m_racer.m_stateManager->IsInState(EGameplayState::LevelComplete));
  if (!betweenRaces) return;
  // The first bot in list order goes. The method returns right after the removal, because
  // RemoveBotShip may change the list this loop is walking.
  for (const auto& r : m_racer.m_shipManager->LoadedShips)
    if (NetworkedShip* bot = r.Get(); bot && bot->IsBot) {
      m_racer.m_shipManager->RemoveBotShip(bot->followPath.Get());
      return;
    }
}

// Puts the racer back to having no slot: the spawn mark is cleared and the ID becomes -1. The
// timer set last delays the next slot request by a second.
void RacerBotHandover::JoiningFromSpectate() {
  m_racer.SpectatorDidntRace = false;
  m_racer.HasSpawned = false;
  m_racer.spawnID = -1;
  m_racer.BossDuties().WaitForSpawnSlot();
}

// --- hand-over -------------------------------------------------------------------------------------

void RacerBotHandover::ProcessShipClaims() {
  if (!m_racer.m_shipManager) return;
  // A snapshot: the requests change nothing here now, but the lists may change under a
  // long walk.
  std::vector<Platform::Ref<NetworkedShip>> loaded = m_racer.m_shipManager->LoadedShips;
  for (const auto& r : loaded) {
    NetworkedShip* ship = r.Get();
    // Ships this device already owns need no request.
    if (!ship || ship->HasStateAuthority()) continue;
    // A ship marked for destruction is requested as well, since its owner is the one that despawns
    // it.
    if (ship->IsBot || ship->BotHandover().destroyThisShip) RequestAuthority(*ship);
    SetLeftPlayerShipToAI(ship);
  }
}

// Works on the ship passed in, not on this racer. Clearing HasPlayerLeftGame makes a second call
// for the same ship do nothing, so the authority is requested once per departure.
void RacerBotHandover::SetLeftPlayerShipToAI(NetworkedShip* ship) {
  if (!ship || !ship->HasPlayerLeftGame) return;
  if (Ship* simulation = ship->shipControl.Get()) simulation->SetAI(true);
  ship->HasPlayerLeftGame = false;
  RequestAuthority(*ship);
}

// Runs for a loss as well as a gain of the ship. A device without authority switches the
// simulation, driver and controller off and only shows the ship; the device that has it turns the
// ship into a bot and leaves the placing to ClaimRoutine.
void RacerBotHandover::StateAuthorityChanged() {
  const Platform::Realtime::PlayerRef authority = m_racer.StateAuthority();
  // Between two owners there may be nobody; nothing is changed until a real owner is known.
  if (authority.IsNone()) return;
  m_racer.playerAuthorityID = authority.PlayerId();
  m_racer.FindParts();
  m_racer.FetchSystems();
  Ship* ship = m_racer.shipControl.Get();
  ShipFollowPath* driver = m_racer.followPath.Get();
  auto* controller = m_racer.GetComponent<Platform::CharacterController>();

  if (!m_racer.HasStateAuthority()) {
    // The new owner has not seen the end countdown run: it takes the time left from here.
    const NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
    if (m_racer.m_raceManager && m_racer.m_raceManager->EndingGame && player && player->Boss)
      m_racer.Rpc_SetGameCountdown(m_racer.m_raceManager->EndGameTimer());
    if (ship) {
      ship->SetEnabled(false);
      ship->SetAI(false);
    }
    if (driver) driver->SetEnabled(false);
    if (controller) controller->SetEnabled(false);
    return;
  }

  // A ship that is due to leave is not worth taking over in the lobby: it is removed instead.
  // During a race it is flown on as a bot.
  if (m_racer.WillLeave && InLobbyState(m_racer.m_stateManager)) {
    if (m_racer.m_shipManager) m_racer.m_shipManager->RemoveBotShip(m_racer.followPath.Get());
    return;
  }

  // This device has taken the ship over: it flies on from where every device saw it.
  if (controller) controller->SetEnabled(true);
  if (ship) {
    ship->SetEnabled(true);
    ship->m_pause = false;
    ship->m_state.pos = m_racer.transform().position();
    const Platform::Vector3 euler = m_racer.transform().eulerAngles();
    // Pitch and heading are kept, while roll starts again at zero.
    ship->m_state.rotation = Platform::Vector3(euler.x, euler.y, 0.0f);
    ship->m_state.vel = m_racer.movementVelocity;
    ship->m_state.rotVelicity = m_racer.RotVelocity();
  }
  m_racer.ResetTrails();
  ShipFollowPath::EnableAI(driver, false, true);
  if (ship) ship->SetAI(true);
  m_racer.IsBot = true;
  AllowClaims();
  // The ship may already be listed, for instance a bot that only changes its owner, so it is added
  // only when missing; a second entry would count it twice.
  if (m_racer.m_shipManager &&
      std::none_of(m_racer.m_shipManager->BotShips.begin(), m_racer.m_shipManager->BotShips.end(),
                   [&](const auto& r) { return r == &m_racer; }))
    m_racer.m_shipManager->AddBotShip(&m_racer);
  // Being the boss does not pass on with the ship: a bot never holds that role.
  m_racer.Boss = false;
  // Authority can change again while an earlier routine is still waiting. Stopping that one keeps
  // a single routine placing the ship.
  if (m_claimRoutine.IsRunning()) m_racer.StopCoroutine(m_claimRoutine);
  m_claimRoutine = m_racer.StartCoroutine(ClaimRoutine());
}

Platform::Routine RacerBotHandover::ClaimRoutine() {
  co_await Platform::WaitUntil{[this] { return LevelLoaded() && m_racer.HasSpawned; }};

  // Looked up after the wait, because the parts may have changed while the routine was suspended.
  Ship* ship = m_racer.shipControl.Get();
  // Only in the lobby is the ship rebuilt and put on its spawn point. In a race it keeps the
  // position and speed that StateAuthorityChanged gave it.
  if (InLobbyState(m_racer.m_stateManager)) {
    m_racer.SetupForOffline();
    m_racer.UpdateModel(m_racer.chosenModel);
    if (ship && m_racer.m_shipManager) {
      const SpawnPoint* point = m_racer.m_shipManager->GetSpawnPoint(m_racer.spawnID);
      ship->SetDefaultValues(point ? &point->transform() : nullptr);
    }
    if (m_racer.HasStateAuthority() && m_racer.IsNetworkObjectValid())
      m_racer.Rpc_MoveShip(m_racer.transform().position(), ship ? ship->m_state.rotation.y : 0.0f);
    if (ShipFollowPath* driver = m_racer.followPath.Get()) driver->ResetPathFind();
  }
  // The race may already be running when the ship changes hands. A simulation that has not started
  // here is started now, else the bot would stand still.
  if (ship && !ship->HasShipStarted() && m_racer.m_stateManager &&
      m_racer.m_stateManager->IsInState(EGameplayState::Play))
    ship->StartRace();
  // Tells the other devices where the ship is now, in a race as well, so that they go on from the
  // new owner's position.
  if (m_racer.HasStateAuthority() && m_racer.IsNetworkObjectValid())
    m_racer.Rpc_MoveShip(m_racer.transform().position(), ship ? ship->m_state.rotation.y : 0.0f);

  if (m_claimThisShip && m_racer.m_shipManager) {
    if (NetworkedShip* player = m_racer.m_shipManager->GetPlayerShip(); player && player != &m_racer) {
      player->BotHandover().destroyThisShip = true;
      const Ship* playerShip = player->shipControl.Get();
      if (IThrustsCamera* camera = playerShip ? playerShip->m_camera.Get() : nullptr) {
        camera->FollowEntity(&m_racer);
        if (ship) ship->m_camera = camera;
      }
    }
    m_racer.m_shipManager->RemoveLoadedShip(&m_racer);
    m_racer.m_shipManager->InsertLoadedShip(0, &m_racer);
  }
}

// --- steps of the render callback ------------------------------------------------------------------

void RacerBotHandover::ClaimBotUpdate() {
  Managers::INetworkManager* network = m_racer.Network();
  // The qualified call uses the base class's answer, whatever NetworkedShip itself defines under
  // that name.
  const bool owned = m_racer.NetworkBehaviour::HasStateAuthority();
  if (!owned && destroyThisShip && m_racer.Boss && network) network->TransferOwnership(&m_racer);

  const bool lobby = m_racer.m_stateManager &&
                     (m_racer.m_stateManager->InNotStartedState() || m_racer.m_stateManager->InReadyState());
  // Silence counts only for bots in a race: in the lobby, or for a player's ship, the timer is
  // held at zero.
  if (lobby || !m_racer.IsBot) {
    m_racer.checkNetworkDelayTimer = 0.0f;
    return;
  }
  m_racer.checkNetworkDelayTimer += Platform::Time::deltaTime();
  // The waiting is staggered. Past one ChangeBossDelay only a device with an average ping below
  // 200 may claim; past two delays any device may, so a well connected one usually goes first.
  if (owned || m_racer.checkNetworkDelayTimer <= NetworkedShip::ChangeBossDelay) return;

  NetworkedShip* player = m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr;
  if (!player) return;
  const Managers::ILevelManager* levels = m_racer.Levels();
  // Without a ping yet, the link is not known to be good.
  const bool goodLink = (player->PingSampleCount() > 0 && player->GetAveragePing() < 200.0f) ||
                        m_racer.checkNetworkDelayTimer > 2.0f * NetworkedShip::ChangeBossDelay;
  // The claiming device must have the level itself, since ClaimRoutine can't place the ship before
  // that.
  if (!goodLink || !player->loadedTheLevel || !levels || !levels->CurrentLevel()) return;

  // The claim is announced before the ownership is asked for, so the other devices can hear of it
  // first.
  if (player->HasStateAuthority() && player->IsNetworkObjectValid())
    player->Rpc_ClaimingBot(m_racer.networkID);
  if (network) network->TransferOwnership(&m_racer);
  // A claim that does not succeed is tried again after a full delay, not on the next frame.
  m_racer.checkNetworkDelayTimer = 0.0f;
}

void RacerBotHandover::DestroyShipUpdate() {
  // Cleared first, so that one mark leads to one despawn. The event goes out while the racer still
  // exists and its ID can be read.
  destroyThisShip = false;
  m_racer.onPlayerDespawned().Invoke(m_racer.networkID);
  Platform::Realtime::NetworkRunner* runner = m_racer.Runner();
  if (runner && m_racer.Object()) runner->Despawn(*m_racer.Object());
}

void RacerBotHandover::BotStateUpdate() {
  const Ship* ship = m_racer.shipControl.Get();
  const bool started = ship && ship->HasShipStarted();
  const bool finished = ship && ship->HasFinishedLevel;
  // The ship's own race decides first. Before its start the bot copies the local player's state,
  // and with no player ship it keeps the state it has.
  if (started && finished) {
    m_racer.SetState(EGameplayState::LevelComplete);
  } else if (started) {
    m_racer.SetState(EGameplayState::Play);
  } else if (const NetworkedShip* player =
                 m_racer.m_shipManager ? m_racer.m_shipManager->GetPlayerShip() : nullptr) {
    m_racer.SetState(player->state);
  }
  // Reads the state just set above. While the race is complete these lines run on every call, so
  // they only set values and add nothing up.
  if (m_racer.state != EGameplayState::LevelComplete) return;
  m_racer.SessionCode = 0;
  m_racer.WonLastRace = m_racer.placement.m_place == 1;
  if (BoostAbility_PlayerAssist* boost = m_racer.BoostAbility.Get()) boost->SetCharge(0.0f, true);
}

void RacerBotHandover::BotSyncUpdate() {
  const bool networkedBot = m_racer.NetworkedBot() == 1;
  if (m_racer.IsBot != networkedBot) {
    m_racer.IsBot = networkedBot;
    if (m_racer.m_shipManager) {
      if (!m_racer.IsBot) {
        m_racer.m_shipManager->RemoveBotShip(&m_racer);
      } else {
        // The flag alone does not tell whether the ship is in the list, so it is searched before
        // adding to avoid a duplicate.
        bool listed = false;
        for (const auto& ref : m_racer.m_shipManager->BotShips) listed = listed || ref.Get() == &m_racer;
        if (!listed) m_racer.m_shipManager->AddBotShip(&m_racer);
      }
    }
  }
  // Done on every call, not just on a change, so a ship part that turns up later also gets the
  // right setting.
  if (Ship* ship = m_racer.shipControl.Get()) ship->SetAI(m_racer.IsBot);
}

// --- the racer's calls under their names ---

void NetworkedShip::ProcessShipClaims() { m_bots->ProcessShipClaims(); }
void NetworkedShip::SpawnedBot() { m_bots->SpawnedBot(); }
void NetworkedShip::UpdateToBotName() { m_bots->UpdateToBotName(); }
void NetworkedShip::GenerateBotStats() { m_bots->GenerateBotStats(); }
void NetworkedShip::SetLeftPlayerShipToAI(NetworkedShip* ship) { m_bots->SetLeftPlayerShipToAI(ship); }
void NetworkedShip::JoiningFromSpectate() { m_bots->JoiningFromSpectate(); }

void NetworkedShip::StateAuthorityChanged() { m_bots->StateAuthorityChanged(); }

}  // namespace SKV
