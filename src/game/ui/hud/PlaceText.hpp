#pragma once
// How a place reads: its ordinal suffix (11, 12 and 13 take "th"; 21 takes "st") and the
// colour pair of its text, from the ship manager's place colours.

#include <cstdint>

#include "game/menus/LocalizationLookUp.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

LocalizationLookUp::Term OrdinalSuffixTerm(std::int32_t place);
// The place's pair as a vertical gradient on the text: first, second, third or other place.
void ApplyPlaceColours(Platform::UI::Text& text, std::int32_t place);

}  // namespace SKV::UI
