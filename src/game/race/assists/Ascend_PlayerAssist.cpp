/*
 * Lifts a ship's model to a target height, holds it there for a time and brings it back to 0,
 * fading the shadow with height. Update runs only with state authority; it picks the state first
 * and then eases the height towards targetZ in every state.
 */
#include "game/race/assists/Ascend_PlayerAssist.hpp"

#include <cmath>

#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void Ascend_PlayerAssist::Start() {
  if (!networkedShip) networkedShip = GetComponent<IRacer>();
}

void Ascend_PlayerAssist::Update() {
  IRacer* racer = networkedShip.Get();
  if (!racer || !racer->HasStateAuthority()) return;
  const Ship* ship = racer->shipControl.Get();
  Platform::GameObject* model = ship ? ship->shipModel.Get() : nullptr;
  if (!model) return;

  const float dt = Platform::Time::deltaTime();
  Vector3 p = model->transform().position();
  const float z = p.z;
  switch (currentState) {
    case state::Ascending:
      if (std::fabs(z - targetZ) < kArriveDistance) {
        // The timer starts on arrival, so the climb does not use up flying time.
        ascendTimer = 0.0f;
        currentState = state::Flying;
      }
      break;
    case state::Flying:
      ascendTimer += dt;
      if (ascendTimer >= ascendTime) {
        // The move below already uses the new target, so descent begins in this same frame.
        targetZ = 0.0f;
        currentState = state::Descending;
      }
      break;
    case state::Descending:
      if (std::fabs(z - targetZ) < kArriveDistance) currentState = state::None;
      break;
    case state::None:
      break;
  }

  // Covers a share of the remaining gap: with a share of 0.1, a gap of 10 shrinks to 9, then 8.1.
  // The clamp stops a long frame from overshooting.
  p.z = z + (targetZ - z) * Platform::Mathf::Clamp01(kHeightRate * dt);
  model->transform().SetPosition(p);
  if (Platform::SpriteRenderer* shadow = shadowSpriteRenderer.Get()) {
    Platform::Color c = shadow->color();
    c.a = Utilities::ConvertRange(z, 0.0f, kShadowTopZ, 0.0f, kShadowAlphaAtTop, false);
    shadow->SetColor(c);
  }
}

}  // namespace SKV
