/*
 * Sends a chosen emote through a remote call on the local player's ship, picked by the current
 * gameplay state. UseEmoteInState is the full route; the other two methods neither check the state
 * nor play the sound.
 */
#include "game/presentation/emotes/UseEmote.hpp"

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/visuals/IGrabEmote_Spectate.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/net/race/ShipManager.hpp"

namespace SKV {

namespace {
NetworkedShip* LocalShip() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->GetPlayerShip() : nullptr;
}
}  // namespace

void UseEmote::UseEmoteInState(EmoteItem::EMOTE emote) {
  const auto* states = GameManager::Get<Managers::StateManager>();
  // The result is empty without a state manager or when the current state is not a gameplay state.
  // Both branches are then skipped and only the sound plays.
  const auto state = states ? states->GetCurrentState().As<EGameplayState>() : std::nullopt;
  if (state && (*state == EGameplayState::Play || *state == EGameplayState::TutorialPlay))
    UseEmoteInGameState(emote);
  else if (state && (*state == EGameplayState::Spectate || *state == EGameplayState::TutorialSpectate))
    UseEmoteInSpectatorState(emote);
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::emote_send, Platform::Vector3::zero);
}

void UseEmote::UseEmoteInGameState(EmoteItem::EMOTE emote) {
  NetworkedShip* local = LocalShip();
  // Without a network session or a local ship the emote is dropped, as nothing is drawn locally
  // here.
  if (RaceQueries::IsNetworked() && local) local->Rpc_GameEmote(static_cast<int>(emote));
}

void UseEmote::UseEmoteInSpectatorState(EmoteItem::EMOTE emote) {
  // Drawn before and apart from the network check, so the spectator sees the bubble even when
  // nothing can be sent.
  if (IGrabEmote_Spectate* display = IGrabEmote_Spectate::Find())
    display->CreateEmote(emote, display->EmoteUIPosition.x, display->EmoteUIPosition.y);
  NetworkedShip* local = LocalShip();
  if (RaceQueries::IsNetworked() && local) local->Rpc_SpectateEmote(static_cast<int>(emote));
}

}  // namespace SKV
