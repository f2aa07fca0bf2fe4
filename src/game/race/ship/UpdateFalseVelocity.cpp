/*
 * Moves an offset in two phases chosen by usingFalseVelocity: while it is set, ProcessVelocity
 * carries the offset along with the velocity, and once it is cleared, Update fades what is left.
 */
#include "game/race/ship/UpdateFalseVelocity.hpp"

#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Time;
using Platform::Vector3;

void UpdateFalseVelocity::AddFalseVelocity(Vector3 amount) {
  usingFalseVelocity = true;
  velocity += amount;
  position = Vector3::zero;
}

void UpdateFalseVelocity::SetFalseVelocity(Vector3 amount) {
  velocity = amount;
  usingFalseVelocity = true;
  position = Vector3::zero;
}

void UpdateFalseVelocity::ProcessVelocity() {
  if (velocity.magnitude() > 0.5f) {
    position += velocity;
    velocity -= velocity * falseVelocityFriction * Time::deltaTime();
  } else {
    CancelFalseVelocity();
  }
}

void UpdateFalseVelocity::CancelFalseVelocity() {
  usingFalseVelocity = false;
  // position is kept, so the offset fades in Update instead of jumping back.
  velocity = Vector3::zero;
}

void UpdateFalseVelocity::Update() {
  if (usingFalseVelocity || position == Vector3::zero) return;
  position -= position * falseVelocityFriction * Time::deltaTime();
  // Proportional decay alone would only approach zero.
  if (position.magnitude() < 1.0f) position = Vector3::zero;
}

}  // namespace SKV
