// What the teleport, spectator, party and emote calls do where they run, and the offline
// set-up. The model, trails, pilot and zone effects are the visuals link's
// (ship/RacerVisualsLink).

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/PeerText.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/net/visuals/IBotEmoteLogic.hpp"
#include "game/race/visuals/IChangeShipMaterial.hpp"
#include "game/net/visuals/IGrabEmote_Game.hpp"
#include "game/net/visuals/IGrabEmote_Spectate.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/net/visuals/IShipCharacterLogic.hpp"
#include "game/race/visuals/IShipTrail.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/visuals/IShip_Shake.hpp"
#include "game/race/visuals/ITrailRenderer.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "game/net/ship/RacerVisualsLink.hpp"

namespace SKV {

using Platform::Console;
using Platform::Vector3;

namespace {

// Where a presentation interface sits on an engine object.
template <typename T>
Platform::GameObject* ObjectOf(T* part) {
  // The interface type need not derive from Component, so this casts across at run time. A null
  // part, or one that is no component, gives null, which callers must test.
  auto* component = dynamic_cast<Platform::Component*>(part);
  return component ? &component->gameObject() : nullptr;
}

// The emotes a racer can send; anything else from a peer is no emote.
bool IsShownEmote(int emote) { return emote >= 0 && emote < static_cast<int>(EmoteItem::EMOTE::EndOfEmotes); }

}  // namespace

// --- teleport --------------------------------------------------------------------------------------

void NetworkedShip::MoveShip(Vector3 pos, float rot) {
  Ship* ship = shipControl.Get();
  if (Platform::GameObject* visuals = shipVisuals.Get()) {
    if (Thrusters* boosters = thrusters.Get()) boosters->ResetParticles();
    if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->ResetInterpolation(pos, rot);
    // Must run before the transform moves, since the distance is taken from the old place. A jump
    // from x = 0 to x = 5 clears the trails; a correction of 1 unit or less keeps them.
    if ((pos - transform().position()).magnitude() > 1.0f) ResetTrails();
    // The controller would carry its old place into the next move.
    Platform::CharacterController* controller = ship ? ship->characterController.Get() : nullptr;
    // Remembers whether the controller was on, so one that was already off stays off after the
    // move.
    const bool controllerOn = controller && controller->enabled();
    if (controllerOn) controller->SetEnabled(false);
    transform().SetPositionAndRotation(pos, Platform::Quaternion::Euler(0.0f, rot, 0.0f));
    if (ship) {
      // The ship's own state gets the same place as the transform so the two agree; only the turn
      // about y survives, pitch and roll become 0.
      ship->m_state.pos = pos;
      ship->m_state.rotation = Vector3(0.0f, rot, 0.0f);
    }
    if (controllerOn) controller->SetEnabled(true);

    Platform::GameObject* tagObject = ObjectOf(playerNametag.Get());
    // While this racer spectates, a move must not bring it back into view: the tag is hidden and
    // the visuals are left as they are. Otherwise the move is what undoes SpectatorShip.
    if (localInSpectatorMode) {
      if (tagObject) tagObject->SetActive(false);
    } else {
      const NetworkedShip* player = m_shipManager ? m_shipManager->GetPlayerShip() : nullptr;
      const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
      const bool tutorial = onboarding && onboarding->IsInTutorialRace();
      // No tag is switched on for the player's own ship or in the tutorial race, nor while no
      // player ship is known.
      if (player && player != this && !tutorial) {
        if (IPlayerNametag* tag = playerNametag.Get()) tag->SetName(PeerText::DisplayName(MyName));
        if (tagObject) tagObject->SetActive(true);
      }
      visualsEnabled = true;
      visuals->SetActive(true);
    }
  }

  // Runs even without visuals. A device that does not own this ship finds its place on the path
  // anew from the target position, as the node found before a jump may no longer fit. The path has
  // to be set before the search.
  if (!HasStateAuthority()) {
    placement.SetShip(this);
    if (!m_raceManager) m_raceManager = GameManager::Get<Managers::RaceManager>();
    if (LevelPath* path = m_raceManager ? m_raceManager->RacePositionPath() : nullptr) {
      placement.SetPath(path, pos);
      placement.FindNearestNode(pos, true);
    }
  }
  if (Platform::GameObject* model = ship ? ship->shipModel.Get() : nullptr)
    model->transform().SetLocalRotation(Platform::Quaternion::identity);
}

// --- spectator mode --------------------------------------------------------------------------------

void NetworkedShip::Spectate(bool spectate, bool hideVisuals) {
  // Offline there is no session to tell.
  const bool ownedInSession = IsSpawned() && NetworkBehaviour::HasStateAuthority();
  // Set in each case, even offline, because MoveShip reads it; the calls below go out only from
  // the owner in a session.
  localInSpectatorMode = spectate;
  if (spectate) {
    if (hideVisuals && ownedInSession) Rpc_SpectatorShip();
  } else if (ownedInSession && IsNetworkObjectValid()) {
    Rpc_LeaveSpectator();
  }
}

void NetworkedShip::SpectatorShip() {
  if (Platform::GameObject* visuals = shipVisuals.Get()) {
    visualsEnabled = false;
    visuals->SetActive(false);
    if (Platform::GameObject* tag = ObjectOf(playerNametag.Get())) tag->SetActive(false);
  }
  // Outside the visuals test, so a ship without visuals also stops colliding; LeaveSpectator turns
  // this back on.
  if (Ship* ship = shipControl.Get()) ship->shipCollision = false;
}

void NetworkedShip::LeaveSpectator() {
  // The visuals come back with the next move.
  if (Ship* ship = shipControl.Get()) ship->shipCollision = true;
}

void NetworkedShip::UpdatePlacement() {
  placement.FindNearestNode(transform().position(), false);
  placement.SetShip(this);
}

// --- party -----------------------------------------------------------------------------------------

void NetworkedShip::LeaveWithParty(const std::string& partyId) {
  const IPartySystem* party = GameManager::GetPartySystem();
  // Empty when there is no party system or the device is in no party, so only a device in the
  // party named by partyId leaves the race.
  const std::optional<Party> mine = party && party->IsInParty() ? party->GetParty() : std::nullopt;
  if (!mine || mine->Id != partyId) return;
  if (auto* race = GameManager::Get<Managers::IRaceManager>())
    race->LeaveGame(true);
}

// --- emotes ----------------------------------------------------------------------------------------

void NetworkedShip::EmoteFeed(int emote, NetworkedShip* player) {
  if (!player) return;
  // The number is checked before the cast below, so an out-of-range value never becomes an EMOTE;
  // -1 and the value of EndOfEmotes are both refused.
  if (!IsShownEmote(emote)) {
    Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": emote " + std::to_string(emote) +
                            " is no emote; it is not shown",
                        this);
    return;
  }
  const auto shown = static_cast<EmoteItem::EMOTE>(emote);
  if (auto* emotes = GameManager::Get<Managers::IEmoteManager>())
    emotes->DisplayEmote(shown, PeerText::DisplayName(player->MyName), player);
  // The emote has been handed to the display by now; only the bots' answers need a session and the
  // ship manager.
  if (!IsNetworked() || !m_shipManager) return;
  // By index: a bot's answer may come back into the feed.
  const auto& bots = m_shipManager->BotShips;
  for (std::size_t i = 0; i < bots.size(); ++i) {
    NetworkedShip* bot = bots[i].Get();
    // A bot is asked only where its authority lies, so the devices do not each answer for it, and
    // never about its own emote.
    if (!bot || bot == player || !bot->HasStateAuthority()) continue;
    if (IBotEmoteLogic* logic = bot->Visuals().emoteLogic()) logic->OtherPlayerEmoted(shown, player);
  }
}

