/*
 * Runs one collectable from reset to pickup or expiry. Update spins it, ages it, moves it while
 * gravity is set, and tests for the local player only once it has landed. Pickup and expiry both
 * end in the claimed flag, which stops further updates until ResetMiniGame clears it.
 */
#include "game/race/assists/MiniGamePoint_PlayerAssist.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/assists/MiniGame_PlayerAssist.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

using Platform::Vector2;
using Platform::Vector3;

namespace {

IRacer* LocalPlayerShip() {
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  return ships ? ships->PlayerRacer() : nullptr;
}

}  // namespace

void MiniGamePoint_PlayerAssist::Link(MiniGame_PlayerAssist* miniGameControl) { control = miniGameControl; }

void MiniGamePoint_PlayerAssist::Launch(float _vel, float _grav) noexcept {
  velocity = _vel;
  gravity = _grav;
}

void MiniGamePoint_PlayerAssist::ResetMiniGame(IRacer* _ship) {
  owner = _ship;
  visibleTimer = 0.0f;
  claimed = false;
  Show();
}

void MiniGamePoint_PlayerAssist::Claim(IRacer* ship) {
  // The flag is set before anyone is told, so one point pays out once per reset.
  if (claimed || !allowCollection) return;
  claimed = true;
  if (MiniGame_PlayerAssist* game = control.Get()) game->PointClaimed(ship);
  // The charge goes to the local player's ship, whichever ship was passed in.
  if (IRacer* player = LocalPlayerShip())
    if (BoostAbility_PlayerAssist* boost = player->BoostAbility.Get())
      boost->SetCharge(boost->BoostCharge() + kChargeGained, false);
  Hide();
}

void MiniGamePoint_PlayerAssist::Show() {
  if (Platform::GameObject* shown = visuals.Get()) shown->SetActive(true);
}

void MiniGamePoint_PlayerAssist::Hide() {
  if (Platform::GameObject* shown = visuals.Get()) shown->SetActive(false);
}

void MiniGamePoint_PlayerAssist::CheckIfClaimed() {
  IRacer* player = LocalPlayerShip();
  if (!player || player == owner.Get()) return;
  const Vector3 a = player->transform().position();
  const Vector3 b = transform().position();
  // Height is left out: only the XY distance counts.
  if (Vector2::Distance(Vector2(a.x, a.y), Vector2(b.x, b.y)) < kCollectRadius) Claim(player);
}

void MiniGamePoint_PlayerAssist::Update() {
  if (claimed) return;
  const float dt = Platform::Time::deltaTime();
  if (Platform::GameObject* shown = visuals.Get())
    shown->transform().Rotate(Vector3(0.0f, 0.0f, kSpinDegreesPerSecond * dt));

  visibleTimer += dt;
  if (visibleTimer >= visibleTime) {
    // Expiry reuses the claimed flag but gives no charge and does not tell the control.
    claimed = true;
    Hide();
    return;
  }

  if (gravity != 0.0f) {
    velocity -= gravity * dt;
    Vector3 p = transform().position();
    p.z += velocity * dt;
    // The velocity test lets a point launched from ground height or below rise first instead of
    // landing at once.
    if (p.z <= kGroundZ && velocity < 0.0f) {
      p.z = kGroundZ;
      // Zero gravity marks the point as landed, which opens it for collection below in this same
      // frame.
      gravity = 0.0f;
    }
    transform().SetPosition(p);
  }
  // Only a point on the ground can be taken.
  if (gravity == 0.0f) CheckIfClaimed();
}

}  // namespace SKV
