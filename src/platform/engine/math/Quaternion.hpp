#pragma once
// Rotation quaternion with the engine's conventions: left-handed, Euler angles in degrees
// applied Z first, then X, then Y, so Euler(x, y, z) = rotY * rotX * rotZ. == treats two
// rotations as equal when their dot product exceeds 1 - 1e-6.
//
// Unlike the engine's struct, a default-constructed Quaternion is the identity, not the
// all-zero value that rotates everything to zero.

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr float kEpsilon = 0.000001f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Quaternion index!");
    }
  }
  float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

  void Set(float newX, float newY, float newZ, float newW) { x = newX, y = newY, z = newZ, w = newW; }

  // Degrees, each in [0, 360): the Z-X-Y decomposition. At +-90 degrees of pitch the bank
  // folds into the yaw and z is 0.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // The sine and cosine of half an angle in degrees: what Euler and AngleAxis make of an
  // angle. Made once, it serves every rotation by that angle, to the bit.
  struct HalfAngle {
    double s = 0.0;
    double c = 1.0;
    static HalfAngle Of(float degrees);
  };
  // HalfAngle::Of of the angle asked last, kept: a ship turns its lines and its body by the
  // same yaw more than once, and the look-ahead's pitch and bank stay put for a whole run.
  class HalfAngleMemo {
   public:
    HalfAngle Of(float degrees) {
      // Compared by bits: -0 and +0 are equal but their sines are not.
      const auto bits = std::bit_cast<std::uint32_t>(degrees);
      if (!m_known || bits != m_bits) {
        m_value = HalfAngle::Of(degrees);
        m_bits = bits;
        m_known = true;
      }
      return m_value;
    }

   private:
    HalfAngle m_value;
    std::uint32_t m_bits = 0;
    bool m_known = false;
  };

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion Euler(HalfAngle x, HalfAngle y, HalfAngle z);
  // Rotation of `angle` degrees about `axis`; the identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  static Quaternion AngleAxis(HalfAngle angle, Vector3 axis);
  // Angle in degrees, in [0, 360]; the axis is (1, 0, 0) for the identity.
  void ToAngleAxis(float& angle, Vector3& axis) const;
  // The rotation whose forward is `forward` and whose up is as close to `upwards` as it can
  // be; the identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion Inverse(Quaternion q);
  // The identity for a (nearly) zero quaternion.
  static Quaternion Normalize(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between two rotations, in [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend along the shorter arc, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  friend constexpr Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part; q is taken to be a unit quaternion.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return IsEqualUsingDot(Dot(a, b)); }

 private:
  static constexpr bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace Platform
