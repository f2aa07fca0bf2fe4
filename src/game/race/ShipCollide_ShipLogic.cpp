/*
 * Checks one ship against the other loaded ships during a look-ahead and replaces its velocity on
 * contact. Each other ship carries a VelocityForPrediction that lasts between calls, so a run has
 * to begin with frames at 0 to load it from the real movement.
 */
#include "game/race/ShipCollide_ShipLogic.hpp"

#include "game/core/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ManagerCache.hpp"
#include "game/race/Ship.hpp"
#include "game/race/ShipVShipCollisions.hpp"
#include "game/track/ShipManager.hpp"

namespace SKV {

using Platform::Vector3;

void ShipCollide_ShipLogic::ShipCollision(bool shipCollision, Vector3& vel, int& shipCollidedThisFrame,
                                          NetworkedShip* networkedShip, int frames) {
  Ship* ship = networkedShip ? networkedShip->shipControl.Get() : nullptr;
  if (!shipCollision || !ship || !ship->HasShipStarted()) return;
  // Every step of every look-ahead asks: one cast per root, not one per call.
  static CachedManager<Managers::ShipManager> s_ships;
  auto* ships = s_ships.Get();
  if (!ships) return;
  for (const auto& ref : ships->LoadedShips) {
    NetworkedShip* other = ref.Get();
    if (!other || other == networkedShip) continue;
    Vector3 position = other->transform().position();
    // Cheap rejection by the other ship's present position, before any prediction.
    if (Vector3::Distance(position, ship->m_pos) >= IgnoreDistance) continue;
    if (frames == 0) other->VelocityForPrediction = other->movementVelocity;
    // The other ship is moved on only when it lies ahead and both travel roughly the same way;
    // otherwise its present position is used. At velocity x 0.5 and frames 4 it shifts by 2.
    if (Vector3::Dot(position - ship->m_pos, vel) > 0.0f &&
        Vector3::Dot(other->VelocityForPrediction, vel) > 0.0f) {
      position.x += other->VelocityForPrediction.x * static_cast<float>(frames);
      position.z += other->VelocityForPrediction.z * static_cast<float>(frames);
    }
    // Height is left out, so contact is judged on the ground plane.
    const Vector3 apart(position.x - ship->m_pos.x, 0.0f, position.z - ship->m_pos.z);
    if (apart.magnitude() <= Ship::ShipRadius) {
      vel = ShipVShipCollisions::Collide(networkedShip, other, true);
      // Stored so that later steps of the run use the other ship's velocity after contact.
      other->VelocityForPrediction = ShipVShipCollisions::Collide(other, networkedShip, true);
    }
  }
}

}  // namespace SKV
