/*
 * Samples this object's position into a list while its racer has a placement node and recording is
 * on, and draws the samples as green spheres. Start empties the list and looks up the racer that
 * Update depends on.
 */
#include "game/race/devtools/RacingLine_Recorder.hpp"

#include "game/race/ship/IRacer.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

void RacingLine_Recorder::Start() {
  recordedPoints.clear();
  _networkedShip = GetComponentInParent<IRacer>();
  if (lineMaterial) lineMaterial->SetFloat("_Distance", _maxDistance);
}

void RacingLine_Recorder::Update() {
  const IRacer* racer = _networkedShip.Get();
  // Leaving here keeps the timer as it is, so a pause in recording resumes part way through an
  // interval.
  if (!racer || !racer->PlacementNode() || !recordPoints) return;
  _recordTimer += Platform::Time::deltaTime();
  if (_recordTimer >= _recordRate) {
    // The time past the rate is dropped, not carried over: at 0.25 with frames of 0.1 seconds, a
    // point comes every 0.3 seconds.
    _recordTimer = 0.0f;
    recordedPoints.push_back(transform().position());
  }
}

void RacingLine_Recorder::OnDrawGizmos() {
  Platform::Gizmos::SetColor(Platform::Color::green);
  for (const Platform::Vector3& p : recordedPoints) Platform::Gizmos::DrawSphere(p, kGizmoRadius);
}

}  // namespace SKV
