#pragma once
// A start pose of the lobby's slow pans over the track: the marker's own position and
// rotation, and the drift the camera makes from it.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

class CameraPanPoint : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // Its pose, and the drift the pan makes.
  void OnDrawGizmos() override {
    const Platform::Vector3 at = transform().position();
    Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.92f, 0.016f, 1.0f));
    Platform::Gizmos::DrawSphere(at, 0.5f);
    Platform::Gizmos::DrawLine(at, at + transform().forward() * 3.0f);
    Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
    Platform::Gizmos::DrawLine(at, at + panDir * (2.0f * panSpeed));
  }

  float panSpeed = 1.0f;
  Platform::Vector3 panDir = Platform::Vector3::forward;
};

}  // namespace SKV