void NetworkedShip::ShowGameEmote(int emote) {
  if (!IsShownEmote(emote)) return;
  if (IGrabEmote_Game* display = IGrabEmote_Game::Find())
    display->CreateEmote(static_cast<EmoteItem::EMOTE>(emote), &transform());
}

void NetworkedShip::ShowSpectateEmote(int emote) {
  // The owner's device drops out here: its own emote is not shown back to it.
  if (!IsShownEmote(emote) || HasStateAuthority() || !m_stateManager || !m_shipManager) return;
  const NetworkedShip* local = m_shipManager->GetPlayerShip();
  if (!local) return;
  // Two cases show the emote. If the local racer has ID 3 and plays, a sender with SpectatingId 3
  // is watching it. If the local racer spectates ship 7, a sender who also has 7 shares the view.
  // A sender with 7 while the local racer plays as 3 matches neither.
  const bool watchesLocal = SpectatingId == local->networkID && m_stateManager->InPlayState();
  // Two spectators who watch nobody yet do not watch the same ship.
  const bool watchesSame =
      SpectatingId != 0 && SpectatingId == local->SpectatingId && m_stateManager->InSpectateState();
  if (!watchesLocal && !watchesSame) return;
  if (IGrabEmote_Spectate* display = IGrabEmote_Spectate::Find())
    display->CreateEmote(static_cast<EmoteItem::EMOTE>(emote), display->EmoteUIPosition.x,
                         display->EmoteUIPosition.y);
}

// --- offline ---------------------------------------------------------------------------------------

void NetworkedShip::SetupForOffline() {
  if (IsNetworked()) return;
  if (m_shipManager) networkID = m_shipManager->GetOfflineID();
  if (placement.Path()) return;
  if (!m_raceManager) m_raceManager = GameManager::Get<Managers::RaceManager>();
  if (LevelPath* path = m_raceManager ? m_raceManager->RacePositionPath() : nullptr) {
    placement.SetPath(path, transform().position());
    placement.FindNearestNode(transform().position(), false);
  }
  // Reached with or without a path, so placement still knows its ship when the race manager has
  // none yet.
  placement.SetShip(this);
}

}  // namespace SKV
