/*
 * Converts rotations to and from Euler angles, axis-angle pairs and direction vectors, and blends
 * or steps between them. Most of the trigonometry runs in double and is narrowed to float at the
 * end. Both Euler overloads meet in the HalfAngle form, so a kept half angle gives the same result
 * as the angle in degrees. FromBasis and the blends finish in Normalize, and RotateTowards
 * combines Angle with SlerpUnclamped.
 */
#include "platform/engine/math/Quaternion.hpp"

#include <algorithm>

namespace Platform {

namespace {

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;

// The unit quaternion of an orthonormal basis given as the matrix columns right, up, forward.
// Works in double so the branch choice and the square roots lose nothing of the floats.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  double m00 = r.x, m10 = r.y, m20 = r.z;
  double m01 = u.x, m11 = u.y, m21 = u.z;
  double m02 = f.x, m12 = f.y, m22 = f.z;
  double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // The branches pick a component that is well away from zero to divide by, so the square root
  // never loses its precision. The identity has trace 3, which gives s = 0.25 and qw = 1.
  if (trace > 0.0) {
    double s = 0.5 / std::sqrt(trace + 1.0);
    qw = 0.25 / s;
    qx = (m21 - m12) * s;
    qy = (m02 - m20) * s;
    qz = (m10 - m01) * s;
  } else if (m00 > m11 && m00 > m22) {
    // Here s is four times qx. A half turn about x has the diagonal 1, -1, -1, so s = 4, qx = 1
    // and qw = 0.
    double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion::Normalize(
      {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Vector3 AnyPerpendicular(Vector3 v) {
  Vector3 axis = Vector3::Cross(v, Vector3::up);
  // When v lies along up the first cross product vanishes; v is then far from right, so the second
  // one cannot.
  if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::right);
  return axis.normalized();
}

float PositiveDegrees(double radians) {
  double degrees = radians / kDegToRadD;
  if (degrees < 0.0) degrees += 360.0;
  auto result = static_cast<float>(degrees);
  return result >= 360.0f ? 0.0f : result;  // -1e-9 rounds up to 360 in float
}

// An angle of exactly zero (a ship turns about one axis) has a known sine and cosine; the
// library's answer for it is the same, signed zero included.
void SinCos(double angle, double& s, double& c) {
  if (angle == 0.0) {
    s = angle;
    c = 1.0;
    return;
  }
  s = std::sin(angle);
  c = std::cos(angle);
}

}  // namespace

Quaternion::HalfAngle Quaternion::HalfAngle::Of(float degrees) {
  HalfAngle half;
  SinCos(degrees * kDegToRadD * 0.5, half.s, half.c);
  return half;
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return Euler(HalfAngle::Of(x), HalfAngle::Of(y), HalfAngle::Of(z));
}

Quaternion Quaternion::Euler(HalfAngle x, HalfAngle y, HalfAngle z) {
  const double sx = x.s, cx = x.c, sy = y.s, cy = y.c, sz = z.s, cz = z.c;
  // rotY * rotX * rotZ written out.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  // Elements of the rotation matrix R = Ry * Rx * Rz that carry the angles.
  double m02 = 2.0 * (qx * qz + qw * qy);
  double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  double m10 = 2.0 * (qx * qy + qw * qz);
  double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double m12 = 2.0 * (qy * qz - qw * qx);
  // The length of (m02, m22) is the cosine of the pitch and never negative, so ex stays within a
  // quarter turn of zero. A pitch of -30 leaves PositiveDegrees as 330.
  double cosX = std::hypot(m02, m22);
  double ex, ey, ez;
  // Below this the float inputs no longer tell yaw from bank apart.
  if (cosX > 1e-4) {
    ex = std::atan2(-m12, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    // m12 is minus the sine of the pitch, so a negative value means 90 degrees and a positive one
    // means -90, returned as 270.
    ex = m12 < 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  return {PositiveDegrees(ex), PositiveDegrees(ey), PositiveDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  float length = axis.magnitude();
  if (length < kEpsilon) return identity;
  double half = angle * kDegToRadD * 0.5;
  // Dividing by the length here lets callers pass an axis of another length: 90 degrees about (0,
  // 2, 0) gives y = 0.7071 / 2 * 2 = 0.7071.
  double s = std::sin(half) / length;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::AngleAxis(HalfAngle half, Vector3 axis) {
  float length = axis.magnitude();
  if (length < kEpsilon) return identity;
  double s = half.s / length;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(half.c)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  // Rounding can leave w a little beyond 1, where acos would return NaN.
  double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
  angle = static_cast<float>(2.0 * std::acos(w) / kDegToRadD);
  double s = std::sqrt(1.0 - w * w);
  // s is the sine of the half angle. Near zero the vector part holds no usable direction and the
  // division would blow up, so a fixed axis is returned.
  if (s < 1e-6) {
    axis = Vector3::right;
  } else {
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
  }
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);  // up along forward
  r.Normalize();
  // f and r are perpendicular unit vectors, so their cross product already has unit length. This
  // also replaces an upwards that was not at right angles to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  Vector3 a = fromDirection.normalized();
  Vector3 b = toDirection.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  double d = double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z;
  if (d >= 1.0 - 1e-7) return identity;
  // Opposite directions have a zero cross product and so no axis of their own; a half turn about
  // any perpendicular joins them.
  if (d <= -1.0 + 1e-7) return AngleAxis(180.0f, AnyPerpendicular(a));
  double cx = double{a.y} * b.z - double{a.z} * b.y;
  double cy = double{a.z} * b.x - double{a.x} * b.z;
  double cz = double{a.x} * b.y - double{a.y} * b.x;
  // The cross product with 1 + d as w points along the wanted quaternion without any trigonometry.
  // For directions 90 degrees apart the cross product has length 1 and cw = 1, so n = 1.414 and
  // both parts become 0.7071, the sine and cosine of 45 degrees.
  double cw = 1.0 + d;
  double n = std::sqrt(cx * cx + cy * cy + cz * cz + cw * cw);
  return {static_cast<float>(cx / n), static_cast<float>(cy / n), static_cast<float>(cz / n),
          static_cast<float>(cw / n)};
}

Quaternion Quaternion::Inverse(Quaternion q) {
  // Every rotation here is a unit quaternion, whose inverse is its conjugate.
  return {-q.x, -q.y, -q.z, q.w};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float length = std::sqrt(Dot(q, q));
  if (length < Mathf::Epsilon) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; the cap at 1 keeps
  // acos in its domain.
  float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double cosTheta = Dot(a, b);
  double sign = 1.0;
  if (cosTheta < 0.0) {  // the shorter way round
    cosTheta = -cosTheta;
    sign = -1.0;
  }
  double wa, wb;
  // For nearly equal rotations sinTheta approaches zero, so plain linear weights stand in for the
  // sine ratio.
  if (cosTheta > 1.0 - 1e-6) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(cosTheta);
    double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  // Negating the weight of b blends towards -b, the same rotation reached by the shorter arc.
  wb *= sign;
  return Normalize({static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                    static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  float wa = 1.0f - t;
  float wb = Dot(a, b) < 0.0f ? -t : t;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Angle gives exactly 0 for rotations that compare equal, so this also guards the division
  // below. With 90 degrees to go and a step of 30, t is one third; a step of 90 or more lands on
  // the target, and a negative step turns away from it.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Platform
