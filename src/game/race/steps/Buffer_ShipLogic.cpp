#include "game/race/steps/Buffer_ShipLogic.hpp"

#include <cmath>

#include "game/race/steps/CachedVars.hpp"
#include "game/race/collision/ColLine.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

void Buffer_ShipLogic::PushWithoutSpeedGain(Vector3& vel, Vector3 push, float speed) {
  vel += push;
  if (vel.magnitude() > speed) vel = vel.normalized() * speed;
}

void Buffer_ShipLogic::RecordSpeed(std::array<float, Ship::kThrustSamples>& thrustData, float speed,
                                   Vector3& averagedSpeed, float& maxSpeed, float& currentThrustPower,
                                   float thrustPower) {
  for (std::size_t i = thrustData.size() - 1; i > 0; --i) thrustData[i] = thrustData[i - 1];
  thrustData[0] = speed * 20.0f;
  float sum = 0.0f;
  for (float sample : thrustData) sum += sample;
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
void ShapeSides(Ship& ship, Vector3 centre, Vector3 right, float bufferScale) {
  if (ColLine* line = ship.m_bufferLineLeft.Get()) {
    line->center = centre;
    line->Direction = kFrontLeftTurn * (-right * bufferScale * 0.75f);
  }
  if (ColLine* line = ship.m_bufferLineRight.Get()) {
    line->center = centre;
    line->Direction = kFrontRightTurn * (right * bufferScale * 0.75f);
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
    line->Direction = Vector3::LerpUnclamped(-right, -forward, t).normalized() * bufferScale * 1.5f;
  }
  if (ColLine* line = ship.m_bufferLineRearRight.Get()) {
    line->center = centre;
    line->Direction = Vector3::LerpUnclamped(right, -forward, t).normalized() * bufferScale * 1.5f;
  }
}

void Buffer_ShipLogic::Buffer(Ship& MyShip, CachedVars& cv, Lines lines) {
  const float speed = cv.vel.magnitude();
  PushWithoutSpeedGain(cv.vel, cv.m_pushForce, speed);
  RecordSpeed(cv.thrustData, speed, cv.m_thrustPower, cv.m_maxSpeed, cv.m_currentThrustPower, cv.thrustPower);

  const float yaw = MyShip.m_rotation.y;
  const float a = (90.0f - yaw) * Mathf::Deg2Rad;
  const Vector3 right(std::sin(a), 0.0f, -std::cos(a));
  const Vector3 r = MyShip.m_rotation;
  const Quaternion rotation =
      Quaternion::Euler(MyShip.m_pitchTurn.Of(r.x), MyShip.m_yawTurn.Of(r.y), MyShip.m_bankTurn.Of(r.z));
  if (lines == Lines::Sides) {
    ShapeSideBufferLines(MyShip, rotation, right, cv.bufferBoxScale, cv.bufferBoxCenter);
    return;
  }
  const Vector3 forward(std::cos(a), 0.0f, std::sin(a));
  ShapeBufferLines(MyShip, rotation, right, forward, cv.bufferBoxScale, cv.m_backwardsBufferAmount,
                   cv.bufferBoxCenter);
}

}  // namespace SKV
