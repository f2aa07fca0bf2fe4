/*
 * Supplies the neutral answers a shape falls back on: no hit, no outline, and a centre taken from
 * the bound ship's state or, without a ship, from the object's transform.
 */
#include "game/race/collision/ColliderDefault.hpp"

#include "game/race/ship/Ship.hpp"

namespace SKV {

bool ColliderDefault::Collide(ColliderDefault&, Platform::Vector3&, COLLISION_TYPE) { return false; }

Platform::Vector3 ColliderDefault::RelativeCenter() const {
  if (const Ship* owner = ship.Get()) return owner->m_state.pos + center;
  return transform().position() + center;
}

void ColliderDefault::GenerateMesh(std::vector<Platform::Vector3>&) {}

void ColliderDefault::SetShip(Ship* owner) noexcept { ship = owner; }

void ColliderDefault::Start() { ship = GetComponentInParent<Ship>(true); }

}  // namespace SKV
