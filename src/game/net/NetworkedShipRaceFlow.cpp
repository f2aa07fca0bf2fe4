// The racer's race-flow steps that its spawn and its render callback run in their fixed
// order, and the remote calls the spawn makes: network quality and the debug name, the
// boss's start check and succession, bot hand-over and bot state, the level, slot, spectate
// and move messages, and the rebuilds of model, trails and pilot. They come with the update
// loop, the boss's duties, the bots in the session and the racer visuals; until then the
// steps do nothing and the calls travel under their rules with no effect where they land.

#include "game/net/NetworkedShip.hpp"

namespace SKV {

void NetworkedShip::GetPing() {}
void NetworkedShip::GetFramerate() {}
void NetworkedShip::NameUpdate() {}
void NetworkedShip::HasGameStartedUpdate() {}
void NetworkedShip::ClaimBotUpdate() {}
void NetworkedShip::DestroyShipUpdate() {}
void NetworkedShip::BotStateUpdate() {}
void NetworkedShip::PlayerLeftUpdate() {}
void NetworkedShip::BotSyncUpdate() {}
void NetworkedShip::FlameScaleUpdate() {}
void NetworkedShip::InPartyUpdate() {}
void NetworkedShip::SetSpawnPoint(int slot) {}

void NetworkedShip::Rpc_TooManyPlayers() {
  if (!InvokeRpc(kRpc_TooManyPlayers)) return;
}

void NetworkedShip::Rpc_ForceSpectate() {
  if (!InvokeRpc(kRpc_ForceSpectate)) return;
}

void NetworkedShip::Rpc_CurrentLevel(int levelID) {
  if (!InvokeRpc(kRpc_CurrentLevel, levelID)) return;
}

void NetworkedShip::Rpc_MoveShip(Platform::Vector3 pos, float rot) {
  if (!InvokeRpc(kRpc_MoveShip, pos, rot)) return;
}

}  // namespace SKV
