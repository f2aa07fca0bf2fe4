/*
 * Builds a plane from a normal and a point or from three points, and tests points and rays against
 * the stored normal and distance.
 */
#include "platform/engine/math/Plane.hpp"

#include "platform/engine/math/Mathf.hpp"

namespace Platform {

void Plane::SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
  m_normal = inNormal.normalized();
  m_distance = -Vector3::Dot(m_normal, inPoint);
}

void Plane::Set3Points(Vector3 a, Vector3 b, Vector3 c) {
  m_normal = Vector3::Cross(b - a, c - a).normalized();
  m_distance = -Vector3::Dot(m_normal, a);
}

bool Plane::SameSide(Vector3 a, Vector3 b) const {
  // A point exactly on the plane counts with the negative side, as in GetSide.
  float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction(), m_normal);
  float toPlane = -Vector3::Dot(ray.origin(), m_normal) - m_distance;
  // A ray almost parallel to the plane would otherwise divide by nearly zero.
  if (Mathf::Approximately(along, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace Platform
