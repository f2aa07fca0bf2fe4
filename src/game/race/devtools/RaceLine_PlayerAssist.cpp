/*
 * Keeps a short queue of line objects, one entry per added path node, with the oldest at the
 * front. Adding a line makes its scene object and renderer; its points are set afterwards through
 * the entry's line controller.
 */
#include "game/race/devtools/RaceLine_PlayerAssist.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"

namespace SKV {

// The points are kept even when there is no renderer. newPoints must not view this object's own
// points, since assign overwrites them.
void RaceLine_PlayerAssist::LineController::SetPoints(std::span<const Platform::Vector3> newPoints) {
  points.assign(newPoints.begin(), newPoints.end());
  if (Platform::LineRenderer* renderer = lineRenderer.Get()) {
    renderer->SetPositionCount(static_cast<int>(points.size()));
    renderer->SetPositions(points);
  }
}

// The check runs before the new line is added, so up to five lines exist: with five present, a
// sixth drops the first. The returned reference lasts only until the next call, which may shift or
// reallocate the list.
RaceLine_PlayerAssist::RaceLine& RaceLine_PlayerAssist::AddRaceLine(const PathPoint* node) {
  if (raceLines.size() > kMaxLinesBeforeDrop) {
    // The scene object goes first, while the entry still holds the way to reach it.
    if (Platform::LineRenderer* oldest = raceLines.front().lineController.lineRenderer.Get())
      Platform::Object::Destroy(&oldest->gameObject());
    raceLines.erase(raceLines.begin());
  }
  Platform::GameObject& object = Platform::GameObject::Create("Line");
  auto& renderer = object.AddComponent<Platform::LineRenderer>();
  renderer.SetSharedMaterial(lineMaterial);
  renderer.SetStartWidth(kLineWidth);
  renderer.SetEndWidth(kLineWidth);
  RaceLine line;
  line.node = node;
  line.lineController.lineRenderer = &renderer;
  raceLines.push_back(std::move(line));
  return raceLines.back();
}

// Compares node addresses. AddRaceLine does not look for duplicates, so a caller wanting one line
// per node asks here first.
bool RaceLine_PlayerAssist::ContainsNode(const PathPoint* targetNode) const noexcept {
  return std::any_of(raceLines.begin(), raceLines.end(),
                     [targetNode](const RaceLine& line) { return line.node == targetNode; });
}

}  // namespace SKV
