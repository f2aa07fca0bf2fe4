/*
 * Supplies arithmetic, lengths, angles and interpolation for a pair of floats that is passed by
 * value. Operations return new vectors, apart from the members that assign to the object itself.
 * The shorter variants delegate: Lerp clamps and calls LerpUnclamped, and SmoothDamp without a
 * speed limit calls the full overload.
 */
#pragma once
// 2D vector with the engine's semantics: == is approximate (difference shorter than 1e-5),
// Normalize gives zero below a length of 1e-5, Lerp clamps its factor.

#include <cmath>
#include <stdexcept>

#include "platform/engine/math/Mathf.hpp"

namespace Platform {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEpsilon = 0.00001f;
  // Compared with the product of two lengths in Angle, hence far smaller than kEpsilon.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

  // Returns a reference, so a component can be assigned by index; an index other than 0 or 1
  // throws.
  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Invalid Vector2 index!");
    }
  }
  // The cast only reuses the switch above; the component is read and returned as a copy, so a
  // const vector is not modified.
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  void Set(float newX, float newY) { x = newX, y = newY; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector2 Normalize(Vector2 v) {
    float mag = v.magnitude();
    // A NaN length fails this comparison too and gives the zero vector.
    return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : Vector2();
  }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  // Multiplies component by component; Dot gives the scalar product.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares saves the square root. The relation is not transitive: x values of 0,
    // 0.000008 and 0.000016 match their neighbours, but the first and last differ.
    return dx * dx + dy * dy < kEpsilon * kEpsilon;
  }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float SqrDistance(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude(); }
  // Degrees in [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    // One square root of the product serves for both lengths.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can carry the cosine slightly past 1 for parallel vectors, where acos would return
    // NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Positive when `to` lies counter-clockwise of `from`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The 2D cross product supplies only the sign: from (1, 0) to (0, 1) it is 1, so the result is
    // 90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t may lie outside [0, 1] and then extrapolates: 1.5 ends half the distance beyond b.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float sqDist = d.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test matters because squaring
    // would make a negative step look like reach; such a step moves away from the target instead.
    // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result is (1.2, 1.6).
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    // Only longer vectors are rescaled, so shorter ones come back unchanged: (3, 4) limited to 2.5
    // becomes (1.5, 2).
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
  }
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    // Needs a unit inNormal to preserve length. For (1, -1) and the normal (0, 1) the dot product
    // is -1, which gives (1, 1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
  }
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Changes this vector in place, whereas the static overload returns a new one.
  constexpr void Scale(Vector2 s) { x *= s.x, y *= s.y; }
  // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
  }
};

// The constants are defined here because Vector2 is still incomplete inside its own body; inline
// lets the header be included in several sources.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace Platform
