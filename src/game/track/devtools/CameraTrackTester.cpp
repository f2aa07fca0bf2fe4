/*
 * Follows a camera path through a RacePlacement and turns its own transform to look along it.
 * GetNode and UpdateCameraRotation both set the path on first use, so either may be called first.
 * The gizmos draw the node and look direction last found.
 */
#include "game/track/devtools/CameraTrackTester.hpp"

#include "game/track/paths/LevelPath.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void CameraTrackTester::GetNode() {
  if (!racePlacement.Path())
    racePlacement.SetPath(cameraPath, transform().position());
  else
    racePlacement.FindNearestNode(transform().position(), true);
}

void CameraTrackTester::UpdateCameraRotation() {
  if (!racePlacement.Path()) {
    racePlacement.SetPath(cameraPath, transform().position());
  } else {
    const Vector3 forward = transform().forward();
    racePlacement.Update(transform().position(), {forward.x, forward.y}, racePlacement.lap, -1.0f);
  }
  currentPoint = racePlacement.node.Get();
  PathPoint* next = currentPoint ? currentPoint->GetFirstNeighbour() : nullptr;
  PathPoint* after = next ? next->GetFirstNeighbour() : nullptr;
  // Needs two nodes ahead; on a shorter path the rotation and targetRot stay as they were.
  if (!after) return;
  // With next at (0, 0, 10), after at (0, 0, 20) and an offset of (10, 0, 0), the sum is (10, 0,
  // 10), a look halfway between +x and +z.
  const Vector3 look = (after->Position() + next->cameraOffsetDir - next->Position()).normalized();
  // Coinciding points leave no direction to build a rotation from.
  if (look == Vector3::zero) return;
  transform().SetRotation(Platform::Quaternion::LookRotation(look, Vector3::up));
  targetRot = look;
}

void CameraTrackTester::OnDrawGizmos() {
  const Vector3 at = transform().position();
  if (PathPoint* node = racePlacement.node.Get()) {
    Platform::Gizmos::SetColor(Platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
    Platform::Gizmos::DrawLine(at, node->Position());
  }
  Platform::Gizmos::SetColor(Platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawLine(at, at + targetRot * 50.0f);
}

}  // namespace SKV
