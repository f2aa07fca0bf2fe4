#pragma once
// A start pose of the lobby's slow pans over the track: the marker's own position and
// rotation, and the drift the camera makes from it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class CameraPanPoint : public Platform::Behaviour {
 public:
  float panSpeed = 1.0f;
  Platform::Vector3 panDir = Platform::Vector3::forward;
};

}  // namespace SKV
