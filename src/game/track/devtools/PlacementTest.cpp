/*
 * Puts a RacePlacement on the path once the countdown has run out, then updates it from the
 * object's position and logs the race distance each frame.
 */
#include "game/track/devtools/PlacementTest.hpp"

#include <string>

#include "game/track/paths/LevelPath.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

void PlacementTest::Update() {
  if (!m_placed) {
    // With the default of 1, the first Update returns and the second sets the path.
    if (countdown-- > 0) return;
    placement.SetPath(path, transform().position());
    m_placed = true;
  }
  placement.Update(transform().position(), Platform::Vector2::zero, 0, -1.0f);
  Platform::Console::Log("Progress: " + std::to_string(placement.RaceDistance()), this);
}

void PlacementTest::OnDrawGizmos() {
  Platform::Gizmos::SetColor(Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawWireSphere(transform().position(), 20.0f);
  if (PathPoint* node = placement.node.Get()) Platform::Gizmos::DrawLine(transform().position(), node->Position());
}

}  // namespace SKV
