// Ship-to-ship contact across devices: every owner bounces its own ships from what it sees,
// and a hit reported on another device's ship is predicted here until its owner confirms.

#include <algorithm>

#include "game/net/NetworkedShip.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/ShipVShipCollisions.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"

namespace SKV {

void NetworkedShip::CollidedWithShip(NetworkedShip* hit) {
  Ship* ship = shipControl.Get();
  if (!hit || hit == this || !ship || !ship->HasShipStarted()) return;
  Ship* other = hit->shipControl.Get();
  const bool otherIgnores = other && other->m_ignoreCollisions;
  if (!otherIgnores) ship->m_state.vel = ShipVShipCollisions::Collide(this, hit, false);
  // The other ship is bounced here only where this device simulates it too.
  if (IsNetworked() && !hit->HasStateAuthority()) return;
  if (other && !otherIgnores) other->m_state.vel = ShipVShipCollisions::Collide(hit, this, false);
}

void NetworkedShip::PredictLocalCollision() {
  m_points->useLocalCollisionPoints = true;
  m_points->localCollisionSimulatedPoints.clear();
  if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->NewInterpolationData();
}

void NetworkedShip::HitShip(NetworkedShip* hitShip, Platform::Vector3 hitVel, int type) {
  if (!hitShip || !IsNetworked()) return;
  hitShip->PredictLocalCollision();
  hitShip->Rpc_CollidedWith(networkID, hitShip->transform().position(), transform().position(), hitVel,
                            movementVelocity, type);
}

void NetworkedShip::Stunned(Platform::Vector3 linearVelocity, float angularVelocity, float duration) {
  Ship* ship = shipControl.Get();
  if (!ship) return;
  ship->m_state.vel = linearVelocity;
  ship->m_state.rotVelicity = angularVelocity;
  ship->m_state.thrustDisableTime = std::max(ship->m_state.thrustDisableTime, duration);
}

}  // namespace SKV
