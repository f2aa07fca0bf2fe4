/*
 * Does the vector work that needs helpers: text output, damped movement and turning. RotateTowards
 * splits both vectors into direction and length, turns the direction with RotateAbout, moves the
 * length with ClampedMove and multiplies the two. Where no turn axis can be trusted it falls back
 * to MoveTowards.
 */
#include "platform/engine/math/Vector3.hpp"

#include <charconv>

namespace Platform {

namespace {

// A negative maxDelta moves away from `to` without limit: from 5 to 2 by 1 gives 4, by -1 gives 6.
float ClampedMove(float from, float to, float maxDelta) {
  float delta = to - from;
  if (delta > 0.0f) return from + Mathf::Min(delta, maxDelta);
  return from - Mathf::Min(-delta, maxDelta);
}

// Rodrigues' rotation of a unit vector about a unit axis.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Any unit vector at right angles to the unit vector v.
Vector3 AnyPerpendicular(Vector3 v) {
  Vector3 axis = Vector3::Cross(v, Vector3::up);
  // When v lies along up the first cross product is nearly zero and has no usable direction; right
  // is then perpendicular to v.
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::right);
  return axis.normalized();
}

void AppendFixed2(std::string& text, float value) {
  // The largest float has 39 digits before the point, so sign, point and two decimals still fit.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  text.append(buffer, error == std::errc() ? end : buffer);
}

}  // namespace

std::string Vector3::ToString() const {
  std::string text = "(";
  AppendFixed2(text, x);
  text += ", ";
  AppendFixed2(text, y);
  text += ", ";
  AppendFixed2(text, z);
  text += ")";
  return text;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return MathfDetail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  float currentLength = current.magnitude();
  float targetLength = target.magnitude();
  if (currentLength <= kEpsilon || targetLength <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

  Vector3 from = current / currentLength;
  Vector3 to = target / targetLength;
  float dot = Dot(from, to);
  // Nearly parallel directions give a cross product too short for a reliable axis, so the tiny
  // turn left is made in a straight line.
  if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

  float angle = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
  Vector3 axis = dot < -1.0f + kEpsilon ? AnyPerpendicular(from) : Cross(from, to).normalized();
  // Towards the target, never past it; away from it, never past the opposite direction.
  float turn = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
  Vector3 direction = RotateAbout(from, axis, turn);
  return direction * ClampedMove(currentLength, targetLength, maxMagnitudeDelta);
}

}  // namespace Platform
