#pragma once
// The place markers a racer carries: the place text over its ship, facing the camera beside
// the racer's avatar, and the marker at the screen's edge that points at it while it is out
// of sight in the neighbouring place. Neither shows for the player's own ship.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class Canvas;
}

namespace SKV::UI {

void AddRacerMarkers(Platform::GameObject& racer);

// The edge marker's canvas stands at the scene's root, where the screen's pixels are world
// units whatever way the racer turns; the racer takes it along when it goes. It draws only
// while the race is played: the lobby, placement and results screens lie over the same place.
class RacerMarkerCanvas final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> canvas;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Platform::Ref<Platform::UI::Canvas> m_drawn;
};

}  // namespace SKV::UI
