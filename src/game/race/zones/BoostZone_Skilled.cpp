/*
 * Runs two passes each frame: the first opens an attempt for a ship entering gate A, the second
 * settles the open attempts. An attempt ends with a push when its ship is within radiusB of gate
 * B, or without one when its timer runs out or its ship is gone. checkBoost holds at most one
 * attempt per ship, so lingering in gate A neither restarts a running timer nor replays the effect
 * meanwhile.
 */
#include "game/race/zones/BoostZone_Skilled.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Vector3;

Vector3 BoostZone_Skilled::GateA() const { return transform().position() + transform().rotation() * offsetA; }
Vector3 BoostZone_Skilled::GateB() const { return transform().position() + transform().rotation() * offsetB; }

bool BoostZone_Skilled::HasAttempt(const IRacer* ship) const {
  for (const PotentialBoost& attempt : checkBoost)
    if (attempt.ship.Get() == ship) return true;
  return false;
}

void BoostZone_Skilled::PlayParticlesAt(Vector3 point) {
  IParticleSystem* effect = particles.Get();
  if (!effect) return;
  if (!effect->isStopped()) effect->Stop(true);
  effect->SetPosition(point);
  effect->Play(true);
}

void BoostZone_Skilled::Update() {
  const Vector3 a = GateA();
  const Vector3 b = GateB();
  const Vector3 u = (b - a).normalized();

  if (const auto* ships = GameManager::Get<Managers::IShipManager>()) {
    for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
      IRacer* racer = ships->LoadedRacerAt(i);
      const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
      if (!ship || ship->HasShipFinished()) continue;
      // The 0.25 limit lets the line from the ship to A lean up to about 75 degrees from the
      // A-to-B line.
      const Vector3 position = racer->transform().position();
      // Only a ship coming into A from its own side, heading for B, starts an attempt.
      if (Vector3::Distance(position, a) <= radiusA && Vector3::Dot(u, (a - position).normalized()) > 0.25f &&
          !HasAttempt(racer)) {
        PlayParticlesAt(a);
        checkBoost.push_back({racer, minBoostTimer});
      }
    }
  }

  // Runs from the back because erasing shifts only the later entries, which have been handled
  // already.
  for (std::size_t i = checkBoost.size(); i-- > 0;) {
    PotentialBoost& attempt = checkBoost[i];
    IRacer* racer = attempt.ship.Get();
    Ship* ship = racer ? racer->shipControl.Get() : nullptr;
    // Gate B is tested before the timer is reduced, so arriving in the very frame in which the
    // time would run out still counts.
    if (ship && Vector3::Distance(racer->transform().position(), b) <= radiusB) {
      ship->m_state.vel += u * boost;
      PlayParticlesAt(b);
      checkBoost.erase(checkBoost.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    attempt.timer -= Platform::Time::deltaTime();
    if (attempt.timer <= 0.0f || !ship) checkBoost.erase(checkBoost.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace SKV
