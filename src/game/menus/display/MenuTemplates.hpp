#pragma once
// The menu models of the catalogue: the garage and hub ship (its body, the pilot's seat, the
// hands' targets and a flame point behind each thruster) and a pilot's menu figure.

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class SpinningModel;

// The box a finger spins a menu ship's stand in: the ship (3.2 long, 1.8 wide) with its pilot.
inline constexpr Platform::Vector3 kStandTouchArea{3.0f, 2.0f, 3.5f};
// Gives the stand a touch area of that size on a new child of `parent`, at the stand's place;
// the child is returned.
Platform::GameObject& AddStandTouchArea(SpinningModel& stand, Platform::GameObject& parent);

Platform::Template MakeMenuShipTemplate();
Platform::Template MakeMenuPilotTemplate(CharacterItem::CHARACTER character);

}  // namespace SKV
