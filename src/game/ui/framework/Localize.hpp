#pragma once
// The player's-language text of an interface term, from the localisation manager; empty while
// the game has none.

#include <string>
#include <string_view>

#include "game/menus/LocalizationLookUp.hpp"

namespace SKV::UI {

std::string Localize(LocalizationLookUp::Term term);
// Every "{0}" of a text replaced by `value`, as the terms' format strings are filled.
std::string Format(std::string text, std::string_view value);

}  // namespace SKV::UI
