/*
 * Turns the boosters' accelerations into yaw and roll on a ShipStepState. Rotate derives the new
 * yaw velocity, adds the eased modifier and turns the state's yaw. Bank reads the yaw velocity
 * left in the state, so it leans with the current turn only when it runs after Rotate. Nothing is
 * kept between calls but what the state holds.
 */
#include "game/race/steps/Rotate_ShipLogic.hpp"

#include "game/core/util/Utilities.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

float Rotate_ShipLogic::YawVelocity(float r0, float rotAccel, float& rotAccel2, float maxRotAccel,
                                    float rotAccScale, float maxRotSpeed, float rotAccelMultiply,
                                    float frameScale, float damping) {
  rotAccel2 = Mathf::Clamp(rotAccel2, -3.0f * maxRotAccel, 3.0f * maxRotAccel);
  const float r1 = Mathf::Clamp(r0 + frameScale * rotAccScale * rotAccel2, -maxRotSpeed, maxRotSpeed);
  // The push is capped at 1.5 either way: a rotAccel of 2 turns like 1.5, and -4 like -1.5.
  const float turn = Mathf::Abs(rotAccel) > 1.5f ? Mathf::Sign(rotAccel) * rotAccScale * 1.5f * frameScale
                                                 : rotAccel * rotAccScale * frameScale;
  const float r2 = r0 + turn;
  return (r1 + r2 * rotAccelMultiply) * 0.5f * damping;
}

void Rotate_ShipLogic::EaseRotationModifier(float& m, float dt) {
  if (m > 0.0f)
    m -= dt;
  else if (m < 0.0f)
    m += dt;
}

void Rotate_ShipLogic::Rotate(ShipStepState& s, const ShipTuning& t, float dt, float frameScale, float damping) {
  s.rotVelicity = YawVelocity(s.rotVelicity, s.rotAccel, s.rotAccel2, t.maxRotAccel, t.rotAccScale, t.maxRotSpeed,
                              t.rotAccelMultiply, frameScale, damping);
  EaseRotationModifier(s.m_rotationModifier, dt);
  // The modifier goes into the stored velocity, so the next step starts from it too.
  s.rotVelicity += s.m_rotationModifier;
  s.rotation.y = Utilities::WRAP(s.rotation.y + s.rotVelicity * t.rotScale * frameScale, 0.0f, 359.0f);
}

void Rotate_ShipLogic::Bank(ShipStepState& s, const ShipTuning& t, float rotationFactor, bool wallThrusting,
                            float dt) {
  float g = 0.0f;
  if (!(s.thrustPower < 2.2f || Mathf::Abs(s.rotAccel) < 0.01f))
    g = (Mathf::Abs(s.rotAccel) * 0.5f + s.thrustPower * 5.0f) * Mathf::Sign(s.rotAccel);
  g /= 60.0f;
  // A push under 6 is dropped and one of 60 gives full bank: rotAccel 2 with thrustPower 3 makes
  // 16, so b is 0.267.
  const float b = Mathf::Abs(g) < 0.1f ? 0.0f : Mathf::Clamp(g, -1.0f, 1.0f);
  const float r = rotationFactor * 30.0f;
  float target = b * r + r * (s.rotVelicity / t.maxRotSpeed) * 0.5f;
  if (Mathf::Abs(target) < t.macros->BANK_TARGET_SNAP) target = 0.0f;
  target *= wallThrusting ? 1.0f : 1.5f;
  s.rotation.z += (target - s.rotation.z) * Mathf::Clamp01(dt * 5.0f);
}

}  // namespace SKV
