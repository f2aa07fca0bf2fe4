/*
 * Runs a cycle of two timers: the fade after a pulse, then the charge, then a single call to
 * `Fire`. `Update` colours the circle from whichever timer is running, and zeroing both starts the
 * next cycle. `Fire` adds directly to the velocity of each ship in range.
 */
#include "game/track/props/PulsingMagnet.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Color;
using Platform::Mathf;
using Platform::Vector3;

void PulsingMagnet::Start() {
  // The tint says which way the magnet acts: blue pulls, red pushes.
  const Color tint = mode == Mode::Attract ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1);
  offColor = offColor * tint;
  onColor = onColor * tint;
}

void PulsingMagnet::Update() {
  const float dt = Platform::Time::deltaTime();
  Platform::SpriteRenderer* sprite = circle.Get();
  Color colour = sprite ? sprite->color() : offColor;
  // Twice the range is the diameter, so a sprite one unit wide covers the whole reach.
  if (sprite) sprite->transform().SetLocalScale(Vector3::one * (Range * 2.0f));
  colour = Color::Lerp(colour, offColor, Mathf::Min(1.0f, 5.0f * dt));

  if (resetTimer < Reset) {
    colour = Color::Lerp(onColor, offColor, Mathf::Clamp01(resetTimer / Reset));
    resetTimer += dt;
  } else if (pulseTimer < Pulse) {
    // Charging goes only a third of the way to `onColor`, which leaves the pulse itself to stand
    // out. Halfway through, the blend is 0.5 / 3, about 0.17.
    colour = Color::Lerp(offColor, onColor, (pulseTimer / Pulse) / 3.0f);
    pulseTimer += dt;
  }
  // Tested apart from the branches above, so the frame that completes the charge also fires.
  if (pulseTimer >= Pulse) {
    colour = onColor;
    Fire();
    pulseTimer = 0.0f;
    resetTimer = 0.0f;
  }
  if (sprite) sprite->SetColor(colour);
}

void PulsingMagnet::Fire() {
  auto* ships = GameManager::Get<Managers::IShipManager>();
  // The falloff divides by `Range`, so zero must not get past here.
  if (!ships || Range <= 0.0f) return;
  const Vector3 centre = transform().position();
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = ships->LoadedRacerAt(i);
    Ship* ship = racer ? racer->shipControl.Get() : nullptr;
    if (!ship) continue;
    const Vector3 toMagnet = centre - racer->transform().position();
    const float d = toMagnet.magnitude();
    if (d > Range) continue;
    Vector3 direction = d > 0.0f ? toMagnet / d : Vector3::zero;
    if (mode == Mode::Repulse) direction = -direction;
    // Falls with the square of the distance: with `Range` 5, a ship 2.5 away gets 0.75 of `Force`
    // and one at 5 gets none. A ship exactly at the centre has no direction and isn't moved.
    const float falloff = 1.0f - (d / Range) * (d / Range);
    ship->m_state.vel += direction * (Force * falloff);
  }
}

}  // namespace SKV
