// What the race states do to a racer: start and hand back its ship, put it on its spawn
// point, read its lap and distance. The managers are looked up at each call: a racer may
// outlive the game root at teardown.

#include "game/core/root/GameManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

std::int32_t NetworkedShip::RacerLap() const { return placement.lap; }

float NetworkedShip::RacerDistance() const { return placement.RaceDistance(); }

void NetworkedShip::ActivateRacerObject() { gameObject().SetActive(true); }

void NetworkedShip::StartShipRace() {
  if (Ship* ship = shipControl.Get()) ship->StartRace();
}

void NetworkedShip::ClearShipFinished() {
  if (Ship* ship = shipControl.Get()) ship->HasFinishedLevel = false;
}

bool NetworkedShip::ShipDrivenByBot() const {
  const Ship* ship = shipControl.Get();
  return ship && ship->IsAI();
}

void NetworkedShip::HandShipBackToPlayer() { ShipFollowPath::DisableAI(followPath.Get()); }

void NetworkedShip::ReInitShipInput() {
  if (ShipInput* shipInput = input.Get()) shipInput->ReInit();
}

void NetworkedShip::RefreshNametagCamera() {
  if (IPlayerNametag* tag = playerNametag.Get()) tag->UpdateCamera();
}

void NetworkedShip::MoveToSpawnPoint() {
  auto* ships = GameManager::Get<Managers::ShipManager>();
  const SpawnPoint* spawn = ships ? ships->GetSpawnPointForPlayer(*this) : nullptr;
  const Platform::Transform& at = spawn ? spawn->transform() : transform();
  Rpc_MoveShip(at.position(), transform().eulerAngles().y);
}

void NetworkedShip::MoveToOwnPlace() {
  const Ship* ship = shipControl.Get();
  Rpc_MoveShip(transform().position(), ship ? ship->m_state.rotation.y : 0.0f);
}

}  // namespace SKV
