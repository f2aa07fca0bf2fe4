#include "game/race/steps/Rotate_ShipLogic.hpp"

#include "game/core/util/Utilities.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

float Rotate_ShipLogic::YawVelocity(float r0, float rotAccel, float& rotAccel2, float maxRotAccel,
                                    float rotAccScale, float maxRotSpeed, float rotAccelMultiply,
                                    float frameScale, float damping) {
  rotAccel2 = Mathf::Clamp(rotAccel2, -3.0f * maxRotAccel, 3.0f * maxRotAccel);
  const float r1 = Mathf::Clamp(r0 + frameScale * rotAccScale * rotAccel2, -maxRotSpeed, maxRotSpeed);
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

void Rotate_ShipLogic::Rotate(ShipStepState& s, const ShipTuning& t, float dt) {
  s.rotVelicity = YawVelocity(s.rotVelicity, s.rotAccel, s.rotAccel2, t.maxRotAccel, t.rotAccScale, t.maxRotSpeed,
                              t.rotAccelMultiply, 1.0f, kFixedStepDamping);
  EaseRotationModifier(s.m_rotationModifier, dt);
  s.rotVelicity += s.m_rotationModifier;
  s.rotation.y = Utilities::WRAP(s.rotation.y + s.rotVelicity * t.rotScale, 0.0f, 359.0f);
}

}  // namespace SKV
