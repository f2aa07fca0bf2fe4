#pragma once
// Marks a track zone with the direction of its wall. Game code reads neither field; level
// designers see the direction in the scene view.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class TrackZoneDir : public Platform::Behaviour {
 public:
  bool m_overrideShipDir = true;
  Platform::Vector3 m_trackWallDir;
};

}  // namespace SKV
