/*
 * Lets a look-ahead run react to the other ships. FindOthers lists the racers and their positions,
 * and ShipCollision, called with the step number, goes through the world's racers and replaces the
 * simulated velocity on contact. The world keeps the velocity estimates between steps.
 */
#include "game/race/steps/ShipCollide_ShipLogic.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/race/steps/IShipStepWorld.hpp"
#include "game/race/steps/ShipStepState.hpp"

namespace SKV {

using Platform::Vector3;

void ShipCollide_ShipLogic::FindOthers(const IRacer* networkedShip, std::vector<Other>& others) {
  others.clear();
  // Asked by every look-ahead run: one cast per root, not one per call.
  auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships) return;
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* other = ships->LoadedRacerAt(i);
    if (!other || other == networkedShip) continue;
    others.push_back({other, other->transform().position()});
  }
}

void ShipCollide_ShipLogic::ShipCollision(ShipStepState& s, const ShipTuning& t, IShipStepWorld& world, int frames) {
  if (!t.m_shipCollision || !t.shipStarted) return;
  const std::size_t count = world.OtherCount();
  for (std::size_t k = 0; k < count; ++k) {
    Vector3 position = world.OtherPosition(k);
    // Measured to the racer's listed position, before the estimate moves it.
    if (Vector3::Distance(position, s.pos) >= IgnoreDistance) continue;
    if (frames == 0) world.SeedOtherEstimate(k);
    const Vector3 estimate = world.OtherEstimate(k);
    if (Vector3::Dot(position - s.pos, s.vel) > 0.0f && Vector3::Dot(estimate, s.vel) > 0.0f) {
      // The estimate is a distance per step: 0.1 at step 12 puts the racer 1.2 further on. Height
      // is left alone.
      position.x += estimate.x * static_cast<float>(frames);
      position.z += estimate.z * static_cast<float>(frames);
    }
    const Vector3 apart(position.x - s.pos.x, 0.0f, position.z - s.pos.z);
    // Racers later in the loop are tested against this new velocity.
    if (apart.magnitude() <= Ship::ShipRadius) s.vel = world.CollideWithOther(k);
  }
}

}  // namespace SKV
