/*
 * Eases a graphic's colour towards an opaque goal.
 */
#include "game/ui/hud/BoostBarColours.hpp"

#include "platform/engine/core/Time.hpp"

namespace SKV::BoostBarColours {

void BlendTowards(Platform::UI::Graphic& graphic, Platform::Color goal) {
  goal.a = 1.0f;
  // A 0.02 second frame gives 0.2, a fifth of the remaining gap.
  graphic.SetColor(Platform::Color::Lerp(graphic.color(), goal, Platform::Time::deltaTime() * 10.0f));
}

}  // namespace SKV::BoostBarColours
