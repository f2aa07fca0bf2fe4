/*
 * Defines the Vector2 form of SmoothDamp by handing its arguments, unchanged and in order, to the
 * MathfDetail routine.
 */
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return MathfDetail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Platform
