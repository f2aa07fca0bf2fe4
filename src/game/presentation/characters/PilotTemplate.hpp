#pragma once
// The race figure of a character, as the cosmetic catalogue hands it to a racer's pilot logic:
// its animation state machine (reached through the figure's parameters), a neck to turn and a
// body whose second material is the face atlas.

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

Platform::Template MakePilotTemplate(CharacterItem::CHARACTER character);

}  // namespace SKV
