/*
 * Applies the buffer push, keeps the speed samples and derives the buffer lines. PushAndRecord
 * measures the speed once, before the push, and uses it both as the push's limit and as the new
 * sample. Buffer does this first and then builds the lines from the state's rotation. The Shape
 * methods write to a Ship's own lines instead, through the same direction helpers, so a change to
 * a helper reaches both.
 */
#include "game/race/steps/Buffer_ShipLogic.hpp"

#include <cmath>

#include "game/race/steps/ShipStepState.hpp"
#include "game/race/collision/ColLine.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

void Buffer_ShipLogic::PushWithoutSpeedGain(Vector3& vel, Vector3 push, float speed) {
  vel += push;
  // Velocity (3, 0, 0) with push (0, 0, 4) has length 5 and is scaled back to (1.8, 0, 2.4),
  // length 3. A push that slows the ship is kept as it is, and a ship at rest stays at rest.
  if (vel.magnitude() > speed) vel = vel.normalized() * speed;
}

void Buffer_ShipLogic::RecordSpeed(std::array<float, Ship::kThrustSamples>& thrustData, float speed,
                                   Vector3& averagedSpeed, float& maxSpeed, float& currentThrustPower,
                                   float thrustPower) {
  // Runs from the oldest sample down, so each value is copied before it is overwritten.
  for (std::size_t i = thrustData.size() - 1; i > 0; --i) thrustData[i] = thrustData[i - 1];
  thrustData[0] = speed * 20.0f;
  float sum = 0.0f;
  for (float sample : thrustData) sum += sample;
  // Samples not yet filled count as they stand: a first sample of 10 among four zeros averages 2.
  // Only x is written; y and z keep their values.
  averagedSpeed.x = sum / static_cast<float>(thrustData.size());
  currentThrustPower = thrustPower;
  maxSpeed = Mathf::Max(maxSpeed, averagedSpeed.x);
}

namespace {
// The front lines' fixed turns, made once: every ship reshapes its lines every frame.
const Quaternion kFrontLeftTurn = Quaternion::AngleAxis(-27.5f, Vector3::up);
const Quaternion kFrontRightTurn = Quaternion::AngleAxis(27.5f, Vector3::up);
}  // namespace

namespace {
// The two side helpers mirror each other; turning keeps the length, so each line is 0.75 x
// bufferScale long for a unit right vector.
Vector3 LeftDirection(Vector3 right, float bufferScale) { return kFrontLeftTurn * (-right * bufferScale * 0.75f); }
Vector3 RightDirection(Vector3 right, float bufferScale) { return kFrontRightTurn * (right * bufferScale * 0.75f); }
Vector3 RearDirection(Vector3 side, Vector3 forward, float t, float bufferScale) {
  // Normalizing after the blend keeps the length at 1.5 x bufferScale for each t: halfway between
  // side (1, 0, 0) and back (0, 0, -1) the direction is about (0.71, 0, -0.71). The blend itself
  // is not clamped, so callers clamp t.
  return Vector3::LerpUnclamped(side, -forward, t).normalized() * bufferScale * 1.5f;
}

void ShapeSides(Ship& ship, Vector3 centre, Vector3 right, float bufferScale) {
  // A line that is not there is skipped and the others are still shaped.
  if (ColLine* line = ship.m_bufferLineLeft.Get()) {
    line->center = centre;
    line->Direction = LeftDirection(right, bufferScale);
  }
  if (ColLine* line = ship.m_bufferLineRight.Get()) {
    line->center = centre;
    line->Direction = RightDirection(right, bufferScale);
  }
}
}  // namespace

void Buffer_ShipLogic::ShapeSideBufferLines(Ship& ship, Quaternion rotation, Vector3 right, float bufferScale,
                                            Vector3 boxCenter) {
  ShapeSides(ship, rotation * boxCenter, right, bufferScale);
}

void Buffer_ShipLogic::ShapeBufferLines(Ship& ship, Quaternion rotation, Vector3 right, Vector3 forward,
                                        float bufferScale, float backwardsAmount, Vector3 boxCenter) {
  const Vector3 centre = rotation * boxCenter;
  const float t = Mathf::Clamp01(backwardsAmount);
  ShapeSides(ship, centre, right, bufferScale);
  if (ColLine* line = ship.m_bufferLineRearLeft.Get()) {
    line->center = centre;
    line->Direction = RearDirection(-right, forward, t, bufferScale);
  }
  if (ColLine* line = ship.m_bufferLineRearRight.Get()) {
    line->center = centre;
    line->Direction = RearDirection(right, forward, t, bufferScale);
  }
}

void Buffer_ShipLogic::PushAndRecord(ShipStepState& s, float frameScale, bool pushWhileDisabled) {
  // Must be read before the push, since it is the limit the pushed velocity is held to.
  const float speed = s.vel.magnitude();
  if (pushWhileDisabled || s.thrustDisableTime <= 0.0f)
    PushWithoutSpeedGain(s.vel, s.m_pushForce * frameScale, speed);
  RecordSpeed(s.thrustData, speed, s.m_thrustPower, s.m_maxSpeed, s.m_currentThrustPower, s.thrustPower);
}

void Buffer_ShipLogic::Buffer(ShipStepState& s, const ShipTuning& tuning, Lines lines) {
  // A run pushes also while the thrusters are weakened.
  PushAndRecord(s, 1.0f, true);

  const float yaw = s.rotation.y;
  // Turns yaw, measured from +z, into an angle from +x: yaw 0 gives right (1, 0, 0) and forward
  // (0, 0, 1), yaw 90 gives right (0, 0, -1) and forward (1, 0, 0).
  const float a = (90.0f - yaw) * Mathf::Deg2Rad;
  const Vector3 right(std::sin(a), 0.0f, -std::cos(a));
  const Vector3 r = s.rotation;
  const Quaternion rotation = Quaternion::Euler(s.pitchTurn.Of(r.x), s.yawTurn.Of(r.y), s.bankTurn.Of(r.z));
  // The centre follows pitch, yaw and bank, while right and forward come from yaw alone, so the
  // line directions stay level.
  const Vector3 centre = rotation * tuning.bufferBoxCenter;
  const float scale = tuning.bufferBoxScale;
  s.bufferLines[ShipStepState::kLeft] = {centre, LeftDirection(right, scale)};
  s.bufferLines[ShipStepState::kRight] = {centre, RightDirection(right, scale)};
  // The rear entries keep their previous shape from here on, so a caller asking for Sides must not
  // read them as current.
  if (lines == Lines::Sides) return;
  const Vector3 forward(std::cos(a), 0.0f, std::sin(a));
  const float t = Mathf::Clamp01(tuning.m_backwardsBufferAmount);
  s.bufferLines[ShipStepState::kRearLeft] = {centre, RearDirection(-right, forward, t, scale)};
  s.bufferLines[ShipStepState::kRearRight] = {centre, RearDirection(right, forward, t, scale)};
}

}  // namespace SKV
