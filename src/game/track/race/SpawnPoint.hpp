#pragma once
// One starting slot of a track; its object's position and facing are the slot's. The
// track's rules list the slots and ships are placed on them by index. The angle, radius and
// label serve the collision test tool that starts two racers from adjustable slots.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Text;
}

namespace SKV {

class SpawnPoint : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // Degrees.
  float m_angle = 0.0f;
  // Hundredths of a world unit.
  float m_radius = 0.0f;
  Platform::Ref<Platform::UI::Text> m_textDisplay;
  // Order of the slot on the grid, 0 first.
  int spawnIndex = 0;
  bool showGizmos = false;

  // Moves the slot by the radius in the direction of the angle (in the x-y plane) from where
  // it stands and turns it about z to the angle + 90.
  void PointTowardsPoint();
  void OnDrawGizmos() override;
};

}  // namespace SKV
