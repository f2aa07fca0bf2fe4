/*
 * Gives four floats the same value arithmetic as Vector3, with w treated as a full fourth
 * component in lengths, dot products and comparisons. Nothing here divides by w or gives it a
 * special meaning for points or directions. Functions return new vectors; only the index operator,
 * Set, the compound assignments and the non-static Normalize and Scale change the object.
 * Projection and the step functions build on Dot and the operators.
 */
#pragma once
// 4D vector, mostly for matrix columns and colours; converts implicitly to and from the
// smaller vectors (missing components are 0, extra ones dropped).

#include <cmath>
#include <stdexcept>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // Used as a length in Normalize and, squared, as the limit for equality.
  static constexpr float kEpsilon = 0.00001f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w stays 0 here and in the conversions below; code that needs 1 in w must use the four-float
  // constructor.
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
  constexpr operator Vector3() const { return {x, y, z}; }
  constexpr operator Vector2() const { return {x, y}; }

  static const Vector4 zero, one, positiveInfinity, negativeInfinity;

  // Returns a reference, so elements can be assigned by index; an index outside 0 to 3 throws
  // instead of reaching past the fields.
  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Vector4 index!");
    }
  }
  // Shares the switch and exception of the overload above; returning a copy keeps a const vector
  // unchanged.
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // w counts towards the length: (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). To
  // normalise only x, y and z, convert to Vector3 first.
  static Vector4 Normalize(Vector4 v) {
    float mag = v.magnitude();
    return mag > kEpsilon ? v / mag : Vector4();
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
  constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }
  // A difference in w alone makes two vectors unequal, even when their x, y and z match. The
  // comparison is strict and approximate, so it must not be relied on to be transitive.
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  // Clamping t keeps the result between the two ends; LerpUnclamped carries on past them.
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // At t = 1 rounding may leave the result slightly off b, as b is reached by adding the
  // difference to a.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sqDist = d.sqrMagnitude();
    // Equal vectors are caught first, since the line below divides by the distance. A negative
    // step skips the second test and moves away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sqDist) * maxDistanceDelta;
  }
  static constexpr Vector4 Project(Vector4 a, Vector4 b) {
    float sqr = Dot(b, b);
    // A b of almost no length has no direction to project onto; zero is returned before the
    // division can blow up.
    if (sqr < Mathf::Epsilon) return {};
    // The quotient by the squared length lets b have any length: a = (0, 0, 0, 6) onto b = (0, 0,
    // 0, 2) gives 12 / 4 = 3, hence (0, 0, 0, 6).
    return b * (Dot(a, b) / sqr);
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  constexpr void Scale(Vector4 s) { x *= s.x, y *= s.y, z *= s.z, w *= s.w; }
  // Picks the smaller value for each component separately, so the result can mix both inputs.
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
};

// Defined after the class because a constexpr object needs its complete type; inline allows the
// header in several source files.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace Platform
