/*
 * Start levels the placed points and loads them into the renderer as a closed loop; Update then
 * keeps that renderer hidden, while the gizmo spheres still mark the points.
 */
#include "game/race/devtools/RacingLine_LineRenderer.hpp"

#include "platform/engine/math/Color.hpp"

namespace SKV {

void RacingLine_LineRenderer::Start() {
  if (!lineRenderer) lineRenderer = GetComponent<Platform::LineRenderer>();
  // Changes the stored points themselves, so the gizmos use the new height too.
  for (Platform::Vector3& p : points) p.z = _zValue;
  Platform::LineRenderer* renderer = lineRenderer.Get();
  if (!renderer) return;
  // The first point again closes the loop; no points, no line.
  const int count = points.empty() ? 0 : static_cast<int>(points.size()) + 1;
  renderer->SetPositionCount(count);
  renderer->SetPositions(points);
  // Fills the extra last slot: three points make four positions, and index 3 repeats point 0.
  if (count > 0) renderer->SetPosition(count - 1, points.front());
  renderer->SetWidthMultiplier(kWidthMultiplier);
}

void RacingLine_LineRenderer::Update() {
  // Reset each frame, so setting _active from elsewhere does not show the line.
  _active = false;
  if (Platform::LineRenderer* renderer = lineRenderer.Get()) renderer->SetEnabled(_active);
}

void RacingLine_LineRenderer::OnDrawGizmos() {
  Platform::Gizmos::SetColor(Platform::Color::black);
  for (const Platform::Vector3& p : points) Platform::Gizmos::DrawSphere(p, kGizmoRadius);
}

}  // namespace SKV
