#pragma once
// The marketing fly-through: moves from point to point at a steady speed, looping, and turns
// toward what lies ahead at a fixed downward angle.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class MarketingPathPoint;

class MarketingCamera : public Platform::Behaviour {
 public:
  // Fewer than two points disable the camera with a warning. A point destroyed later holds
  // the camera where it is.
  void Init(std::vector<Platform::Ref<MarketingPathPoint>> points);
  int GetNextIndex() const;

  std::vector<Platform::Ref<MarketingPathPoint>> m_points;
  float m_moveSpeed = 2.0f;
  float m_rotateSpeed = 5.0f;
  float m_camAngle = 35.0f;
  int m_currentIndex = 0;
  int m_nextIndex = 1;

 protected:
  void Update() override;
};

}  // namespace SKV
