#pragma once
// The player's-language text of an interface term, from the localisation manager; empty while
// the game has none.

#include <string>

#include "game/menus/LocalizationLookUp.hpp"

namespace SKV::UI {

std::string Localize(LocalizationLookUp::Term term);

}  // namespace SKV::UI
