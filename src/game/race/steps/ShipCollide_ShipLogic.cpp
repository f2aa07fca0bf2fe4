#include "game/race/steps/ShipCollide_ShipLogic.hpp"

#include <cassert>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "game/track/race/ShipManager.hpp"

namespace SKV {

using Platform::Vector3;

void ShipCollide_ShipLogic::FindOthers(const NetworkedShip* networkedShip, std::vector<Other>& others) {
  others.clear();
  // Asked by every look-ahead run: one cast per root, not one per call.
  auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships) return;
  for (const auto& ref : ships->LoadedShips) {
    NetworkedShip* other = ref.Get();
    if (!other || other == networkedShip) continue;
    others.push_back({other, other->transform().position()});
  }
}

void ShipCollide_ShipLogic::ShipCollision(bool shipCollision, Vector3& vel, int& shipCollidedThisFrame,
                                          NetworkedShip* networkedShip, int frames) {
  static std::vector<Other> s_others;  // main thread only; keeps its storage between calls
  FindOthers(networkedShip, s_others);
  ShipCollision(shipCollision, vel, shipCollidedThisFrame, networkedShip, frames, s_others);
}

void ShipCollide_ShipLogic::ShipCollision(bool shipCollision, Vector3& vel, int&, NetworkedShip* networkedShip,
                                          int frames, std::span<const Other> others) {
  Ship* ship = networkedShip ? networkedShip->shipControl.Get() : nullptr;
  if (!shipCollision || !ship || !ship->HasShipStarted()) return;
#ifndef NDEBUG
  // Debug builds check the racers found before against a fresh search.
  static std::vector<Other> s_fresh;
  FindOthers(networkedShip, s_fresh);
  assert(s_fresh.size() == others.size() && "racers came or went since they were found");
  for (std::size_t k = 0; k < others.size(); ++k) {
    const Vector3 now = s_fresh[k].position, then = others[k].position;
    assert(s_fresh[k].racer == others[k].racer && now.x == then.x && now.y == then.y && now.z == then.z &&
           "a racer moved since it was found");
  }
#endif
  for (const Other& found : others) {
    NetworkedShip* other = found.racer;
    Vector3 position = found.position;
    if (Vector3::Distance(position, ship->m_pos) >= IgnoreDistance) continue;
    if (frames == 0) other->VelocityForPrediction = other->movementVelocity;
    if (Vector3::Dot(position - ship->m_pos, vel) > 0.0f &&
        Vector3::Dot(other->VelocityForPrediction, vel) > 0.0f) {
      position.x += other->VelocityForPrediction.x * static_cast<float>(frames);
      position.z += other->VelocityForPrediction.z * static_cast<float>(frames);
    }
    const Vector3 apart(position.x - ship->m_pos.x, 0.0f, position.z - ship->m_pos.z);
    if (apart.magnitude() <= Ship::ShipRadius) {
      vel = ShipVShipCollisions::Collide(networkedShip, other, true);
      other->VelocityForPrediction = ShipVShipCollisions::Collide(other, networkedShip, true);
    }
  }
}

}  // namespace SKV
