/*
 * Gives three floats the arithmetic of a plain value: operators, products, interpolation,
 * projection and stepwise movement. Functions take vectors by value and return new ones; only the
 * index operator, Set, the compound assignments and the non-static Normalize and Scale change the
 * object itself. Lengths are compared squared where that saves a root, and divisions by a length
 * are guarded by a threshold or a zero test, except in the plain operators. SmoothDamp keeps its
 * state in the caller's currentVelocity, so the same variable must be passed on each step of one
 * movement.
 */
#pragma once
// 3D vector in the engine's left-handed frame: x right, y up, z forward. == is approximate
// (difference shorter than 1e-5), Normalize gives zero below a length of 1e-5.

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Serves both as the shortest length that still has a direction and as the distance below which
  // two vectors compare equal.
  static constexpr float kEpsilon = 0.00001f;
  // Compared in Angle with the product of two lengths, not with a single length, hence far smaller
  // than kEpsilon.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  // Implicit both ways, as in the engine: z is added as 0 or dropped.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
  constexpr operator Vector2() const { return {x, y}; }

  // Only declared here, because the type is still incomplete inside its own body; the constexpr
  // definitions follow the class.
  static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw std::out_of_range("Invalid Vector3 index!");
    }
  }
  // Reuses the switch above, including its exception. The cast does no harm to a const vector, as
  // the element is only read and returned by value.
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  void Set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // As the engine prints vectors in logs: "(1.00, -2.50, 0.00)", invariant culture.
  std::string ToString() const;
  // The test is written so that a NaN length fails it and gives the zero vector too.
  static Vector3 Normalize(Vector3 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : Vector3();
  }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  // There is no check for d == 0: the components then become infinite or NaN, so callers test the
  // divisor first.
  friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }
  // Compares squared lengths to avoid a root. Being approximate, equality does not carry over: x
  // values 0, 0.000008 and 0.000016 are equal pair by pair, yet the first and last differ. A
  // vector with a NaN component is not equal even to itself.
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(right, up) is forward, Cross(up, right) is
  // back. Parallel vectors give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Degrees in [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    // One root of the product replaces two separate roots.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Signed like a rotation about `axis`: SignedAngle(forward, right, up) is +90.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the sign of the dot product is used, so `axis` need not have unit length. In the
    // example Cross(forward, right) is up, its dot product with up is 1, and the 90 degrees stay
    // positive.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside 0 to 1 continues along the line: from x = 2 to x = 6, t = 1.5 gives 8.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // From zero towards (3, 4, 0), 5 away, a step of 2 gives (1.2, 1.6, 0) and a step of 6 gives the
  // target. A negative step moves away from it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sqDist = d.sqrMagnitude();
    // The zero test comes first because the division below needs a distance, even for a negative
    // step. Returning the target itself lets the movement end exactly there, without overshoot or
    // rounding.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Vectors within the limit come back unchanged, with no root taken; the zero vector takes that
    // way too, so the division never meets a zero length.
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
  }
  // Dividing by the squared length makes any length of onNormal work: (3, 4, 0) onto (2, 0, 0) has
  // dot product 6 and squared length 4, so the factor is 1.5 and the result (3, 0, 0).
  static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return {};
    return onNormal * (Dot(v, onNormal) / sqr);
  }
  // Removes what Project would return. With a normal too short to use, Project gives zero and this
  // gives v, so the two still add up to v.
  static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqr = Dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
  }
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    // inNormal must have unit length, as nothing here divides by it. (1, -1, 0) off up has dot
    // product -1, so 2 * up is added, giving (1, 1, 0).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  constexpr void Scale(Vector3 s) { x *= s.x, y *= s.y, z *= s.z; }
  // Works on each component alone, so the result may equal neither input: (1, 5, 0) and (2, 3, 0)
  // give (1, 3, 0).
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float deltaTime) {
    // An infinite maxSpeed stands for no speed limit.
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }
  // Turns `current` towards `target` by at most maxRadiansDelta (negative turns away, up to
  // the opposite direction) while its length moves towards the target's by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
};

// Inline lets every source file that includes this header share one definition; constexpr makes
// the values usable in constant expressions.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace Platform
