#pragma once
// Infinite plane: the points p with Dot(normal, p) + distance = 0; normal kept normalised.

#include "platform/engine/math/Ray.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Plane {
 public:
  Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  Plane(Vector3 inNormal, float d) : m_normal(inNormal.normalized()), m_distance(d) {}
  Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

  Vector3 normal() const { return m_normal; }
  void SetNormal(Vector3 value) { m_normal = value; }
  float distance() const { return m_distance; }
  void SetDistance(float value) { m_distance = value; }

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint);
  // Normal by the left-hand rule of a -> b -> c.
  void Set3Points(Vector3 a, Vector3 b, Vector3 c);
  void Flip() { m_normal = -m_normal, m_distance = -m_distance; }
  Plane flipped() const { return Plane(-m_normal, -m_distance); }
  void Translate(Vector3 translation) { m_distance += Vector3::Dot(m_normal, translation); }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(m_normal, point) + m_distance; }
  bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(Vector3 a, Vector3 b) const;
  Vector3 ClosestPointOnPlane(Vector3 point) const { return point - m_normal * GetDistanceToPoint(point); }

  // True when the ray hits the plane in front of its origin. enter is the distance along
  // the ray to the plane: negative for a plane behind the origin, 0 for a parallel ray.
  bool Raycast(const Ray& ray, float& enter) const;

 private:
  Vector3 m_normal;
  float m_distance = 0.0f;
};

}  // namespace Platform
