/*
 * Runs one slipstream point through its life. InitSlipstream fills and activates it; after that
 * each frame takes the frame time off its life, then tests the loaded ships against a radius that
 * follows its age. A ship that passes goes to BoostShip, which reports the point to that ship's
 * own ShipSlipstream, so no velocity changes here. An expired point only turns inactive and can be
 * filled again.
 */
#include "game/race/slipstream/SlipstreamParticle.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/input/IShipInputTarget.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

// The ship fires its left or right booster.
bool FiresABooster(ShipInput& input) {
  // The booster masks come from the ship's input target; without a target a default-made set is
  // used.
  const IShipInputTarget* target = input.Ship();
  static const ShipInputFlags kDefaults;
  const ShipInputFlags& bits = target ? target->InputFlags() : kDefaults;
  return (input.BOOSTFLAGS() & (bits.LEFT_BOOST | bits.RIGHT_BOOST)) != 0;
}

}  // namespace

void SlipstreamParticle::InitSlipstream(Vector3 _pos, float _life, float _boost, const Platform::AnimationCurve& _curve,
                                        Vector3 _dir, IRacer* _ship) {
  position = _pos;
  life = startLife = _life;
  boostAmount = _boost;
  boostCurve = _curve;
  dir = _dir;
  myShip = _ship;
  active = true;
  myShipSS = _ship ? _ship->GetComponent<ShipSlipstream>() : nullptr;
  // A reused point may still have its effect running from the life before.
  if (IParticleSystem* effect = particles.Get())
    if (!effect->isStopped()) effect->Stop(true);
}

void SlipstreamParticle::Update() {
  if (active) UpdateSlipstream();
  UpdatePosition();
}

void SlipstreamParticle::UpdatePosition() {
  const IParticleSystem* effect = particles.Get();
  if (!effect || !effect->isPlaying()) return;
  transform().SetPosition(position);
  transform().SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, -Mathf::Atan2(dir.x, dir.y) * Mathf::Rad2Deg));
}

void SlipstreamParticle::UpdateSlipstream() {
  life -= Platform::Time::deltaTime();
  if (life <= 0.0f) {
    // An expiring point leaves before the ship search, so it gives no push in its last frame: 0.01
    // s of life less a 0.016 s frame is already below 0.
    active = false;
    return;
  }
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships) return;
  const float reach = CurrentRadius();
  IRacer* emitter = myShip.Get();
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* ship = ships->LoadedRacerAt(i);
    if (!ship || ship == emitter) continue;
    const Vector3 at = ship->transform().position();
    const float dx = position.x - at.x, dz = position.z - at.z;
    // Height is ignored, and comparing squares needs no root: with a reach of 1.1, dx 0.9 and dz
    // 0.6 give 1.17 against 1.21, so the ship is within.
    if (dx * dx + dz * dz > reach * reach) continue;
    // Taken only from behind: the point lies ahead of the ship along the emitter's line.
    if (Vector3::Dot(dir, (position - at).normalized()) <= 0.0f) continue;
    ShipInput* input = ship->GetComponent<ShipInput>();
    if (!input || !FiresABooster(*input)) continue;
    BoostShip(*ship, emitter);
  }
}

void SlipstreamParticle::BoostShip(IRacer& _ship, IRacer* _source) {
  ShipSlipstream* receiver = _ship.GetComponent<ShipSlipstream>();
  if (!receiver) return;
  const Vector3 toPoint = position - _ship.transform().position();
  const Vector3 u = toPoint.normalized();
  const float s = toPoint.magnitude();
  const float reach = CurrentRadius();
  float offset = reach > 0.0f ? Mathf::Min(u.x * s / reach, 1.0f) : 0.0f;
  if (u.y * dir.x - u.x * dir.y < 0.0f) offset = -offset;
  // The curve is read at the point's age: 0.2 s left of 0.8 s is age 0.75.
  receiver->AddSlipstreamBoost(boostAmount * boostCurve.Evaluate(Age()), dir, position, _source, offset);
}

}  // namespace SKV
