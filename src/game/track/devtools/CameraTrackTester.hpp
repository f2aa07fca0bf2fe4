#pragma once
// A developer's tool for camera paths: from where it stands it finds its node on the path
// and turns the way a camera following that path would look.

#include "game/track/paths/RacePlacement.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class LevelPath;
class PathPoint;

class CameraTrackTester : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  LevelPath* cameraPath = nullptr;
  RacePlacement racePlacement;
  PathPoint* currentPoint = nullptr;
  Platform::Vector3 targetRot;

  // The placement onto the path the first time, the nearest node after.
  void GetNode();
  // Looks along the path two nodes on, bent by the next node's camera offset.
  void UpdateCameraRotation();
  void OnDrawGizmos() override;
};

}  // namespace SKV
