#pragma once
// FollowPathObject: moves an object along a list of points (offsets from where it starts),
// looping round or walking back and forth, optionally turning to face where it goes.

#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class FollowPathObject : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  std::vector<Platform::Vector3> m_points;  // offsets from the start position
  float m_speed = 0.9f;                     // units per second
  bool m_loop = true;
  bool m_usecurve = false;
  Platform::AnimationCurve m_pathspeedCurve;  // speed factor over a segment
  bool m_clampToPoints = true;
  bool m_randomStart = false;
  float m_startProgress = 0.0f;  // share of the whole path length
  bool m_facesDirection = true;
  bool m_verticalRotation = true;
  float m_rotateSpeed = 3.0f;
  Platform::Vector3 m_lookOffset;  // Euler degrees
  Platform::Vector3 m_forwardVector{0.0f, 0.0f, 1.0f};
  int m_currentWalkPoint = 0;
  int m_walkPointOrder = 1;  // +1 forwards, -1 backwards
  Platform::Vector3 m_relativePointPosition;  // the anchor
  Platform::Vector3 m_pathPosition;           // the point travelling along the path

  // The segment holding that share of the path length; the last point's index past the end.
  int GetProgressNode(float progress) const;
  // The point (relative to the anchor) at that share of the path length.
  Platform::Vector3 GetProgressPosition(float progress) const;
  void Move();
  void LookAt(Platform::Vector3 position);

  // Its facing in yellow; its points in magenta, with the path position and, before it
  // starts, the start-progress position.
  void OnDrawGizmos() override;

 protected:
  void Start() override;
  void Update() override { Move(); }

 private:
  float TotalLength() const;
  int NextWalkPoint() const;

  bool m_started = false;
};

}  // namespace SKV
