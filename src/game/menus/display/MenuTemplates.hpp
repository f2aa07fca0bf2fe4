#pragma once
// The menu models of the catalogue: the garage and hub ship (its body, the pilot's seat, the
// hands' targets and a flame point behind each thruster) and a pilot's menu figure.

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

Platform::Template MakeMenuShipTemplate();
Platform::Template MakeMenuPilotTemplate(CharacterItem::CHARACTER character);

}  // namespace SKV
