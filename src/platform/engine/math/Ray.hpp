#pragma once
// Half-line from an origin along a direction that is kept normalised.

#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Ray {
 public:
  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : m_origin(origin), m_direction(direction.normalized()) {}

  Vector3 origin() const { return m_origin; }
  void SetOrigin(Vector3 value) { m_origin = value; }
  Vector3 direction() const { return m_direction; }
  void SetDirection(Vector3 value) { m_direction = value.normalized(); }

  Vector3 GetPoint(float distance) const { return m_origin + m_direction * distance; }

 private:
  Vector3 m_origin;
  Vector3 m_direction;
};

}  // namespace Platform
